"""The Wine rig: runs the Windows program and its tests for real under Wine and Xvfb.

    import rig
    with rig.WineSession(winver="win7") as w:
        p = w.spawn([w.bin("corvane.exe")])
        hwnd = w.wait_window("Corvane")
        w.screenshot("Corvane", "/tmp/shot.png")
        w.driver("close", "Corvane")
        rig.poll(lambda: p.poll() is not None, 20, "program ends")

A session has its own Xvfb display and shares the build tree's Wine prefix (made once, under a lock).
Its wineserver is started for the session and killed at its end, so every process it started ends
with it. With `netns=` every Windows process runs inside that network namespace, wineserver first.

Every session puts the build's substitute DLLs (the dial-up service's rasapi32.dll) into the prefix's
system folder first, where the program loads them from as it would the system's own.

Paths come from the environment that ctest sets (CORVANE_SOURCE, CORVANE_BUILD, CORVANE_WIN_BIN,
WINEPREFIX); without it they are derived from this file's place and <source>/build.
"""

import collections
import contextlib
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get("CORVANE_BUILD") or os.path.join(SOURCE, "build")
WIN_BIN = os.environ.get("CORVANE_WIN_BIN") or os.path.join(BUILD, "win32", "bin")
# The substitute DLLs of the same cross build: not in bin/, which is what a user would copy.
SUBSTITUTES = os.environ.get("CORVANE_SUBSTITUTES") or os.path.join(os.path.dirname(WIN_BIN), "substitutes")
PREFIX = os.environ.get("WINEPREFIX") or os.path.join(BUILD, "wineprefix")
CONVERT = "/usr/bin/convert"  # ImageMagick's own; /usr/local/bin may hold a stand-in

WINVERS = ("win98", "nt40", "win2k", "winxp", "win2003", "vista", "win7", "win8", "win81", "win10")


class RigError(Exception):
    pass


