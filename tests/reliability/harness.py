"""What the reliability tests share: the real program in a network namespace of the test's own
(its veth interface carries the tunnel address, so the routes go in there and nowhere else), the
stand-in of the service inside that namespace in this process (so that a test can change its
replies and close or open its ports while the program runs), the substitute dial-up service with a
scenario, its call log and its counters of the process, and helpers that read the program's
windows.

The counters: the substitute samples the process it is loaded in at every RasDialA (once the
thread of the dial before has ended) and appends one line to the counters file
(substitutes/rasapi32/counters_win.h): kernel handles of the process (the handle values the
system takes as ours), GDI objects by their table index, USER objects (the process's windows,
menus and icons), committed private memory. Wine's own counters give 0 (GetProcessHandleCount,
GetGuiResources, PrivateUsage); the lines carry what Windows reports beside what is counted
(`*_reported`).
"""
import contextlib
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
sys.path.insert(0, os.path.join(SOURCE, "substitutes", "service"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "login"))
import login_rig  # noqa: E402
import rig  # noqa: E402
import standin  # noqa: E402

FORM1 = "Corvane"  # the login window and the session window share the caption
NOTICE = "Corvo提示"
KEY = r"HKLM\SOFTWARE\QVLX"
FREE_USER = "mowl"
PREFIX = "cv-"
TUNNEL_IP = "172.24.37.5"
SERVER = "127.0.0.11"
ADDRESS = "127.0.0.5"  # the stand-in, inside the namespace
CLONE_NEWNET = 0x40000000


def ids(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"(k\w+) = (\d+),", f.read())}


ID = ids("login/login_ids.h")
ID.update(ids("ui/control_ids.h"))
ID.update(ids("session/session_ids.h"))

# The counters and how far each may grow after the first cycles (bytes for memory).
COUNTERS = ("handles", "gdi", "user", "private")
BOUNDS = {"handles": 3, "gdi": 3, "user": 3, "private": 256 * 1024}


def form(body):
    """A form body as a dict (the values as sent)."""
    return dict(pair.split("=", 1) for pair in body.decode("gbk").split("&") if "=" in pair)


@contextlib.contextmanager
def inside(ns):
    """Runs the block with this thread inside the namespace: sockets made there stay there."""
    libc = ctypes.CDLL(None, use_errno=True)
    own = os.open("/proc/thread-self/ns/net", os.O_RDONLY)
    target = os.open(f"/var/run/netns/{ns.name}", os.O_RDONLY)
    try:
        if libc.setns(target, CLONE_NEWNET) != 0:
            raise OSError(ctypes.get_errno(), "setns")
        try:
            yield
        finally:
            libc.setns(own, CLONE_NEWNET)
    finally:
        os.close(own)
        os.close(target)


class Service:
    """The stand-in inside the namespace; refuse()/accept() close and open a port while it runs."""

    def __init__(self, ns, **kw):
        self.ns = ns
        self.s = standin.StandIn(ADDRESS, **kw)
        with inside(ns):
            self.s.start()

    def refuse(self, port):
        self.s.refuse_port(port)

    def accept(self, port):
        with inside(self.ns):
            self.s.accept_port(port)

    def __getattr__(self, name):
        return getattr(self.s, name)

    def close(self):
        self.s.stop()


