#!/usr/bin/env python3
"""The real program's login window under Wine on the paths that tear a connection down or hand it
over: the routes failing after the dial reported the connection (hang-up, the off-line notice,
the wait, the compatibility notice, the end of the program), and the drop of a session with and
without the automatic redial.

Each runs in a network namespace of the test's own (login_rig.NamespaceService) with the stand-in
of the service inside it and the substitute dial-up service beside the program. The route failure
comes from the tunnel's lookup: the program runs with Wine's WMI provider switched off, so the
WMI query fails and no route is touched.
"""
import os
import re
import time
import unittest

from login_rig import (FORM1, FREE_USER, ID, NOTICE, PREFIX, SESSION_LABEL, SHOTS, SUBSTITUTE_PASSWORD,
                       SUBSTITUTE_USER, TUNNEL_IP, WMI_OFF, Client, Watch, NamespaceService, dismiss_notice, hexed,
                       lists_filled, log_in, notice, reset_settings, rig, set_string, settings, start_login,
                       wait_notice)

COMPAT_TITLE = "您的系统存在兼容问题,尝试："
COMPAT_TEXT = ("①将Corvo解压后放在D、E等其他盘运行 ②鼠标右点Corvo文件属性-兼容性-勾上用兼容模式运行并选择其他操作系统"
               "③可能被杀毒或防火墙工具阻止，请设置为白名单")
DNS_TITLE = "网络访问失败,尝试将DNS设置成8.8.8.8"
REDIALING = "您的Corvo意外掉线，正在为您重新连接。"
NOT_REDIALING = "Corvo掉线未自动重连.点登陆使用当前线路若意外掉线频繁,请切换模式或选其他线路"
# The session identifier: year, month, day, hour, minute, second without leading zeros, then the
# random number's text.
SESSION_ID = re.compile(r"^20\d{2}[1-9]\d?[1-9]\d?\d{1,6}(0|0?\.\d+)$")


def login_windows(w):
    """The login windows there are (the session window shares the caption): hwnd -> visible."""
    out = {}
    for x in w.windows():
        if x["caption"] == FORM1 and ID["kForm1LblState"] in [c["id"] for c in w.children(x["hwnd"])]:
            out[x["hwnd"]] = x["visible"]
    return out


def offline_notices(service):
    return [f for f in service.sent("clientrequest.asp") if f.get("type") == "offline"]


class RouteFailure(unittest.TestCase):
    def test_route_failure_hangs_up_reports_waits_tells_and_ends(self):
        cases = [
            # user, version replies, notice before the lists, dial user and password
            (FREE_USER, {}, None, FREE_USER, PREFIX + "pw1"),
            # No server answered the version query ("101"): a paying account dials with the
            # substitute pair, and the off-line notice still goes to the account server.
            ("alice", {"clientversion.asp": {"body": "0"}}, DNS_TITLE, SUBSTITUTE_USER, SUBSTITUTE_PASSWORD),
        ]
        os.makedirs(SHOTS, exist_ok=True)
        for user, pages, first_notice, dial_user, dial_password in cases:
            with self.subTest(user=user):
                service = NamespaceService(self, pages)
                client = Client(service.address, f"step_delay 100\ntunnel_ip {TUNNEL_IP}\n")
                self.addCleanup(client.close)
                with rig.WineSession(netns=service.ns) as w:
                    reset_settings(w, userline=0)
                    set_string(w, "ulogname", "olduser")
                    p = client.start(w, env=WMI_OFF)
                    # Every title the message window shows, as soon as it shows it.
                    titles = Watch(w, NOTICE, ID["kForm3Label2"])
                    win = w.wait_window(FORM1, timeout=60)
                    if first_notice:
                        dismiss_notice(w, first_notice)
                    rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
                    self.assertEqual(w.text(win, ID["kForm1TxtUname"]), "olduser")
                    before = settings(w)
                    log_in(w, win, user, "pw1")
                    w.click(win, ID["kForm1Image1"])

                    rig.poll(lambda: COMPAT_TITLE in titles.texts(), 120, "the compatibility notice", interval=0.02)
                    shown_at = time.time()
                    box = wait_notice(w, COMPAT_TITLE)
                    self.assertEqual(w.text(box, ID["kForm3Label1"]), COMPAT_TEXT)
                    w.screenshot(box, os.path.join(SHOTS, "login_route_failure.png"))

                    # The dial with the account's pair; then the placeholder entry, the entry's
                    # deletion by the failed route set-up, and the hang-up, in that order.
                    log = client.log()
                    dial = [line for line in log.splitlines() if line.startswith("RasDialA")]
                    self.assertEqual(len(dial), 1)
                    self.assertIn(hexed(dial_user), dial[0])
                    self.assertIn(hexed(dial_password), dial[0])
                    after = log.split("RasDialA", 1)[1]
                    placeholder = after.find(hexed("127.0.0.1") + "00")
                    deleted = after.find("RasDeleteEntryA")
                    hung_up = after.find("RasHangUpA")
                    self.assertTrue(0 <= placeholder < deleted < hung_up, after)

                    # The off-line notice for this account, once, on the account server's port 80,
                    # and the notice two seconds after its answer.
                    offline = [(r, at) for r, at in service.requests() if r.page == "clientrequest.asp"]
                    self.assertEqual(len(offline), 1)
                    request, received_at = offline[0]
                    self.assertEqual(request.port, 80)
                    body = dict(pair.split("=", 1) for pair in request.body.decode("gbk").split("&"))
                    self.assertEqual(list(body), ["type", "username", "SessionID"])
                    self.assertEqual(body["type"], "offline")
                    self.assertEqual(body["username"], user)
                    self.assertRegex(body["SessionID"], SESSION_ID)
                    self.assertGreaterEqual(shown_at - received_at, 1.9, "the wait before the notice")
                    self.assertNotIn("clientaccounting.asp", [r.page for r, _ in service.requests()])

                    # No session window; the stored user and password as they were.
                    self.assertFalse([x for x in w.windows() if x["caption"] == FORM1 and
                                      SESSION_LABEL in [c["id"] for c in w.children(x["hwnd"])]])
                    now = settings(w)
                    self.assertEqual(now["ulogname"], ("REG_SZ", "olduser"))
                    self.assertEqual(now["upwd"], before["upwd"])
                    self.assertIsNone(p.poll(), "the program waits for the notice")

                    # OK ends the program.
                    w.click(box, ID["kForm3Image2"])
                    rig.poll(lambda: p.poll() is not None, 30, "the program to end")
                    self.assertEqual(p.returncode, 0)


