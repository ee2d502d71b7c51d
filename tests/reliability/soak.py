#!/usr/bin/env python3
"""The soak: the real program through N cycles of drop and redial, with nothing growing.

    soak.py [--cycles 100] [--long-cycle 2] [--leak gdi,user,handle,memory] [--json out.json]

A paying account with "记住密码" and "自动重连" ticked connects; in every cycle the substitute
drops the line a second after it came up, the session window ends three ticks later with its
reports, the login window is shown again and redials, and the program is connected again. One
cycle (--long-cycle, 0 for none) stays up for 64 ticks, long enough for one on-line notice.

Each cycle checks, from the stand-in's records and the program's windows:
- one off-line notice and then one accounting report for the session, with its own identifier
  (a new one each cycle); on-line notices only on the 59th connected tick of a session and every
  60 after; every request at its server and port;
- at every look, at most one login window or one session window, at most one tray icon and no
  notice;
- the counters of the process at every dial (kernel handles, GDI objects, USER objects, private
  memory; tests/reliability/harness.py), which after the first cycles may not grow by more than
  their bound.

--leak makes the substitute leave one object of each kind named behind at every dial (memory:
128 KiB), to show that the check sees a leak. The script prints a summary (the counters at cycles
5, 50 and 100 where the run has them, and the time) and ends with 0 when every check held.
"""
import argparse
import contextlib
import json
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import rig  # noqa: E402

ONLINE_FIRST, ONLINE_EVERY = 59, 60
SHORT_UP, LONG_UP = 1, 64  # seconds the line stays up


class SoakFailure(AssertionError):
    pass


def scenario(up, leaks):
    text = f"step_delay 100\ntunnel_ip {harness.TUNNEL_IP}\ndrop_after {up}\n"
    for kind in leaks:
        text += "leak memory 128\n" if kind == "memory" else f"leak {kind}\n"
    return text


def session_requests(records):
    """The requests split by session: each session runs from its remaining-hours query to its
    accounting report."""
    sessions, current = [], None
    for port, page, body in records:
        if page == "clientleftday.asp":
            current = []
            sessions.append(current)
        if current is not None and page in ("clientleftday.asp", "clientrequest.asp", "clientaccounting.asp"):
            current.append((port, page, body))
    return sessions


def check_session(n, reqs, user, long_session):
    pages = [(p, b.get("type")) for _, p, b in reqs]
    online = [b for _, p, b in reqs if p == "clientrequest.asp" and b.get("type") == "online"]
    ends = [(p, b) for _, p, b in reqs if p == "clientaccounting.asp" or b.get("type") == "offline"]
    if [p for p, _ in ends] != ["clientrequest.asp", "clientaccounting.asp"]:
        raise SoakFailure(f"cycle {n}: not one off-line notice and then one accounting report: {pages}")
    if ends[0][1] != {"type": "offline", "username": user, "SessionID": ends[0][1].get("SessionID", "")}:
        raise SoakFailure(f"cycle {n}: off-line notice {ends[0][1]}")
    report = ends[1][1]
    if report.get("username") != user or report.get("intWill") != "0" or report.get("ServerIP") != harness.SERVER:
        raise SoakFailure(f"cycle {n}: accounting report {report}")
    keep = int(report["KeepTime"])
    # The notices a session of that many connected ticks sends (the statistics' time is close
    # to the ticks; a notice is due at tick 59, 119, ...).
    if long_session and len(online) != 1 or not long_session and online:
        raise SoakFailure(f"cycle {n}: {len(online)} on-line notices in a session of {keep} s: {pages}")
    if online and online[0] != {"type": "online", "username": user, "ServerIP": harness.SERVER}:
        raise SoakFailure(f"cycle {n}: on-line notice {online[0]}")
    if pages.index(("clientaccounting.asp", None)) != len(pages) - 1:
        raise SoakFailure(f"cycle {n}: the report is not the session's last request: {pages}")
    return ends[0][1]["SessionID"], keep


