#!/usr/bin/env python3
"""The program's performance against small reference programs, under Wine.

    benchmark.py [--runs N] [--seconds S] [--program EXE] [--smoke]

Prints one table:
  - start to the login window visible, against a plain window that makes one WinINet POST to the
    same stand-in of the service before it shows (tests/bench/reference_window_win.cpp);
  - the same start against that reference holding as many plain child windows as the login
    window has (the count comes from the program's own window), which shows how much of the
    difference the number of windows explains by itself;
  - the working set when that window shows, against the same reference;
  - processor time while a session sits hidden in the tray, against a hidden window with the same
    1000 ms and 100 ms timers that does nothing (tests/bench/reference_timers_win.cpp);
  - the size of the shipped corvane.exe;
  - the hand-over: from the dial's connected report to the last window of the program gone from
    the screen (the session window hidden in the tray).

Runs alternate between the program and its reference and the table gives medians, as ratios where
there is a reference: absolute times on a shared machine are noisy. The stand-in of the service
runs on a loopback address of this run's own and the dial-up service is the substitute
(substitutes/rasapi32); the session runs inside a network namespace of its own whose veth
interface carries the tunnel's address, so the routes touch nothing of the machine's. `--smoke`
is CI's run: one round of everything, the table printed, nothing asserted about time.

The Windows programs come from the cross build ($CORVANE_WIN_BIN, else build/win32/bin);
tools/benchmark.sh builds what it needs and runs this. `--program` measures another corvane.exe
(an earlier build, say) against the same references, substitute and measuring hand.
"""
import argparse
import contextlib
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
sys.path.insert(0, os.path.join(SOURCE, "substitutes", "service"))
import rig  # noqa: E402

CAPTION = "Corvane"
REFERENCE_CAPTION = "Reference"
TUNNEL_IP = "172.24.37.5"
KEY = r"HKLM\SOFTWARE\QVLX"
SIZE_GOAL = 1024 * 1024
GOALS = {"start": 1.2, "memory": 1.4, "cpu": 1.5, "handover_ms": 1500.0}


def control_ids(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"(k\w+) = (\d+),", f.read())}


ID = control_ids("login/login_ids.h")


def fields(text):
    return dict(re.findall(r"(\w+)=(\S+)", text))


def winpath(path):
    return "Z:" + path.replace("/", "\\")


class Folder:
    """The program in a folder of its own with a configuration on `address`."""

    def __init__(self, program, address, scenario="step_delay 100\n"):
        self.dir = tempfile.mkdtemp(prefix="corvane-bench-")
        shutil.copy(program, os.path.join(self.dir, "corvane.exe"))
        shutil.copy(rig.WineSession.bin("rasapi32.dll"), self.dir)
        with open(os.path.join(self.dir, "corvane.ini"), "w", encoding="utf-8-sig") as f:
            f.write(f"[service]\nACCOUNT_SERVER = {address}\nBACKUP_SERVER = {address}\nWEB_SITE = {address}\n"
                    f"PORT_CHECK_SITE = {address}\n[accounts]\nFREE_USER = mowl\nFREE_PASSWORD = demo\n"
                    f"SUBSTITUTE_USER = demo\nSUBSTITUTE_PASSWORD = demo\nPASSWORD_PREFIX = cv-\n"
                    f"[BUILTIN_SERVERS]\nUNICOM1 = 127.0.0.11\nTELECOM1 = 127.0.0.21\n"
                    f"[PROBE_SITES]\nSITE1 = localhost, 127.0.0.31\nSITE2 = localhost, 127.0.0.32\n"
                    f"SITE3 = localhost, 127.0.0.33\nSITE4 = localhost, 127.0.0.34\n")
        self.scenario = os.path.join(self.dir, "scenario.txt")
        with open(self.scenario, "w") as f:
            f.write(scenario)
        self.ras_log = os.path.join(self.dir, "ras.log")
        self.exe = os.path.join(self.dir, "corvane.exe")
        self.env = {"CORVANE_RAS_SCENARIO": winpath(self.scenario), "CORVANE_RAS_LOG": winpath(self.ras_log)}

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def start_service(address, prefix=()):
    script = os.path.join(tempfile.mkdtemp(prefix="corvane-bench-service-"), "script.json")
    with open(script, "w", encoding="utf-8") as f:
        json.dump({"pages": {"clientversion.asp": {"body": "20121001"},
                             "serverlistnew.asp": {"body": "list:127.0.0.11|联通一号#127.0.0.21|电信一号"},
                             "clientleftday.asp": {"body": "120"}, "clientrequest.asp": {"body": "ok"},
                             "clientaccounting.asp": {"body": "ok"}}}, f, ensure_ascii=False)
    service = subprocess.Popen(list(prefix) + [sys.executable, os.path.join(SOURCE, "substitutes", "service", "standin.py"),
                                               "--address", address, "--ports", "80,443,99", "--script", script,
                                               "--parent-pid", str(os.getpid())],
                               stdout=subprocess.PIPE, text=True)
    if not service.stdout.readline().startswith("ready"):
        raise rig.RigError("the stand-in of the service did not start")
    return service