class RedialAfterDrop(unittest.TestCase):
    def test_redial_on_dials_again_with_the_account_and_a_new_session_identifier(self):
        service = NamespaceService(self)
        client = Client(service.address, f"step_delay 100\ntunnel_ip {TUNNEL_IP}\ndrop_after 3\n")
        self.addCleanup(client.close)
        with rig.WineSession(netns=service.ns) as w:
            reset_settings(w, userline=0)
            p = client.start(w)
            states = Watch(w, FORM1, ID["kForm1LblState"])
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            log_in(w, win, "alice", "pw456", remember=True, redial=True)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: not any(x["hwnd"] == win for x in w.windows()), 120, "the hand-over")
            # The drop ends the first session; the new login window's load redials.
            rig.poll(lambda: len(client.calls("RasDialA")) >= 2, 120, "the redial")
            self.assertIsNone(p.poll())
            dial = client.calls("RasDialA")[1]
            self.assertIn(hexed("alice"), dial)
            self.assertIn(hexed(PREFIX + "pw456"), dial)

            # The new window said why it dials (the dial watch replaces the text a second later).
            shown = states.shown()
            self.assertIn(REDIALING, [text for hwnd, text in shown if hwnd != win], shown)
            self.assertNotIn(REDIALING, [text for hwnd, text in shown if hwnd == win])

            # The redialled session drops as well; its off-line notice carries a new identifier.
            rig.poll(lambda: len(offline_notices(service)) >= 2, 120, "the second session's end")
            first, second = offline_notices(service)[:2]
            self.assertEqual((first["username"], second["username"]), ("alice", "alice"))
            self.assertRegex(first["SessionID"], SESSION_ID)
            self.assertRegex(second["SessionID"], SESSION_ID)
            self.assertNotEqual(first["SessionID"], second["SessionID"])
            # Each load asked for the version; the server list only once.
            pages = [r.page for r, _ in service.requests()]
            self.assertGreaterEqual(pages.count("clientversion.asp"), 2)
            self.assertEqual(pages.count("serverlistnew.asp"), 1)

    def test_redial_off_tells_and_does_not_dial(self):
        service = NamespaceService(self)
        client = Client(service.address, f"step_delay 100\ntunnel_ip {TUNNEL_IP}\ndrop_after 3\n")
        self.addCleanup(client.close)
        with rig.WineSession(netns=service.ns) as w:
            p, win = start_login(w, client, userline=0)
            log_in(w, win, "alice", "pw456", remember=True)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: not any(x["hwnd"] == win for x in w.windows()), 120, "the hand-over")
            again = rig.poll(lambda: next((h for h, visible in login_windows(w).items() if visible and h != win), None),
                             120, "the login window after the drop")
            rig.poll(lambda: w.text(again, ID["kForm1LblState"]) == NOT_REDIALING, 30, "the no-redial text")
            self.assertEqual(w.text(again, ID["kForm1TxtUname"]), "alice")
            self.assertFalse(w.driver("checked", again, ID["kForm1Check2"]) == "1")
            # A redial would be on its way before the window handles a click: after the view
            # toggle has acted, there is still only the first dial.
            w.click(again, ID["kForm1Label6"])
            rig.poll(lambda: w.rect(again)[3] == 225, 30, "the compact view")
            self.assertEqual(len(client.calls("RasDialA")), 1)
            self.assertEqual(w.text(again, ID["kForm1LblState"]), NOT_REDIALING)
            self.assertIsNone(notice(w))
            self.assertEqual(len(offline_notices(service)), 1, "the dropped session was reported")
            w.click(again, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")


if __name__ == "__main__":
    rig.main_unittest()
