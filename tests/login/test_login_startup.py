#!/usr/bin/env python3
"""The real program's start-up under Wine: the refusal to run beside a web or FTP server, the
reach code "101" (no server answered the version query) with its notice, the built-in lists and
the substitute credentials, and the built-in lists after an empty or a malformed server-list
reply from the account server.

The service is the stand-in on a loopback address of this run, the dial-up service the
substitute beside the program; a conflicting service is the tests' own small service
(test_service.exe) registered under the name the program asks about.
"""
import os
import unittest

from login_rig import (FORM1, FREE_USER, ID, LIST_HINT, PREFIX, SHOTS, SUBSTITUTE_PASSWORD, SUBSTITUTE_USER,
                       UNICOM_BUILTIN, Client, dismiss_notice, enabled, hexed, list_items, list_text_id, log_in,
                       notice, reset_settings, rig, standin, state_line, wait_notice)

IIS_TITLE = "无法在IIS服务器上运行"
IIS_TEXT = "请在开始-运行里输入services.msc打开服务，将World Wide Web和FTP服务停止。"
DNS_TITLE = "网络访问失败,尝试将DNS设置成8.8.8.8"
DNS_TEXT = ("可能是您的DNS或网络出现问题。请检查自身网络无防火墙严格限制，确保能正常打开网页。"
            "若是系统原因，尝试将Corvo文件放到D、E等其他非系统盘运行。")
BUILTIN_AUTO = "由系统自动选择线路"
DELAY = r"\(\d+ms\)[优良中差]"
ERROR_691 = "账号或密码错误.请点下方的“账户管理”察看是否过期.意外断网需等一分钟后连接"


def assert_builtin_lists(test, w):
    """XPCombo1 and 2 hold the eight built-in lines of their carrier with their delay texts, then
    the automatic entry, which they show; XPCombo3 and 4 hold nothing and show the hint."""
    for n, carrier in ((1, "联通"), (2, "电信")):
        items = list_items(w, n)
        test.assertEqual(len(items), 9, items)
        for i, item in enumerate(items[:8], 1):
            test.assertRegex(item, f"^{carrier}{i}号线路{DELAY}$")
        test.assertEqual(items[8], BUILTIN_AUTO)
        test.assertEqual(w.text(FORM1, list_text_id(n)), BUILTIN_AUTO)
    for n in (3, 4):
        test.assertEqual(list_items(w, n), [])
        test.assertEqual(w.text(FORM1, list_text_id(n)), LIST_HINT)


def builtin_filled(w):
    return w.text(FORM1, list_text_id(1)) == BUILTIN_AUTO and w.text(FORM1, list_text_id(2)) == BUILTIN_AUTO


class ServiceConflict(unittest.TestCase):
    def setUp(self):
        self.address = rig.loopback_address(5)
        self.client = Client(self.address)
        self.addCleanup(self.client.close)

    @staticmethod
    def unregister(w, name):
        """Stops and removes the service of that name, if there is one (the prefix is shared)."""
        w.run(["sc", "stop", name], timeout=60)
        rig.poll(lambda: "RUNNING" not in w.run(["sc", "query", name], timeout=60).stdout, 30, f"{name} to stop")
        w.run(["sc", "delete", name], timeout=60)

    def test_a_running_web_or_ftp_server_refuses_the_start(self):
        service_exe = "Z:" + rig.WineSession.bin("test_service.exe").replace("/", "\\")
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            for name in ("W3SVC", "Serv-U"):
                with self.subTest(service=name):
                    s.clear()
                    reset_settings(w, userline=0)
                    self.unregister(w, name)
                    try:
                        self.refused_beside(w, s, name, service_exe)
                    finally:
                        self.unregister(w, name)

    def refused_beside(self, w, s, name, service_exe):
        w.run(["sc", "create", name, "binpath=", service_exe], timeout=60, check=True)
        w.run(["sc", "start", name], timeout=60)
        rig.poll(lambda: "RUNNING" in w.run(["sc", "query", name], timeout=60).stdout, 30,
                 f"{name} to run")
        p = self.client.start(w)
        box = wait_notice(w, IIS_TITLE, timeout=60)
        self.assertEqual(w.text(box, ID["kForm3Label1"]), IIS_TEXT)
        # Before the version query, and no login window to see.
        self.assertFalse([x for x in w.windows() if x["caption"] == FORM1 and x["visible"]])
        self.assertIsNone(p.poll())
        w.click(box, ID["kForm3Image2"])
        rig.poll(lambda: p.poll() is not None, 30, "the program to end")
        self.assertEqual(p.returncode, 0)
        self.assertEqual(s.requests, [], "nothing asked of the service")