def stop(service):
    service.terminate()
    service.wait(10)
    service.stdout.close()


def probe(w, *args, env=None, timeout=180):
    r = w.run([w.bin("bench_probe.exe"), *[str(a) for a in args]], env=env, timeout=timeout)
    out = fields(r.stdout)
    if r.returncode != 0 or "error" in out:
        raise rig.RigError(f"bench_probe {args[0]}: {r.stdout.strip()} {r.stderr.strip()}")
    return out


def reset_settings(w, **dwords):
    """No settings (the first run), or only the DWORD values given."""
    w.run(["reg", "delete", KEY, "/f"])
    for name, value in dwords.items():
        w.run(["reg", "add", KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f"], check=True)


def measure_start(w, folder, address, runs):
    """Alternating starts of the reference, the program and the reference with as many child
    windows as the program's window has: (visible ms, working set) lists each."""
    ref, prog, crowded = ({"ms": [], "ws": []} for _ in range(3))
    children = 0
    for i in range(runs + 1):  # the first round warms the caches and writes the first-run settings
        r = probe(w, "start", 60000, REFERENCE_CAPTION, w.bin("reference_window.exe"), address, 443)
        p = probe(w, "start", 60000, CAPTION, folder.exe, env=folder.env)
        children = int(p.get("children", 0))
        c = probe(w, "start", 60000, REFERENCE_CAPTION, w.bin("reference_window.exe"), address, 443, children)
        if i == 0:
            continue
        for out, got in ((ref, r), (prog, p), (crowded, c)):
            out["ms"].append(float(got["visible_ms"]))
            out["ws"].append(int(got["working_set"]))
    return ref, prog, crowded, children


def measure_session(w, folder, seconds, rounds):
    """The program logged in and hidden in the tray next to the idle reference: the hand-over time and
    the processor time of both over the same `seconds`, `rounds` times."""
    reset_settings(w, userline=0)  # the user's carrier known: no question about it
    # The watch waits for the connected report in the dial log: a report of an earlier session
    # in the same folder must not be the one it finds.
    with contextlib.suppress(FileNotFoundError):
        os.remove(folder.ras_log)
    program = w.spawn([folder.exe], env=folder.env, cwd=folder.dir)
    win = w.wait_window(CAPTION, 60)
    # The lists are filled half a second after the window shows; then a paying account logs in.
    try:
        rig.poll(lambda: w.text(win, ID["kForm1XPCombo1"] * 10 + 3) not in (None, "", "点右侧手工选择线路→"), 60,
                 "the server lists")
    except rig.RigError:
        w.screenshot(None, os.path.join(tempfile.gettempdir(), "corvane-bench-lists.png"))
        raise
    # A click places the caret where it falls in a box that has the focus already (the user box
    # has it at start): the keys select the whole text before the typing replaces it.
    for box, text in (("kForm1TxtUname", "alice"), ("kForm1TxtUpwd", "pw123")):
        w.click(win, ID[box])
        w.key("End", "shift+Home")
        w.type(text)
    rig.poll(lambda: w.text(win, ID["kForm1TxtUname"]) == "alice", 30, "the typed name")
    watch = w.spawn([w.bin("bench_probe.exe"), "handover", "0", winpath(folder.ras_log), "state=8192", "120000",
                     CAPTION])
    w.click(win, ID["kForm1Image1"])
    rig.poll(lambda: watch.poll() is not None, 150, "the hand-over")
    with open(watch.out_path) as f:
        out = fields(f.read())
    if "handover_ms" not in out:
        raise rig.RigError(f"no hand-over: {out}")
    handover = float(out["handover_ms"])
    reference = w.spawn([w.bin("reference_timers.exe")])
    # Both settle (the session's first ticks, the reference's start); then they take turns, the other
    # one stopped, and each turn counts the process's own time and the work of the session's Wine
    # processes for it (the wineserver; explorer, which draws the notification area).
    time.sleep(2)
    prog, ref = {"own": [], "server": []}, {"own": [], "server": []}
    try:
        for _ in range(rounds):
            for runs, paused, out in ((program, reference, prog), (reference, program, ref)):
                os.kill(paused.pid, signal.SIGSTOP)
                time.sleep(0.3)
                others = session_pids(w, program.pid, reference.pid)
                own, served = cpu_seconds(runs.pid), sum(map(cpu_seconds, others))
                time.sleep(seconds)
                out["own"].append(cpu_seconds(runs.pid) - own)
                out["server"].append(sum(map(cpu_seconds, others)) - served)
                os.kill(paused.pid, signal.SIGCONT)
    finally:
        for p in (program, reference):
            with contextlib.suppress(ProcessLookupError):
                os.kill(p.pid, signal.SIGCONT)
    if program.poll() is not None:
        raise rig.RigError("the program ended during the measurement")
    for p in (program, reference):
        with contextlib.suppress(ProcessLookupError):
            os.kill(p.pid, signal.SIGKILL)
        p.wait(30)
    return handover, prog, ref


X11_KEY = r"HKCU\Software\Wine\X11 Driver"


@contextlib.contextmanager
def no_window_manager(w):
    """Tells Wine's X11 driver that no window manager manages its windows, as is so on this X
    server: otherwise each hide of a shown top-level window waits two seconds for a window manager
    to confirm it (Wine's wait_for_withdrawn_state), which is Wine's, not the program's, time."""
    w.run(["reg", "add", X11_KEY, "/v", "Managed", "/t", "REG_SZ", "/d", "N", "/f"], check=True)
    try:
        yield
    finally:
        w.run(["reg", "delete", X11_KEY, "/v", "Managed", "/f"])


def window_manager_waited_for(w):
    """Wine's default, as the tests run: no value left by a benchmark that was stopped midway."""
    w.run(["reg", "delete", X11_KEY, "/v", "Managed", "/f"])


def session_pids(w, *besides):
    """The session's own Wine processes (the wineserver, explorer with the notification area,
    services), besides those given: the ones whose environment names this session's display."""
    display = f"DISPLAY=:{w.display}".encode()
    pids = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) in besides:
            continue
        with contextlib.suppress(OSError), open(f"/proc/{pid}/environ", "rb") as f:
            if display in f.read().split(b"\0"):
                pids.append(int(pid))
    return pids


def cpu_seconds(pid):
    """Processor time of a Unix process, all its threads (a Windows process under Wine is one)."""
    total = 0
    tasks = []
    with contextlib.suppress(OSError):
        tasks = os.listdir(f"/proc/{pid}/task")
    for task in tasks:
        with contextlib.suppress(OSError), open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e9


def ratio(a, b):
    return a / b if b else float("inf")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=7, help="starts of each program")
    ap.add_argument("--seconds", type=float, default=20.0, help="length of one processor-time measurement")
    ap.add_argument("--rounds", type=int, default=3, help="processor-time measurements")
    ap.add_argument("--only", choices=("start", "session"), help="measure only these figures (and the size)")
    ap.add_argument("--program", help="the corvane.exe to measure (default: the cross build's)")
    ap.add_argument("--smoke", action="store_true", help="one round of everything (CI): asserts nothing about time")
    a = ap.parse_args()
    if a.smoke:
        a.runs, a.seconds, a.rounds = 1, 2.0, 1

    exe = os.path.abspath(a.program) if a.program else rig.WineSession.bin("corvane.exe")
    size = os.path.getsize(exe)
    address = rig.loopback_address()
    rows = []
    children = 0

    # Start-up and memory, outside any namespace: only loopback is used.
    if a.only in (None, "start"):
        service = start_service(address)
        folder = Folder(exe, address)
        try:
            with rig.WineSession() as w:
                reset_settings(w)
                ref, prog, crowded, children = measure_start(w, folder, address, a.runs)
        finally:
            stop(service)
            folder.close()
        start_ref, start_prog = statistics.median(ref["ms"]), statistics.median(prog["ms"])
        ws_ref, ws_prog = statistics.median(ref["ws"]), statistics.median(prog["ws"])
        rows.append(("Start to the login window visible", f"{start_ref:.0f} ms", f"{start_prog:.0f} ms",
                     ratio(start_prog, start_ref), f"<= {GOALS['start']}x"))
        start_crowded = statistics.median(crowded["ms"])
        rows.append((f"  reference with {children} child windows", f"{start_crowded:.0f} ms", f"{start_prog:.0f} ms",
                     ratio(start_prog, start_crowded), "-"))
        rows.append(("Working set at the login window", f"{ws_ref / 2**20:.1f} MiB", f"{ws_prog / 2**20:.1f} MiB",
                     ratio(ws_prog, ws_ref), f"<= {GOALS['memory']}x"))

    # The session, in a namespace whose veth interface carries the tunnel's address.
    handover = waited = cpu_prog = cpu_ref = None
    try:
        ns = rig.Netns() if a.only in (None, "session") else None
    except (subprocess.CalledProcessError, OSError) as exc:
        ns = None
        print(f"no network namespace can be made here ({exc}): no session figures", file=sys.stderr)
    if ns is not None:
        peer = rig.Netns(ns.name.replace("cvn", "cvp", 1))
        try:
            tun = ns.veth(TUNNEL_IP + "/16", name="tun0", outside_netns=peer)
            ns.ip("route", "replace", "default", "dev", tun)
            service = start_service(address, ns.exec_prefix())
            folder = Folder(exe, address, f"step_delay 100\ntunnel_ip {TUNNEL_IP}\n")
            try:
                with rig.WineSession(netns=ns) as w:
                    if not a.smoke:
                        # As the tests run: Wine's X11 driver waits for a window manager there is none of.
                        window_manager_waited_for(w)
                        waited, _, _ = measure_session(w, folder, 0, 0)
                    with no_window_manager(w):
                        handover, p, r = measure_session(w, folder, a.seconds, a.rounds)
                    cpu_prog, cpu_ref = statistics.median(p["own"]), statistics.median(r["own"])
                    both_prog = statistics.median(x + y for x, y in zip(p["own"], p["server"]))
                    both_ref = statistics.median(x + y for x, y in zip(r["own"], r["server"]))
            finally:
                stop(service)
                folder.close()
        finally:
            peer.close()
            ns.close()
    if cpu_prog is not None:
        per_minute = 60.0 / a.seconds
        rows.append(("CPU while the session sits hidden in the tray", f"{cpu_ref * per_minute:.2f} s/min",
                     f"{cpu_prog * per_minute:.2f} s/min", ratio(cpu_prog, cpu_ref), f"<= {GOALS['cpu']}x"))
        rows.append(("  with Wine's own processes", f"{both_ref * per_minute:.2f} s/min",
                     f"{both_prog * per_minute:.2f} s/min", ratio(both_prog, both_ref), "-"))
    rows.append(("Size of the shipped corvane.exe", "-", f"{size / 1e6:.2f} MB", None, "<= 1 MiB"))
    if handover is not None:
        rows.append(("Hand-over: connected report to the tray", "-", f"{handover:.0f} ms", None, "<= 1500 ms"))
    if waited is not None:
        rows.append(("  with Wine waiting for a window manager", "-", f"{waited:.0f} ms", None, "-"))

    met = {"Start to the login window visible": lambda v, _: v <= GOALS["start"],
           "Working set at the login window": lambda v, _: v <= GOALS["memory"],
           "CPU while the session sits hidden in the tray": lambda v, _: v <= GOALS["cpu"],
           "  with Wine's own processes": lambda _v, __: None,
           "  reference with %d child windows" % children: lambda _v, __: None,
           "  with Wine waiting for a window manager": lambda _v, __: None,
           "Size of the shipped corvane.exe": lambda _v, __: size <= SIZE_GOAL,
           "Hand-over: connected report to the tray": lambda _v, __: handover <= GOALS["handover_ms"]}
    print(f"program: {exe}")
    print(f"{'Figure':<46} {'Reference':>12} {'corvane.exe':>12} {'Ratio':>7}  {'Goal':<10} Met")
    for name, reference, value, r, goal in rows:
        shown = f"{r:.2f}x" if r is not None else "-"
        print(f"{name:<46} {reference:>12} {value:>12} {shown:>7}  {goal:<10} { {True: 'yes', False: 'no', None: ''}[met[name](r, value)]}")
    if a.smoke:
        print("smoke run: one round of each figure, nothing asserted about time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
