#!/usr/bin/env python3
"""Faults of the service and of the line, each against the real program under Wine: what the user
sees, and that nothing the program can still send is lost and nothing freezes for ever.

The service: refused, closed without an answer (at start and for the session's requests), accepted
and not answered for a minute or never (at start, for the remaining hours, for the on-line notice,
for the session-end reports), a reply whose body or head trickles for a minute, a connection that
is never completed, a reply without end and a server list of 5 MB. The line: 50 dial errors in a
row, cancel and connect 50 times, and the end of Windows while dialing and while connected.

Every request of the program has one deadline, 10 s from its start to its last byte, and a reply
brings at most 64 KiB (service/post_messege.h); a reply that either cut is not taken. So each poll
below waits a bounded while, and a server that holds its answer for a minute has been given up
before it answers.
"""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import ID, SERVER, rig  # noqa: E402

UP = f"step_delay 100\ntunnel_ip {harness.TUNNEL_IP}\n"
# Long enough for the first on-line notice (the 59th connected tick), then a drop. A request that
# waits its bound holds the window and its one-second timer, so a silent hours query at the start
# of the session costs about ten ticks: the line stays up 90 s.
LONG_UP = 90
LONG = UP + f"drop_after {LONG_UP}\n"
UNREACHABLE = "访问主服务器失败,尝试下载单独版本"  # reach "218"
NO_SERVICE = "网络访问失败,尝试将DNS设置成8.8.8.8"  # reach "101": the built-in servers


def dial_error_texts():
    """The dial-up error codes and their texts, as the program's table gives them."""
    with open(os.path.join(harness.SOURCE, "connection", "dial_texts.cpp"), encoding="utf-8") as f:
        return [(int(code), text) for code, text in re.findall(r'\{(\d{3}), "([^"]+)"\}', f.read())]