class BuiltInLists(unittest.TestCase):
    def setUp(self):
        os.makedirs(SHOTS, exist_ok=True)
        self.address = rig.loopback_address(6)

    def test_no_server_answers_reach_101_tells_and_dials_with_the_substitute_pair(self):
        client = Client(self.address, "step_delay 100\nstate 0\nstate 1\nstate 2 error 691\n")
        self.addCleanup(client.close)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("clientversion.asp", body="0")  # the account server and the backup server
            reset_settings(w, userline=0)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            box = wait_notice(w, DNS_TITLE)
            self.assertEqual(w.text(box, ID["kForm3Label1"]), DNS_TEXT)
            dismiss_notice(w, DNS_TITLE)
            rig.poll(lambda: builtin_filled(w), 60, "the built-in lists")
            assert_builtin_lists(self, w)
            self.assertIsNone(notice(w), "the notice comes once")
            self.assertEqual([(r.port, r.page) for r in s.requests],
                             [(443, "clientversion.asp"), (99, "clientversion.asp")], "no server list asked for")
            self.assertTrue(enabled(w, list_text_id(1)))
            w.screenshot(win, os.path.join(SHOTS, "login_window_builtin_lists.png"))

            cases = [
                # user typed, user and password of the dial
                ("alice", SUBSTITUTE_USER, SUBSTITUTE_PASSWORD),
                # The free account never dials with the substitute pair.
                (FREE_USER, FREE_USER, PREFIX + "pw1"),
            ]
            for user, dial_user, dial_password in cases:
                dials = len(client.calls("RasDialA"))
                entries = len(client.calls("RasSetEntryPropertiesA"))
                log_in(w, win, user, "pw1")
                w.click(win, ID["kForm1Image1"])
                rig.poll(lambda: len(client.calls("RasDialA")) > dials, 30, "the dial")
                rig.poll(lambda: state_line(w) == ERROR_691, 60, "the dial's end")
                dial = client.calls("RasDialA")[-1]
                self.assertIn(hexed(dial_user), dial, user)
                self.assertIn(hexed(dial_password), dial, user)
                # "我是网通" with the automatic entry: the fastest built-in Unicom/Netcom server.
                entry = client.calls("RasSetEntryPropertiesA")[entries]
                self.assertTrue(any(hexed(a) + "00" in entry for a in UNICOM_BUILTIN), entry)
                w.move_to(win, None, 8, 200)
            w.click(win, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_an_empty_or_malformed_server_list_gives_the_built_in_lists(self):
        cases = [
            "",
            # names and addresses differ in number
            "list:127.0.0.11|联通一号,联通二号#127.0.0.21|电信一号",
            # one group only
            "list:127.0.0.11|联通一号",
            # a group without its names
            "list:127.0.0.11#127.0.0.21|电信一号",
            # an empty group
            "list:|#127.0.0.21|电信一号",
        ]
        client = Client(self.address)
        self.addCleanup(client.close)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            for reply in cases:
                with self.subTest(reply=reply):
                    s.clear()
                    s.set_reply("serverlistnew.asp", body=reply)
                    reset_settings(w, userline=1)
                    p = client.start(w)
                    w.wait_window(FORM1, timeout=60)
                    rig.poll(lambda: builtin_filled(w), 60, "the built-in lists")
                    self.assertEqual(state_line(w), "手工选择线路请点下方右侧列表∨")
                    assert_builtin_lists(self, w)
                    self.assertIsNone(notice(w), "no notice of its own")
                    self.assertEqual([(r.port, r.page) for r in s.requests][:2],
                                     [(443, "clientversion.asp"), (443, "serverlistnew.asp")])
                    # The stored line ticks "我是电信": its list alone is enabled.
                    self.assertEqual([enabled(w, list_text_id(n)) for n in range(1, 5)], [False, True, False, False])
                    w.driver("close", FORM1)
                    rig.poll(lambda: p.poll() is not None, 30, "the program to end")
                    self.assertEqual(p.returncode, 0)


if __name__ == "__main__":
    rig.main_unittest()