class Setup:
    """The namespace, the stand-in, the program's folder; `start()` runs the program."""

    def __init__(self, test, scenario="step_delay 100\n", service=None):
        self.test = test
        self._stack = contextlib.ExitStack()
        test.addCleanup(self.close)
        try:
            self.ns = rig.Netns()
        except (subprocess.CalledProcessError, OSError) as exc:
            test.skipTest(f"no network namespace can be made here ({exc})")
        self._stack.callback(self.ns.close)
        self.peer = rig.Netns(self.ns.name.replace("cvn", "cvp", 1))
        self._stack.callback(self.peer.close)
        tun = self.ns.veth(TUNNEL_IP + "/16", name="tun0", outside_netns=self.peer)
        self.ns.ip("route", "replace", "default", "dev", tun)
        self.service = Service(self.ns, **(service or {}))
        self._stack.callback(self.service.close)
        self.service.set_reply("serverlistnew.asp", body=f"list:{SERVER}|联通一号#127.0.0.21|电信一号")

        self.dir = tempfile.mkdtemp(prefix="corvane-reliability-")
        self._stack.callback(shutil.rmtree, self.dir, True)
        for name in ("corvane.exe", "rasapi32.dll"):
            shutil.copy(rig.WineSession.bin(name), self.dir)
        unicom = "\n".join(f"UNICOM{i} = 127.0.1.{i}" for i in range(1, 9))
        telecom = "\n".join(f"TELECOM{i} = 127.0.2.{i}" for i in range(1, 9))
        with open(os.path.join(self.dir, "corvane.ini"), "w", encoding="utf-8-sig") as f:
            f.write(f"[service]\nACCOUNT_SERVER = {ADDRESS}\nBACKUP_SERVER = {ADDRESS}\nWEB_SITE = {ADDRESS}\n"
                    f"PORT_CHECK_SITE = {ADDRESS}\n[accounts]\nFREE_USER = {FREE_USER}\nFREE_PASSWORD = freepw\n"
                    f"SUBSTITUTE_USER = subuser\nSUBSTITUTE_PASSWORD = subpw\nPASSWORD_PREFIX = {PREFIX}\n"
                    f"[BUILTIN_SERVERS]\n{unicom}\n{telecom}\n"
                    f"[PROBE_SITES]\nSITE1 = localhost, 127.0.3.1\nSITE2 = localhost, 127.0.3.2\n"
                    f"SITE3 = localhost, 127.0.3.3\nSITE4 = localhost, 127.0.3.4\n")
        self.scenario_path = os.path.join(self.dir, "scenario.txt")
        self.ras_log = os.path.join(self.dir, "ras.log")
        self.counters_path = os.path.join(self.dir, "counters.txt")
        self.scenario(scenario)
        self.w = None
        self.p = None

    def close(self):
        """Ends the program, Wine, the stand-in and the namespace (also at the test's end)."""
        self._stack.close()

    def scenario(self, text):
        """The substitute reads it again at every dial."""
        with open(self.scenario_path + ".tmp", "w") as f:
            f.write(text)
        os.replace(self.scenario_path + ".tmp", self.scenario_path)

    def wine(self):
        self.w = rig.WineSession(netns=self.ns).__enter__()
        self._stack.callback(self.w.__exit__, None, None, None)
        return self.w

    def start(self, userline=0, **dwords):
        w = self.w or self.wine()
        w.run(["reg", "delete", KEY, "/f"])
        for name, value in dict(userline=userline, **dwords).items():
            w.run(["reg", "add", KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f"], check=True)
        self.p = w.spawn([os.path.join(self.dir, "corvane.exe")], cwd=self.dir,
                         env={"CORVANE_RAS_SCENARIO": "Z:" + self.scenario_path, "CORVANE_RAS_LOG": "Z:" + self.ras_log,
                              "CORVANE_RAS_COUNTERS": "Z:" + self.counters_path,
                              "WINEDEBUG": os.environ.get("CORVANE_WINEDEBUG", "-all")})
        return self.p

    # -- what the substitute saw --------------------------------------------------------------
    def log(self):
        try:
            with open(self.ras_log, encoding="latin-1") as f:
                return f.read()
        except OSError:
            return ""

    def calls(self, name):
        return [line for line in self.log().splitlines() if line.split("\t", 1)[0] == name]

    def dials(self):
        return len(self.calls("RasDialA"))

    def samples(self):
        """The counters' lines, one per dial, as dicts of numbers."""
        out = []
        try:
            with open(self.counters_path) as f:
                for line in f:
                    if line.endswith("\n"):
                        out.append({k: int(v) for k, v in (field.split("=", 1) for field in line.strip().split("\t"))})
        except OSError:
            pass
        return out

    # -- the program's windows ----------------------------------------------------------------
    def windows(self):
        """(login windows, session windows, notices) among the visible and hidden top-level windows
        of the program: a window captioned "Corvane" with the session's label is the session
        window, any other the login window."""
        login, session, notices = [], [], []
        self.last_windows = self.w.windows()
        for x in self.last_windows:
            if x["caption"] == FORM1:
                kids = {c["id"] for c in self.w.children(x["hwnd"])}
                if ID["kForm2Label1"] in kids:
                    session.append(x)
                elif ID["kForm1LblState"] in kids:
                    login.append(x)
            elif x["caption"] == NOTICE and x["visible"]:
                notices.append(x)
        return login, session, notices

    def login_window(self):
        login, _, _ = self.windows()
        return login[0]["hwnd"] if len(login) == 1 and login[0]["visible"] else None

    def state_line(self):
        return self.w.text(FORM1, ID["kForm1LblState"]) or ""

    def lists_filled(self):
        return self.w.text(FORM1, ID["kForm1XPCombo1"] * 10 + 3) not in (None, "", "点右侧手工选择线路→")

    def notice_title(self):
        for x in self.w.windows():
            if x["caption"] == NOTICE and x["visible"]:
                return self.w.text(x["hwnd"], ID["kForm3Label2"])
        return None

    def dismiss_notice(self, title, timeout=90):
        win = rig.poll(lambda: next((x["hwnd"] for x in self.w.windows() if x["caption"] == NOTICE and x["visible"]
                                     and self.w.text(x["hwnd"], ID["kForm3Label2"]) == title), None),
                       timeout, f"the notice {title}")
        self.w.click(win, ID["kForm3Image2"])
        rig.poll(lambda: self.notice_title() != title, 30, f"the notice {title} to close")

    def log_in(self, win, user, password, remember=False, redial=False):
        """Types over the boxes' text (the user box holds the free account and has the focus at
        start) the way the login window's tests do."""
        login_rig.log_in(self.w, win, user, password, remember, redial)

    def wait_login(self, timeout=120):
        win = rig.poll(self.login_window, timeout, "the login window")
        rig.poll(self.lists_filled, 60, "the lists to be filled")
        return win

    def session_up(self):
        login, session, _ = self.windows()
        return not login and len(session) == 1

    def describe(self):
        """What a failed wait leaves to look at: the program's windows, the state line, the notice,
        the substitute's last calls and the stand-in's requests, and a screenshot."""
        lines = [f"program ended: {self.p.poll()}" if self.p else "program not started"]
        try:
            login, session, notices = self.windows()
            lines.append(f"windows: login {[(x['hwnd'], x['visible']) for x in login]}, "
                         f"session {[(x['hwnd'], x['visible']) for x in session]}, notices {len(notices)}")
            lines.append(f"state line: {self.state_line()!r}; notice: {self.notice_title()!r}")
            shot = os.path.join(tempfile.gettempdir(), f"corvane-reliability-{os.getpid()}-{time.time():.0f}.png")
            self.w.screenshot(None, shot)
            lines.append(f"screenshot: {shot}")
        except Exception as exc:  # the description of a failure must not hide it
            lines.append(f"windows unreadable: {exc}")
        lines.append("substitute: " + " | ".join(l.split("\t", 1)[0] for l in self.log().splitlines()[-20:]))
        lines.append("stand-in: " + " ".join(f"{r.port}/{r.page}" for r in self.service.requests))
        return "\n".join(lines)

    def poll(self, predicate, timeout, what):
        """rig.poll, and on a timeout what the program and its peers were doing."""
        try:
            return rig.poll(predicate, timeout, what)
        except rig.RigError as exc:
            raise rig.RigError(f"{exc}\n{self.describe()}") from None

    def tray_icons(self):
        """The icons in Wine's notification area (each is a child window of it), as the last
        windows() saw it."""
        tray = next((x for x in self.last_windows if x["cls"] == self.w.TRAY_CLASS), None)
        if not tray or not tray["visible"]:
            return 0
        return len(self.w.children(tray["hwnd"]))


def requests_of(service, page=None):
    return [(r.port, r.page, form(r.body)) for r in service.requests if page is None or r.page == page]


def flat(samples, warmup=3, bounds=BOUNDS):
    """The counters that grew by more than their bound after the first `warmup` samples:
    {name: (baseline, largest later value)}."""
    grew = {}
    if len(samples) <= warmup:
        return grew
    base = samples[warmup]
    for name in COUNTERS:
        top = max(s[name] for s in samples[warmup:])
        if top - base[name] > bounds[name]:
            grew[name] = (base[name], top)
    return grew


def page_of_url(url):
    return urllib.parse.urlparse(url).path