class Soak:
    def __init__(self, test, cycles, long_cycle=2, leaks=(), warmup=3, log=print):
        self.test = test
        self.cycles = cycles
        self.long_cycle = long_cycle
        self.leaks = list(leaks)
        self.warmup = warmup
        self.log = log
        self.looks = 0
        self.icons_seen = 0  # the most icons seen beside a session window (the check sees them)

    def look(self, s):
        """One look at the windows: at most one of ours, one icon, no notice."""
        login, session, notices = s.windows()
        self.looks += 1
        if notices:
            raise SoakFailure(f"a notice: {s.notice_title()!r}")
        if len(login) + len(session) > 1:
            raise SoakFailure(f"{len(login)} login and {len(session)} session windows at once")
        icons = s.tray_icons()
        if icons > 1:
            raise SoakFailure(f"{icons} icons in the notification area")
        if session:
            self.icons_seen = max(self.icons_seen, icons)
        return login, session

    def wait(self, s, what, cond, timeout=120):
        """Looks until `cond(login, session)` holds; a failed look fails at once."""
        deadline = time.monotonic() + timeout
        while True:
            if s.p.poll() is not None:
                raise SoakFailure(f"the program ended ({s.p.returncode}) waiting for {what}\n" + self.story(s))
            try:
                if cond(*self.look(s)):
                    return
            except rig.RigError:
                pass  # a window went while it was looked at
            if time.monotonic() > deadline:
                raise SoakFailure(f"timed out after {timeout} s waiting for {what}\n" + self.story(s))
            time.sleep(0.3)

    @staticmethod
    def story(s):
        """What the substitute and the stand-in saw last, for a failure's message."""
        calls = [line.split("\t", 1)[0] + (" " + line.split("state=")[1].split("\t")[0] if "state=" in line else "")
                 for line in s.log().splitlines()[-30:]]
        pages = [(port, page, body.get("type", "")) for port, page, body in harness.requests_of(s.service)[-12:]]
        # The whole call log beside the build, for a closer look.
        kept = os.path.join(rig.BUILD, "soak-failure-ras.log")
        with open(kept, "w", encoding="latin-1") as f:
            f.write(s.log())
        with contextlib.suppress(OSError):
            shutil.copy(s.p.err_path, os.path.join(rig.BUILD, "soak-failure-stderr.log"))
        return f"last calls: {calls}\nlast requests: {pages}\nthe substitute's log: {kept}"

    def run(self):
        t0 = time.monotonic()
        s = harness.Setup(self.test, scenario(LONG_UP if self.long_cycle == 1 else SHORT_UP, self.leaks))
        s.wine()
        s.start()
        win = s.wait_login()
        user = "soaker"
        s.log_in(win, user, "pw123", remember=True, redial=True)
        s.w.click(win, harness.ID["kForm1Image1"])
        ids, keeps = [], []
        for n in range(1, self.cycles + 1):
            self.wait(s, f"cycle {n}: the session window", lambda login, session: not login and session, 180)
            # The substitute reads its scenario at the next dial: the next session's length.
            s.scenario(scenario(LONG_UP if n + 1 == self.long_cycle else SHORT_UP, self.leaks))
            self.wait(s, f"cycle {n}: the drop and the redial", lambda login, session: s.dials() > n,
                      LONG_UP + 120 if n == self.long_cycle else 120)
            sessions = session_requests(harness.requests_of(s.service))
            rig.poll(lambda: len(session_requests(harness.requests_of(s.service))) >= n and
                     session_requests(harness.requests_of(s.service))[n - 1][-1][1] == "clientaccounting.asp",
                     30, f"cycle {n}: the reports")
            sessions = session_requests(harness.requests_of(s.service))
            sid, keep = check_session(n, sessions[n - 1], user, n == self.long_cycle)
            if sid in ids:
                raise SoakFailure(f"cycle {n}: the session identifier {sid} of an earlier session")
            ids.append(sid)
            keeps.append(keep)
            if s.service.misplaced():
                raise SoakFailure(f"requests at the wrong place: {s.service.misplaced()}")
            if n % 10 == 0 or n == self.cycles:
                self.log(f"cycle {n}: {time.monotonic() - t0:.0f} s, {s.samples()[-1]}")
        # The last redial's connection: one session window again.
        self.wait(s, "connected again", lambda login, session: not login and session, 180)
        with contextlib.suppress(OSError):
            shutil.copy(s.p.err_path, os.path.join(rig.BUILD, "soak-stderr.log"))
        samples = s.samples()[1:self.cycles + 1]  # the sample at dial n + 1 is the one after cycle n
        grew = harness.flat(samples, self.warmup)
        return {"cycles": self.cycles, "seconds": round(time.monotonic() - t0), "looks": self.looks,
                "icons_seen": self.icons_seen,
                "samples": samples, "grew": grew, "session_ids": ids, "keep_times": keeps}


def summary(result):
    lines = [f"{result['cycles']} cycles in {result['seconds']} s ({result['looks']} looks at the windows)"]
    for n in (1, 5, 50, 100, result["cycles"]):
        if n <= len(result["samples"]):
            c = result["samples"][n - 1]
            lines.append(f"after cycle {n}: handles {c['handles']}, GDI {c['gdi']}, USER {c['user']} "
                         f"(windows {c['windows']}, menus {c['menus']}, icons {c['icons']}), "
                         f"private {c['private'] // 1024} KiB (reported: handles {c['handles_reported']}, "
                         f"GDI {c['gdi_reported']}, USER {c['user_reported']}, private {c['private_reported'] // 1024} KiB)")
    lines.append("grew: " + (", ".join(f"{k} {a} -> {b}" for k, a, b in
                                       ((k, *v) for k, v in result["grew"].items())) or "nothing"))
    return "\n".join(lines)


class _Holder(unittest.TestCase):
    def runTest(self):
        pass


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--cycles", type=int, default=100)
    ap.add_argument("--long-cycle", type=int, default=2)
    ap.add_argument("--leak", default="")
    ap.add_argument("--json")
    a = ap.parse_args()
    holder = _Holder()
    try:
        result = Soak(holder, a.cycles, a.long_cycle, [k for k in a.leak.split(",") if k]).run()
    finally:
        holder.doCleanups()
    print(summary(result))
    if a.json:
        with open(a.json, "w") as f:
            json.dump(result, f, indent=1)
    return 1 if result["grew"] else 0


if __name__ == "__main__":
    sys.exit(main())