class StartFaults(unittest.TestCase):
    """The service misbehaves from the start: the login window still comes, with the lists."""

    # A minute of silence or trickling, far past the deadline; then the server answers, with the
    # version that a program that waited would take.
    HOLD = 60
    HELD = {"hold": HOLD, "body": harness.standin.DEFAULT_BODIES["clientversion.asp"]}
    # Past the bound, and well formed: the servers after the second group are ignored.
    BIG_LIST = "list:127.0.4.1|大列表一号#127.0.5.1|大列表二号#" + "127.0.6.1|大列表三号," * ((5 << 20) // 19)

    CASES = [
        # name, replies by "port/page" (or "refuse"/"stall" by port), the reach code the start
        # ends with, the notice shown
        ("refused everywhere", {80: "refuse", 443: "refuse", 99: "refuse"}, "101", NO_SERVICE),
        ("closed without an answer", {"443/clientversion.asp": {"mode": "close"},
                                      "99/clientversion.asp": {"mode": "close"}}, "101", NO_SERVICE),
        ("account server silent", {"443/clientversion.asp": {"mode": "silent", **HELD}}, "218", UNREACHABLE),
        ("both servers silent", {"443/clientversion.asp": {"mode": "silent", **HELD},
                                 "99/clientversion.asp": {"mode": "silent", **HELD}}, "101", NO_SERVICE),
        ("a version reply without end", {"443/clientversion.asp": {"mode": "endless"}}, "218", UNREACHABLE),
        ("a version reply that trickles", {"443/clientversion.asp": {"mode": "trickle", "chunk_delay": 0.5,
                                                                     **HELD}}, "218", UNREACHABLE),
        # One header line every 2 s: WinINet's wait for data is per receive and never runs out.
        ("a version reply whose head trickles", {"443/clientversion.asp": {"mode": "trickle_head", "chunk_delay": 2,
                                                                           **HELD}}, "218", UNREACHABLE),
        ("a server list of 5 MB", {"443/serverlistnew.asp": {"body": BIG_LIST}}, "115", None),
        ("a server list without end", {"443/serverlistnew.asp": {"mode": "endless"}}, "115", None),
    ]
    # Wine's WinINet reads on in a call whose handle the deadline closed, until the head has ended:
    # there the program gives up only then (Windows ends the call at the deadline), and what the
    # case still shows is that the answer that came after the deadline is not taken.
    WINE_READS_ON = ("a version reply whose head trickles",)
    # The built-in servers of the harness's configuration.
    BUILTIN = [f"127.0.1.{i}" for i in range(1, 9)] + [f"127.0.2.{i}" for i in range(1, 9)]

    @unittest.skip("Wine's WinINet ignores INTERNET_OPTION_CONNECT_TIMEOUT: a connection that is never "
                   "completed waits for the system's own limit (about 130 s); Windows bounds it at 10 s")
    def test_a_connection_never_completed_ends_in_bounded_time(self):
        self.run_case({443: "stall"}, "218", UNREACHABLE)

    # The cases that go on to connect, one for each reach code.
    CONNECT = ("refused everywhere", "account server silent", "a server list of 5 MB")

    def test_the_login_window_comes_in_bounded_time(self):
        for name, faults, reach, notice in self.CASES:
            with self.subTest(name):
                self.run_case(faults, reach, notice, connect=name in self.CONNECT,
                              gives_up_first=name not in self.WINE_READS_ON)

    def run_case(self, faults, reach, notice, connect=True, gives_up_first=True):
        refuse = [p for p, f in faults.items() if f == "refuse"]
        stall = [p for p, f in faults.items() if f == "stall"]
        s = harness.Setup(self, UP, service={"refuse": refuse, "stall": stall})
        try:
            for key, fault in faults.items():
                if isinstance(fault, dict):
                    port, page = key.split("/")
                    s.service.set_reply(page, port=int(port), **fault)
            s.start()
            # Three bounded requests at most before the window shows (version, backup version,
            # list).
            s.poll(lambda: s.p.poll() is not None or s.login_window() or s.notice_title(), 120, "the login window")
            self.assertIsNone(s.p.poll(), "the program ended")
            held = [r for r in s.service.requests if isinstance(faults.get(f"{r.port}/{r.page}"), dict)
                    and "hold" in faults[f"{r.port}/{r.page}"]]
            if gives_up_first:
                # The window came while the held answers were still held back, and the program had
                # closed each of those connections before its server would have answered.
                self.assertEqual([r.ended for r in held if r.ended == "answered"], [], "an answer came first")
                s.poll(lambda: all(r.ended for r in held), self.HOLD, "the held requests to end")
                self.assertEqual([(r.port, r.page, r.ended) for r in held],
                                 [(r.port, r.page, "client") for r in held])
            if notice:
                s.dismiss_notice(notice)
            win = s.poll(s.login_window, 120, "the login window")
            s.poll(s.lists_filled, 60, "the lists to be filled")
            versions = [r.port for r in s.service.requests if r.page == "clientversion.asp"]
            lists = [r.port for r in s.service.requests if r.page == "serverlistnew.asp"]
            self.assertEqual(versions[:1], [] if 443 in refuse + stall else [443])
            self.assertEqual(lists, {"115": [443], "218": [99], "101": []}[reach])
            if "endless" in str(faults):
                rig.poll(lambda: s.service.endless_closed >= 1, 30, "the program to stop reading the endless reply")
            self.assertEqual(s.service.misplaced(), [])
            if not connect:
                return
            # A paying account dials: with reach "115" its own name, else the substitute pair.
            s.log_in(win, "alice", "pw1")
            s.w.click(win, ID["kForm1Image1"])
            s.poll(s.session_up, 120, "the session window")
            dial = s.calls("RasDialA")[-1]
            self.assertIn(("alice" if reach == "115" else "subuser").encode("gbk").hex(), dial)
            if "serverlistnew.asp" in str(faults):
                # No list was taken: the entry dials one of the built-in servers.
                entry = s.calls("RasSetEntryPropertiesA")[0]
                self.assertTrue(any(a.encode().hex() + "00" in entry for a in self.BUILTIN), entry[:400])
            self.assertEqual(s.service.misplaced(), [])
            print(f"{faults if len(str(faults)) < 200 else list(faults)}: {s.samples()[-1]}")
        finally:
            s.close()


class SessionFaults(unittest.TestCase):
    """The service answers at start and then fails for the session's requests: the session goes
    on, ends at the drop, and the login window redials."""

    def run_session(self, fault):
        s = harness.Setup(self, LONG)
        s.start()
        win = s.wait_login()
        s.log_in(win, "bob", "pw2", redial=True)
        if fault in ("silent", "close"):
            for page in ("clientleftday.asp", "clientrequest.asp", "clientaccounting.asp"):
                s.service.set_reply(page, mode=fault)
        s.w.click(win, ID["kForm1Image1"])
        s.poll(s.session_up, 120, "the session window")
        if fault == "refuse":
            s.poll(lambda: any(r.page == "clientleftday.asp" for r in s.service.requests), 60, "the hours query")
            s.service.refuse(80)
        s.scenario(UP)  # the redial stays up
        # The drop comes 90 s after the connection; the session ends 3 ticks later, the reports
        # wait their bounds, and the new login window redials.
        s.poll(lambda: s.dials() >= 2, LONG_UP + 120, "the redial after the drop")
        s.poll(s.session_up, 120, "connected again")
        self.assertIsNone(s.p.poll())
        self.assertIsNone(s.notice_title())
        return s

    def test_refused_notice_and_reports_are_lost_and_the_client_goes_on(self):
        s = self.run_session("refuse")
        pages = [r.page for r in s.service.requests]
        # Nothing on port 80 got through after the hours query; the second start went on as usual.
        self.assertEqual(pages.count("clientleftday.asp"), 1)
        self.assertNotIn("clientrequest.asp", pages)
        self.assertNotIn("clientaccounting.asp", pages)
        self.assertEqual([r.port for r in s.service.requests if r.page == "clientversion.asp"], [443, 443])
        s.service.accept(80)

    def test_unanswered_hours_notice_and_reports_are_each_sent_once(self):
        # Closed without an answer, or accepted and never answered (each waits its bound).
        for fault in ("close", "silent"):
            with self.subTest(fault):
                s = self.run_session(fault)
                try:
                    sent = [(r.page, harness.form(r.body)) for r in s.service.requests
                            if r.page not in ("clientversion.asp", "serverlistnew.asp")]
                    # Each was sent once and in its turn: hours, the notice at tick 59, then the
                    # off-line notice before the report; then the second session's hours.
                    self.assertEqual([(p, f.get("type")) for p, f in sent][:5],
                                     [("clientleftday.asp", None), ("clientrequest.asp", "online"),
                                      ("clientrequest.asp", "offline"), ("clientaccounting.asp", None),
                                      ("clientleftday.asp", None)])
                    self.assertEqual(sent[1][1], {"type": "online", "username": "bob", "ServerIP": SERVER})
                    self.assertEqual(sent[3][1]["username"], "bob")
                    self.assertEqual(sent[3][1]["intWill"], "0")
                finally:
                    s.close()


class LineFaults(unittest.TestCase):
    def test_fifty_dial_errors_in_a_row(self):
        errors = [e for e in dial_error_texts() if e[0] not in (603, 628)]
        s = harness.Setup(self, UP)
        s.start()
        win = s.wait_login()
        s.log_in(win, "carol", "pw3")
        for n in range(50):
            code, text = errors[n % len(errors)]
            s.scenario(f"step_delay 50\nstate 0\nstate 1\nstate 2 error {code}\n")
            before = s.dials()
            s.w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: s.dials() > before, 30, f"dial {n + 1}")
            rig.poll(lambda: "RasDeleteEntryA" in s.log().rsplit("RasDialA", 1)[1], 30, f"dial {n + 1}: the entry deleted")
            rig.poll(lambda: s.state_line() == text, 30, f"dial {n + 1}: the text of {code}")
            self.assertIsNone(s.notice_title())
        s.scenario(UP)
        s.w.click(win, ID["kForm1Image1"])
        rig.poll(s.session_up, 120, "the dial after the errors")
        self.assertEqual(harness.flat(s.samples(), warmup=5), {})

    def test_cancel_and_connect_fifty_times(self):
        s = harness.Setup(self, "state 0 delay 50\nstate 1 delay 50\nstate 2 delay 60000\n")
        s.start()
        win = s.wait_login()
        s.log_in(win, "dave", "pw4")
        # Two presses on one spot within the double-click time are a click and a double-click,
        # which is no second click: the presses land on two points of the button, far enough
        # apart to be two clicks however quickly they come.
        width = s.w.rect(win, ID["kForm1Image1"])[2]
        for n in range(50):
            before = len(s.calls("RasHangUpA"))
            s.w.click(win, ID["kForm1Image1"], dx=width // 4)
            rig.poll(lambda: s.dials() > n, 30, f"dial {n + 1}")
            s.w.click(win, ID["kForm1Image1"], dx=width * 3 // 4)
            rig.poll(lambda: len(s.calls("RasHangUpA")) > before, 30, f"cancel {n + 1}")
        self.assertIsNone(s.p.poll())
        s.scenario(UP)
        s.w.click(win, ID["kForm1Image1"])
        rig.poll(s.session_up, 120, "the dial after the cancels")
        self.assertEqual(harness.flat(s.samples(), warmup=5), {})


class WindowsEnds(unittest.TestCase):
    def test_while_dialing(self):
        s = harness.Setup(self, "state 0 delay 50\nstate 1 delay 50\nstate 2 delay 60000\n")
        s.start()
        win = s.wait_login()
        s.log_in(win, "erin", "pw5")
        s.w.click(win, ID["kForm1Image1"])
        rig.poll(lambda: "秒)" in s.state_line(), 30, "dialing")
        s.w.run(["wineboot", "--end-session"], timeout=120)
        rig.poll(lambda: s.p.poll() is not None, 60, "the program to end")
        self.assertEqual(s.p.returncode, 0)
        self.assertEqual(len(s.calls("RasHangUpA")), 1, "the dial is hung up")
        self.assertNotIn("clientrequest.asp", [r.page for r in s.service.requests])

    def test_while_connected(self):
        s = harness.Setup(self, UP)
        s.start()
        win = s.wait_login()
        s.log_in(win, "frank", "pw6")
        s.w.click(win, ID["kForm1Image1"])
        rig.poll(s.session_up, 120, "the session window")
        rig.poll(lambda: any(r.page == "clientleftday.asp" for r in s.service.requests), 60, "the hours query")
        s.w.run(["wineboot", "--end-session"], timeout=120)
        rig.poll(lambda: s.p.poll() is not None, 60, "the program to end")
        ends = [(r.page, harness.form(r.body)) for r in s.service.requests if r.page in ("clientrequest.asp",
                                                                                        "clientaccounting.asp")]
        self.assertEqual([p for p, _ in ends], ["clientrequest.asp", "clientaccounting.asp"])
        self.assertEqual(ends[0][1]["type"], "offline")
        self.assertEqual(ends[1][1]["intWill"], "0")
        self.assertEqual(s.calls("RasHangUpA"), [], "the end of Windows does not hang up")
        self.assertTrue(s.calls("RasDeleteEntryA"))


if __name__ == "__main__":
    rig.main_unittest()