def poll(fn, timeout=30.0, what="condition", interval=0.1):
    """Calls fn until it returns a true value; returns that value, or raises after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    last_exc = None
    while True:
        try:
            v = fn()
            if v:
                return v
        except Exception as exc:  # the state may not be there yet
            last_exc = exc
        if time.monotonic() > deadline:
            raise RigError(f"timed out after {timeout}s waiting for {what}" + (f" (last error: {last_exc})" if last_exc else ""))
        time.sleep(interval)


def loopback_address(index=1):
    """A loopback address of this test run's own: 127.<pid-derived>.<index>, so that runs side by side
    (other developers, other builds) never share an address and port."""
    pid = os.getpid()
    return f"127.{100 + (pid >> 16) % 100}.{(pid >> 8) & 255}.{((pid & 255) + index) % 254 + 1}"


def _base_env():
    env = dict(os.environ)
    # Requests of the tests go to loopback, never through a proxy of the machine's.
    for k in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"):
        env.pop(k, None)
    env.update({
        "WINEPREFIX": PREFIX,
        "WINEARCH": "win32",
        "WINEDEBUG": "-all",
        "LC_ALL": "zh_CN.UTF-8",
        "LANG": "zh_CN.UTF-8",
        # No Mono or Gecko installers; our own rasapi32 (the substitute in the prefix's system
        # folder, see install_substitutes) in place of Wine's.
        "WINEDLLOVERRIDES": "mscoree,mshtml=;rasapi32=n,b",
    })
    return env


def prepare_prefix():
    """Makes the build tree's 32-bit Wine prefix once; later calls find it ready."""
    os.makedirs(os.path.dirname(PREFIX), exist_ok=True)
    ready = os.path.join(PREFIX, ".corvane-ready")
    with open(PREFIX + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(ready):
            return
        shutil.rmtree(PREFIX, ignore_errors=True)
        env = _base_env()
        env.pop("DISPLAY", None)
        subprocess.run(["wineboot", "-i"], env=env, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        # wineboot returns before the prefix is written out.
        subprocess.run(["wineserver", "-w"], env=env, check=False, timeout=600)
        if not os.path.exists(os.path.join(PREFIX, "system.reg")):
            raise RigError("wineboot did not make the prefix")
        open(ready, "w").close()


def system_folder(prefix=None):
    """The Unix path of the 32-bit prefix's C:\\windows\\system32."""
    return os.path.join(prefix or PREFIX, "drive_c", "windows", "system32")


def install_substitutes(prefix=None, folder=None):
    """Puts every substitute DLL of the build into the prefix's system folder, where Windows keeps
    the system's own and where the program loads rasapi32 from (with the native override, Wine
    then takes ours). A changed build replaces the copy; the prefix's lock keeps sessions apart."""
    prefix = prefix or PREFIX
    folder = folder or SUBSTITUTES
    if not os.path.isdir(folder):
        raise RigError(f"no substitutes in {folder}: is the cross build made?")
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        for name in sorted(os.listdir(folder)):
            if not name.lower().endswith(".dll"):
                continue
            source, target = os.path.join(folder, name), os.path.join(system_folder(prefix), name)
            with open(source, "rb") as f:
                data = f.read()
            if os.path.exists(target):
                with open(target, "rb") as f:
                    if f.read() == data:
                        continue
            with open(target + ".new", "wb") as f:
                f.write(data)
            os.replace(target + ".new", target)


class Netns:
    """A network namespace of the test's own, with loopback up. Removed by close().

    veth() adds a veth pair with one end inside (and optionally an address on each end); sysctl()
    sets a kernel value inside. Name resolution inside uses a resolver address on the namespace's
    own loopback, so no query for an unknown name ever leaves the machine."""

    def __init__(self, name=None):
        self.name = name or f"cvn{os.getpid()}"
        self._veths = []
        subprocess.run(["ip", "netns", "del", self.name], stderr=subprocess.DEVNULL)
        subprocess.run(["ip", "netns", "add", self.name], check=True)
        self.etc = os.path.join("/etc/netns", self.name)
        os.makedirs(self.etc, exist_ok=True)
        with open(os.path.join(self.etc, "resolv.conf"), "w") as f:
            f.write("nameserver 127.0.0.1\noptions timeout:1 attempts:1\n")
        self.ip("link", "set", "lo", "up")

    def ip(self, *args):
        subprocess.run(["ip", "-n", self.name, *args], check=True)

    def exec_prefix(self):
        return ["ip", "netns", "exec", self.name]

    def run(self, cmd, **kw):
        return subprocess.run(self.exec_prefix() + list(cmd), **kw)

    def sysctl(self, key, value):
        self.run(["sysctl", "-q", "-w", f"{key}={value}"], check=True)

    def veth(self, inside_addr=None, outside_addr=None, name=None, outside_netns=None):
        """A veth pair: `name` inside this namespace, its peer outside (in the host, or in
        another Netns). Addresses are given as CIDR text, e.g. "172.24.1.2/24"."""
        name = name or f"cv{len(self._veths)}"
        peer = f"{self.name[-6:]}p{len(self._veths)}"
        subprocess.run(["ip", "link", "add", peer, "type", "veth", "peer", "name", name], check=True)
        subprocess.run(["ip", "link", "set", name, "netns", self.name], check=True)
        self._veths.append(peer)
        if outside_netns is not None:
            subprocess.run(["ip", "link", "set", peer, "netns", outside_netns.name], check=True)
            out = ["ip", "-n", outside_netns.name]
        else:
            out = ["ip"]
        if inside_addr:
            self.ip("addr", "add", inside_addr, "dev", name)
        self.ip("link", "set", name, "up")
        if outside_addr:
            subprocess.run(out + ["addr", "add", outside_addr, "dev", peer], check=True)
        subprocess.run(out + ["link", "set", peer, "up"], check=True)
        return name

    def close(self):
        for peer in self._veths:
            subprocess.run(["ip", "link", "del", peer], stderr=subprocess.DEVNULL)
        subprocess.run(["ip", "netns", "del", self.name], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.etc, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _start_xvfb():
    for n in range(90 + os.getpid() % 400, 1000):
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        p = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            poll(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}") or p.poll() is not None, 20, "Xvfb")
        except RigError:
            p.kill()
            continue
        if p.poll() is None:
            return n, p
    raise RigError("no free X display")


class WineSession:
    """Wine on a display of its own, with the shared prefix; see the module's text."""

    def __init__(self, winver=None, netns=None, cwd=None, display=None):
        if winver is not None and winver not in WINVERS:
            raise RigError(f"unknown Windows version {winver}")
        self.winver = winver or "win7"
        self.netns = netns
        self.cwd = cwd or WIN_BIN
        self._procs = []
        self._xvfb = None
        self.display = display  # an X display to use instead of a new Xvfb, e.g. "0"
        self.env = None
        self.logdir = tempfile.mkdtemp(prefix="corvane-wine-")

    # -- lifetime --------------------------------------------------------------------------------
    def __enter__(self):
        prepare_prefix()
        install_substitutes()
        if self.display is None:
            self.display, self._xvfb = _start_xvfb()
        self.env = _base_env()
        self.env["DISPLAY"] = f":{self.display}"
        # A wineserver left from elsewhere would see the wrong network; start ours afresh, and keep
        # it up for the whole session (a wineserver per program start costs seconds each time).
        try:
            self._wineserver("-k")
            self._wineserver("-w")
            self._wineserver("-p")
            self.set_winver(self.winver)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for p in self._procs:
            if p.poll() is None:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(p.pid, signal.SIGKILL)
        self._wineserver("-k")
        self._wineserver("-w")
        if self._xvfb and self._xvfb.poll() is None:
            self._xvfb.terminate()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self._xvfb.wait(10)
        shutil.rmtree(self.logdir, ignore_errors=True)

    def _prefix(self):
        return self.netns.exec_prefix() if self.netns else []

    def _wineserver(self, flag):
        subprocess.run(self._prefix() + ["wineserver", flag], env=self.env or _base_env(), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=False)

    # -- running programs -----------------------------------------------------------------------
    @staticmethod
    def bin(name):
        """A file of the cross build's bin/ (the program and its test programs), or a substitute
        DLL of the build (which every session has in the prefix's system folder already)."""
        path = os.path.join(WIN_BIN, name)
        if not os.path.exists(path) and os.path.exists(os.path.join(SUBSTITUTES, name)):
            return os.path.join(SUBSTITUTES, name)
        return path

    def _cmd(self, cmd):
        cmd = list(cmd)
        if cmd and cmd[0].lower().endswith((".exe", ".com", ".bat")) or (cmd and cmd[0] in ("reg", "regedit", "winecfg", "cmd", "sc", "net")):
            cmd = ["wine"] + cmd
        return self._prefix() + cmd

    def run(self, cmd, timeout=120, env=None, input=None, check=False):
        """Runs a command (a Windows program through wine) to its end; gives the CompletedProcess
        with text output. Output goes through files, not pipes: Wine's own background processes
        inherit the first program's handles and would keep a pipe open for the session's life."""
        e = dict(self.env)
        e.update(env or {})
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            p = subprocess.Popen(self._cmd(cmd), env=e, cwd=self.cwd, stdout=out, stderr=err,
                                 stdin=subprocess.PIPE if input is not None else subprocess.DEVNULL)
            try:
                if input is not None:
                    p.stdin.write(input if isinstance(input, bytes) else input.encode())
                    p.stdin.close()
                p.wait(timeout)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                raise
            out.seek(0)
            err.seek(0)
            r = subprocess.CompletedProcess(cmd, p.returncode, out.read().decode("utf-8", "replace"),
                                            err.read().decode("utf-8", "replace"))
        if check and r.returncode != 0:
            raise RigError(f"{cmd} exited {r.returncode}: {r.stdout}{r.stderr}")
        return r

    def spawn(self, cmd, env=None, cwd=None):
        """Starts a program and returns its Popen; it is killed at the session's end if still running.
        Its output goes to files in the session's log folder (p.out_path, p.err_path)."""
        e = dict(self.env)
        e.update(env or {})
        n = len(self._procs)
        out_path = os.path.join(self.logdir, f"p{n}.out")
        err_path = os.path.join(self.logdir, f"p{n}.err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            p = subprocess.Popen(self._cmd(cmd), env=e, cwd=cwd or self.cwd, stdout=out, stderr=err,
                                 stdin=subprocess.DEVNULL, start_new_session=True)
        p.out_path, p.err_path = out_path, err_path
        self._procs.append(p)
        return p

    def set_winver(self, winver):
        """Wine's reported Windows version for this prefix (as `winecfg /v` sets it)."""
        if winver not in WINVERS:
            raise RigError(f"unknown Windows version {winver}")
        for attempt in (1, 2):
            try:
                self.run(["winecfg", "/v", winver], timeout=60, check=True)
                break
            except (subprocess.TimeoutExpired, RigError):
                # Seen on a loaded machine: winecfg hanging, or ending at once with an error and no
                # output; start the session's wineserver afresh and try again.
                if attempt == 2:
                    raise
                self._wineserver("-k")
                self._wineserver("-w")
                self._wineserver("-p")
        self.winver = winver

    # -- looking at windows ---------------------------------------------------------------------
    def driver(self, *args, timeout=30):
        """Runs the GUI driver (tests/rig/driver); gives its output, or None when the window or
        control is not there."""
        r = self.run([self.bin("driver.exe"), *[str(a) for a in args]], timeout=timeout)
        if r.returncode == 1:
            return None
        if r.returncode != 0:
            raise RigError(f"driver {args} exited {r.returncode}: {r.stderr}")
        return r.stdout.rstrip("\r\n")

    def windows(self):
        """Top-level windows as dicts: hwnd, cls, visible, enabled, rect, caption."""
        out = []
        for line in (self.driver("list") or "").splitlines():
            f = line.split("\t")
            if len(f) >= 6:
                out.append({"hwnd": f[0], "cls": f[1], "visible": f[2] == "1", "enabled": f[3] == "1",
                            "rect": tuple(int(x) for x in f[4].split()), "caption": "\t".join(f[5:])})
        return out

    def children(self, window):
        out = []
        for line in (self.driver("children", window) or "").splitlines():
            f = line.split("\t")
            if len(f) >= 7:
                out.append({"id": int(f[0]), "hwnd": f[1], "cls": f[2], "visible": f[3] == "1", "enabled": f[4] == "1",
                            "rect": tuple(int(x) for x in f[5].split()), "text": "\t".join(f[6:])})
        return out

    def wait_window(self, caption, timeout=30, visible=True):
        """Waits until a top-level window with that caption exists (and is visible); gives its hwnd."""
        def found():
            for w in self.windows():
                if w["caption"] == caption and (w["visible"] or not visible):
                    return w["hwnd"]
            return None
        return poll(found, timeout, f"window {caption!r}")

    def wait_gone(self, caption, timeout=30):
        poll(lambda: not any(w["caption"] == caption and w["visible"] for w in self.windows()), timeout, f"{caption!r} to close")

    def text(self, window, control_id=None):
        args = ["text", window] + ([control_id] if control_id is not None else [])
        return self.driver(*args)

    def rect(self, window, control_id=None):
        args = ["rect", window] + ([control_id] if control_id is not None else [])
        out = self.driver(*args)
        if out is None:
            raise RigError(f"no window {window!r} control {control_id}")
        return tuple(int(x) for x in out.split())

    # -- mouse and keyboard (real X events) -----------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *[str(a) for a in args]], env=self.env, check=True, timeout=30)

    def move_to(self, window, control_id=None, dx=None, dy=None):
        x, y, w, h = self.rect(window, control_id)
        px = x + (dx if dx is not None else w // 2)
        py = y + (dy if dy is not None else h // 2)
        self.xdotool("mousemove", px, py)
        return px, py

    def click(self, window, control_id=None, dx=None, dy=None, button=1):
        """A real mouse click in the middle of the window or control (or at dx, dy inside it)."""
        self.move_to(window, control_id, dx, dy)
        self.xdotool("click", button)

    def drag(self, window, dx, dy, at=(5, 5), button=1):
        """Presses a button at `at` inside the window, moves by (dx, dy) and releases."""
        x, y = self.move_to(window, None, at[0], at[1])
        self.xdotool("mousedown", button)
        for i in range(1, 6):
            self.xdotool("mousemove", x + dx * i // 5, y + dy * i // 5)
        self.xdotool("mouseup", button)

    def key(self, *keys):
        """Real key presses to the focused window (xdotool names: Return, Escape, a, ...)."""
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    # -- the notification area ------------------------------------------------------------------
    TRAY_CLASS = "__winex11_standalone_tray"  # Wine's own tray window when X has no tray of its own

    def tray(self):
        """Wine's notification-area window as a dict of windows(), or None."""
        for x in self.windows():
            if x["cls"] == self.TRAY_CLASS:
                return x
        return None

    def tray_icon_point(self, timeout=30, match=None):
        """Screen point at the centre of the icon in Wine's notification area: the middle of every
        pixel that differs from the area's background (with one icon shown, that is the icon; black
        counts as no icon, since the area's rectangle can reach onto the bare screen). `match(r, g, b)`
        picks the icon's pixels instead, where something else may show in the area."""
        tray = poll(lambda: (lambda t: t if t and t["visible"] else None)(self.tray()), timeout, "the notification area")
        x, y, width, height = tray["rect"]
        shot = os.path.join(self.logdir, "tray.png")
        self.screenshot(None, shot)
        raw = subprocess.run([CONVERT, shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                             capture_output=True, check=True, timeout=60).stdout
        pixels = [raw[3 * i:3 * i + 3] for i in range(len(raw) // 3)]
        background = collections.Counter(pixels).most_common(1)[0][0]
        # The window's rectangle may reach past the painted area onto the bare (black) screen.
        if match is None:
            def match(r, g, b):
                return bytes((r, g, b)) not in (background, b"\0\0\0")
        points = [(i % width, i // width) for i, p in enumerate(pixels) if match(p[0], p[1], p[2])]
        if not points:
            raise RigError("no icon in the notification area")
        return x + sum(p[0] for p in points) // len(points), y + sum(p[1] for p in points) // len(points)

    def click_tray_icon(self, button=1, match=None):
        """A real click on the icon in Wine's notification area (button 3: the right button)."""
        px, py = self.tray_icon_point(match=match)
        self.xdotool("mousemove", px, py)
        self.xdotool("click", button)

    # -- pictures --------------------------------------------------------------------------------
    def screenshot(self, window, path):
        """A PNG of the window's rectangle as the screen shows it (None: the whole screen)."""
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", f":{self.display}"], capture_output=True, check=True,
                             timeout=30).stdout
        crop = []
        if window is not None:
            x, y, w, h = self.rect(window)
            crop = ["-crop", f"{w}x{h}+{max(x, 0)}+{max(y, 0)}", "+repage"]
        subprocess.run([CONVERT, "xwd:-"] + crop + [f"png:{path}"], input=xwd, check=True, timeout=60)
        return path

    @staticmethod
    def colours(path):
        """How many distinct colours a picture has (1 means blank)."""
        out = subprocess.run([CONVERT, path, "-format", "%k", "info:"], capture_output=True, check=True, timeout=60).stdout
        return int(out.decode().strip() or 0)


def main_unittest():
    """Runs the calling script's unittest cases, so that ctest sees its exit code."""
    import unittest
    unittest.main(module="__main__", verbosity=2)
