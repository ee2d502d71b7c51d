#!/usr/bin/env python3
"""How a session ends, under Wine with session_host.exe (see test_session_window.py): the order of
the end (the off-line notice, the accounting report, then the icon and the entry go, then the
window), the end of the Windows session that waits for WM_ENDSESSION, and the icon that comes back
when the notification area starts again. The end-of-session messages and the shell's start message
are sent to the window from another process, as Windows and Explorer send them."""
import os
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_session_window as tsw  # noqa: E402
from test_session_window import CAPTION, rig  # noqa: E402

WM_QUERYENDSESSION = 0x11
WM_ENDSESSION = 0x16
ENDSESSION_CLOSEAPP = 0x1  # the Restart Manager asks a program to close


class SessionEnd(tsw.SessionWindowBase):
    def setUp(self):
        super().setUp()
        self.snapshots = []
        self.watched = None

    def tearDown(self):
        self.service.__dict__.pop("_record", None)
        super().tearDown()

    # -- helpers ---------------------------------------------------------------------------------
    def shown(self, handle):
        """Whether the window of that handle exists and is visible (None: it does not exist). Asks
        nothing of the window itself, whose thread may be waiting for a reply."""
        out = self.w.driver("state", handle)
        return None if out is None else out.split("\t")[0] == "1"

    def watch_reports(self, h):
        """Notes, while each end-of-session report is being received (the program waits for the
        reply), whether the icon, the window and the entry are still there."""
        record = type(self.service)._record
        lock = threading.Lock()
        window = "#%x" % h.wait_state("the window", lambda s: s["hwnd"])["hwnd"]

        def watching(req):
            record(self.service, req)
            form = tsw.form(req.body)
            if req.page == "clientaccounting.asp" or form.get("type") == "offline":
                tray = (self.w.driver("class", self.w.TRAY_CLASS) or "").split("\t")[0]
                with lock:
                    self.snapshots.append({
                        "report": req.page if req.page == "clientaccounting.asp" else "offline",
                        "icon": bool(tray) and bool(self.shown(tray)),
                        "window": self.shown(window) is not None,
                        "entry_deletes": sum('entry="qvlx"' in line for line in h.ras_calls("RasDeleteEntryA")),
                    })

        # The stand-in records each request before it answers; this runs in that moment.
        self.service._record = watching

    def assert_end_order(self, h):
        """Both reports went out while the icon, the window and the entry (deleted once, at the
        load) were there; afterwards the icon is gone, the entry deleted again, the window closed."""
        rig.poll(lambda: len(self.snapshots) >= 2, 30, "both reports")
        self.assertEqual([s["report"] for s in self.snapshots], ["offline", "clientaccounting.asp"])
        for s in self.snapshots:
            self.assertTrue(s["icon"], f"the icon is still there at the {s['report']} report")
            self.assertTrue(s["window"], f"the window is still there at the {s['report']} report")
            self.assertEqual(s["entry_deletes"], 1, f"the entry is deleted after the {s['report']} report")
        rig.poll(lambda: not (self.tray() or {}).get("visible"), 30, "the icon to go")
        rig.poll(lambda: sum('entry="qvlx"' in line for line in h.ras_calls("RasDeleteEntryA")) == 2, 30,
                 "the entry's deletion at the end")
        self.w.wait_gone(CAPTION, timeout=30)

    def send(self, message, wparam=0, lparam=0):
        return self.w.driver("send", CAPTION, hex(message), hex(wparam), hex(lparam), timeout=90)

    def running_host(self):
        h = self.host(scenario="tx_rate 1500\nrx_rate 6000\n")
        h.wait_state("the window hidden in the tray", lambda s: not s["visible"] and s["ticks"] > 3)
        rig.poll(lambda: (self.tray() or {}).get("visible"), 30, "the icon")
        return h

    # -- the tests -------------------------------------------------------------------------------
    def test_end_order_after_the_disconnect_command_and_after_a_drop(self):
        cases = [("the disconnect command", "tx_rate 1500\nrx_rate 6000\n", 1),
                 ("a drop", "tx_rate 1500\nrx_rate 6000\ndrop_after 6\n", 0)]
        for what, scenario, will in cases:
            with self.subTest(what):
                self.service.clear()
                self.snapshots = []
                h = self.host(scenario=scenario)
                self.watch_reports(h)
                h.wait_state("the window hidden in the tray", lambda s: not s["visible"] and s["ticks"] > 3)
                if will:
                    self.menu_key("d")
                self.assert_end_order(h)
                self.assert_end_reports("alice", will)
                if not will:
                    self.w.wait_window(tsw.LOGIN, timeout=30)
                    self.w.driver("close", tsw.LOGIN)
                self.assertEqual(h.wait_end(), 0)

    def test_windows_asking_to_end_the_session_changes_nothing(self):
        h = self.running_host()
        for lparam in (0, ENDSESSION_CLOSEAPP):
            with self.subTest(lparam=lparam):
                # Answered at once, and yes: nothing is reported or closed for a question.
                self.assertEqual(self.send(WM_QUERYENDSESSION, 0, lparam), "1")
                self.assertEqual([p for p, _ in self.pages_sent()], ["clientleftday.asp"])
                # Another program vetoed: the end does not come, the session goes on.
                self.assertEqual(self.send(WM_ENDSESSION, 0, lparam), "0")
                ticks = h.state()["ticks"]
                s = h.wait_state("more ticks", lambda s: s["ticks"] > ticks + 3)
                self.assertTrue(s["open"])
                self.assertEqual(s["bExit"], 0)
                self.assertTrue((self.tray() or {}).get("visible"), "the icon stays")
                self.assertEqual([p for p, _ in self.pages_sent()], ["clientleftday.asp"], "nothing reported")
        # The session is whole: the disconnect command ends it as ever.
        self.watch_reports(h)
        self.menu_key("d")
        self.assert_end_order(h)
        self.assert_end_reports("alice", 1)
        self.assertEqual(h.wait_end(), 0)

    def test_the_end_of_the_windows_session_reports_then_closes_without_hanging_up(self):
        h = self.running_host()
        self.watch_reports(h)
        self.assertEqual(self.send(WM_QUERYENDSESSION), "1")
        self.assertEqual([p for p, _ in self.pages_sent()], ["clientleftday.asp"], "nothing at the question")
        # The end comes: the reports go out before the answer, the window closes.
        self.send(WM_ENDSESSION, 1)
        self.assert_end_order(h)
        self.assert_end_reports("alice", 0)
        self.assertEqual(h.ras_calls("RasHangUpA"), [], "the end of Windows does not hang up")
        self.assertEqual(h.wait_end(), 0)

    def test_the_icon_comes_back_when_the_notification_area_starts_again(self):
        h = self.running_host()
        # Wine's user32 has the window's filter function, so that is the one asked.
        self.assertEqual(h.state()["message_filter"], "window")
        # The shell forgets the icon, as a restarted Explorer has; then announces its start.
        self.w.driver("tray-forget", CAPTION)
        rig.poll(lambda: not (self.tray() or {}).get("visible"), 30, "the icon to go")
        self.w.driver("broadcast", "TaskbarCreated")
        rig.poll(lambda: (self.tray() or {}).get("visible"), 30, "the icon back")
        # The icon is ours and answers: a left click brings the window, its menu ends the session.
        self.restore(h)
        self.w.driver("close", CAPTION)
        h.wait_state("hidden again", lambda s: not s["visible"])
        self.menu_key("d")
        self.assertEqual(h.wait_end(), 0)
        self.assert_end_reports("alice", 1)


if __name__ == "__main__":
    rig.main_unittest()
