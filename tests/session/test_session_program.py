#!/usr/bin/env python3
"""The session window in the real program under Wine: the free account's path after a drop. The
program logs in with the free account, dials the substitute dial-up service and hands over to the
session window; the connection drops; the login window comes back, the wait stamp is written and
the limit notice waits for the user; the login window then refuses a new connection.

The connection runs in a network namespace of the test's own, as in tests/login's
test_login_window.py, whose client folder and namespace set-up this test uses."""
import os
import re
import sys
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE",
                        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE, "tests", "login"))
import test_login_window as login  # noqa: E402
from login_rig import FORM1, FREE_USER, ID, KEY, SESSION_LABEL, TUNNEL_IP, rig  # noqa: E402

FREE_LIMIT_TITLE = "免费用户提示"
FREE_LIMIT_TEXT = ("您的免费帐号已经达到时间限制,或因下载等达到流量限制。3分钟后可重新登陆使用。"
                   "官方游戏的用户建议使用网游代理方式,全面加速网络环境,以获取最佳效果.")
FREE_WAIT_TITLE = "无法建立连接"


def windows_of_kind(w, control_id):
    """The program's top-level windows that have a child with that control id."""
    return [x for x in w.windows() if x["caption"] == FORM1 and x["cls"] == "CorvaneWindow"
            and control_id in [c["id"] for c in w.children(x["hwnd"])]]


def wait_stamp(w):
    out = w.run(["reg", "query", KEY, "/v", "interval"]).stdout
    m = re.search(r"interval\s+REG_DWORD\s+0x([0-9a-f]+)", out)
    return int(m.group(1), 16) if m else None


class FreeAccountAfterADrop(unittest.TestCase):
    namespace_with_service = login.ConnectThroughRoutes.namespace_with_service
    log_in = login.ConnectThroughRoutes.log_in

    def setUp(self):
        os.makedirs(login.SHOTS, exist_ok=True)

    def test_login_window_then_the_wait_stamp_then_the_limit_notice(self):
        ns, client = self.namespace_with_service(f"step_delay 100\ntunnel_ip {TUNNEL_IP}\ndrop_after 5\n")
        with rig.WineSession(netns=ns) as w:
            login.reset_settings(w, userline=0)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: login.lists_filled(w), 60, "the lists to be filled")
            self.log_in(w, win, FREE_USER, "anything")
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: not any(x["hwnd"] == win for x in w.windows()), 120, "the hand-over")
            self.assertEqual(len(windows_of_kind(w, SESSION_LABEL)), 1, "the session window")
            self.assertIsNone(wait_stamp(w), "no stamp while the session runs")

            # The drop: the limit notice comes, over a new login window, with the stamp written.
            notice = rig.poll(lambda: login.notice(w), 120, "the limit notice")
            self.assertEqual(w.text(notice, ID["kForm3Label2"]), FREE_LIMIT_TITLE)
            self.assertEqual(w.text(notice, ID["kForm3Label1"]), FREE_LIMIT_TEXT)
            logins = windows_of_kind(w, ID["kForm1TxtUname"])
            self.assertEqual(len(logins), 1, "the login window is there before the notice")
            self.assertTrue(logins[0]["visible"])
            self.assertEqual(windows_of_kind(w, SESSION_LABEL), [], "the session window has closed")
            stamp = wait_stamp(w)
            self.assertIsNotNone(stamp, "the stamp is written before the notice shows")
            self.assertGreater(stamp, 24_000_000, "minutes since 1980")
            self.assertNotIn("RasHangUpA", client.log(), "a drop does not hang up")
            w.screenshot(None, os.path.join(login.SHOTS, "session_free_limit_notice.png"))

            w.click(notice, ID["kForm3Image2"])
            rig.poll(lambda: login.notice(w) is None, 30, "the notice to close")
            # The stamp holds: the login window refuses the free account's next connection.
            self.assertEqual(client.log().count("RasDialA"), 1)
            self.assertEqual(w.text(logins[0]["hwnd"], ID["kForm1TxtUname"]), FREE_USER)
            w.click(logins[0]["hwnd"], ID["kForm1Image1"])
            refusal = rig.poll(lambda: login.notice(w), 30, "the wait notice")
            self.assertEqual(w.text(refusal, ID["kForm3Label2"]), FREE_WAIT_TITLE)
            w.click(refusal, ID["kForm3Image2"])
            rig.poll(lambda: login.notice(w) is None, 30, "the wait notice to close")
            self.assertEqual(client.log().count("RasDialA"), 1, "no new dial")
            self.assertIsNone(p.poll(), "the login window keeps the program")
            w.driver("close", logins[0]["hwnd"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")


if __name__ == "__main__":
    rig.main_unittest()
