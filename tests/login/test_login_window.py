#!/usr/bin/env python3
"""The real program's login window under Wine: the start-up with the version query and its reach
codes, the server list in the four lists, the first-run settings, the connect command with a dial
error, the cancel, and the connect through the routes to the session window with the remembered
user and protected password.

The service is the stand-in (substitutes/service) on a loopback address of this run, the dial-up
service the substitute rasapi32.dll with a scenario. The program runs from a folder of its own
with its own corvane.ini. The connect that reaches the routes runs in a network namespace of this
test's own, with a veth interface carrying the tunnel address, so that no route of the machine is
touched. Screenshots go to <build>/screenshots/.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE",
                        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
sys.path.insert(0, os.path.join(SOURCE, "substitutes", "service"))
import rig  # noqa: E402
import standin  # noqa: E402
import login_rig  # noqa: E402

from login_rig import (  # noqa: E402
    SHOTS, FORM1, FREE_USER, FREE_PASSWORD, PREFIX, TUNNEL_IP, ID, SESSION_LABEL,
    list_text_id, hexed, Client, reset_settings, settings, notice, dismiss_notice, state_line, lists_filled, enabled)


class LoginWindow(unittest.TestCase):
    def setUp(self):
        os.makedirs(SHOTS, exist_ok=True)
        self.address = rig.loopback_address(3)
        self.client = Client(self.address)
        self.addCleanup(self.client.close)

    def test_first_run_fills_the_lists_stores_the_settings_and_exit_ends(self):
        # One carrier's servers answer the echo, the other's never do (an address that nobody
        # holds, beyond the namespace's own interface): the answering carrier is the faster one.
        cases = [
            # server-list reply, first-run title, stored "userline", ticked option
            ("list:127.0.0.11,127.0.0.12| 联通一号 ,联通二号#192.0.2.21|电信一号",
             "系统首次探测您是网通线路,将对电信访问加速", 0, "kForm1Option3"),
            ("list:192.0.2.11,192.0.2.12| 联通一号 ,联通二号#127.0.0.21|电信一号",
             "系统首次探测您是电信线路,将对网通访问加速", 1, "kForm1Option4"),
        ]
        for reply, expected_title, expected_userline, option in cases:
            with self.subTest(userline=expected_userline):
                self.first_run(reply, expected_title, expected_userline, option)

    def first_run(self, reply, expected_title, expected_userline, option):
        service = login_rig.NamespaceService(self, {"serverlistnew.asp": {"body": reply}})
        client = Client(service.address)
        self.addCleanup(client.close)
        with rig.WineSession(netns=service.ns) as w:
            reset_settings(w)
            p = client.start(w)
            w.wait_window(FORM1, timeout=60)
            title = rig.poll(lambda: notice(w) and w.text(notice(w), ID["kForm3Label2"]), 90, "the first-run notice")
            self.assertEqual(title, expected_title)
            # The guess is stored once the notice is closed.
            self.assertNotIn("userline", settings(w))
            dismiss_notice(w, title)
            rig.poll(lambda: lists_filled(w), 30, "the lists to be filled")

            # Each list shows its last entry, the automatic one; the user box the free account.
            self.assertEqual(w.text(FORM1, list_text_id(1)), "已自动选择 为电信加速")
            self.assertEqual(w.text(FORM1, list_text_id(2)), "已自动选择 为网通加速")
            self.assertEqual(w.text(FORM1, list_text_id(3)), "已自动选择 为网游加速")
            self.assertEqual(w.text(FORM1, list_text_id(4)), "已自动选择 为全网加速")
            self.assertEqual(w.text(FORM1, ID["kForm1TxtUname"]), FREE_USER)
            self.assertEqual(state_line(w), "手工选择线路请点下方右侧列表∨")
            self.assertEqual(w.text(FORM1, ID["kForm1Label6"]), "精简界面∧")
            # The servers of the other carrier never answer, and are graded so.
            dead = login_rig.list_items(w, 2 if expected_userline == 0 else 1)[:-1]
            self.assertTrue(dead and all(item.endswith("(9999ms)差") for item in dead), dead)

            # The guessed line is stored, its option ticked and only its list enabled.
            values = settings(w)
            self.assertEqual(int(values["userline"][1], 0), expected_userline)
            self.assertTrue(login_rig.checked(w, ID[option]), option)
            for n in range(1, 5):
                self.assertEqual(enabled(w, list_text_id(n)), n == expected_userline + 1, f"XPCombo{n}")
            # The first-run values.
            self.assertEqual(values["ulogname"], ("REG_SZ", ""))
            self.assertEqual(values["upwd"][0], "REG_BINARY")
            self.assertEqual({k: int(values[k][1], 0) for k in ("advance", "mode", "rempwd", "redial")},
                             {"advance": 1, "mode": 1, "rempwd": 1, "redial": 0})
            # Version query and list both from the account server's port 443.
            self.assertEqual([(r.port, r.page) for r, _ in service.requests()][:2],
                             [(443, "clientversion.asp"), (443, "serverlistnew.asp")])

            win = w.driver("find", FORM1).strip()
            shot = w.screenshot(win, os.path.join(SHOTS, "login_window.png"))
            self.assertGreater(w.colours(shot), 50, "the login window looks blank")

            # The view toggle: compact, then detailed again, with "advance" following.
            _, _, width, height = w.rect(win)
            self.assertEqual((width, height), (288, 383))
            w.click(win, ID["kForm1Label6"])
            rig.poll(lambda: w.rect(win)[3] == 225, 30, "the compact view")
            self.assertEqual(w.text(win, ID["kForm1Label6"]), "详细界面∨")
            self.assertEqual(int(settings(w)["advance"][1], 0), 0)
            w.screenshot(win, os.path.join(SHOTS, "login_window_compact.png"))
            w.click(win, ID["kForm1Label6"])
            rig.poll(lambda: w.rect(win)[3] == 383, 30, "the detailed view")
            self.assertEqual(int(settings(w)["advance"][1], 0), 1)

            # The exit button ends the program.
            w.click(win, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")
            self.assertEqual(p.returncode, 0)

    def test_backup_server_only_gives_reach_218_and_its_list(self):
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("clientversion.asp", port=443, body="0")
            s.set_reply("clientversion.asp", port=99, body="20121001")
            s.set_reply("serverlistnew.asp", port=99, body="127.0.0.31|备用联通#127.0.0.41|备用电信")
            reset_settings(w, userline=1)
            p = self.client.start(w)
            w.wait_window(FORM1, timeout=60)
            dismiss_notice(w, "访问主服务器失败,尝试下载单独版本")
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            # The stored line ticks "我是电信": its list alone is enabled.
            self.assertTrue(enabled(w, list_text_id(2)))
            self.assertFalse(enabled(w, list_text_id(1)))
            self.assertEqual([(r.port, r.page) for r in s.requests][:3],
                             [(443, "clientversion.asp"), (99, "clientversion.asp"), (99, "serverlistnew.asp")])
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_expired_client_tells_and_ends(self):
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("clientversion.asp", body="20121002")
            reset_settings(w)
            p = self.client.start(w)
            dismiss_notice(w, "Corvo客户端过期")
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")
            self.assertEqual(p.returncode, 0)
            self.assertNotIn("serverlistnew.asp", [r.page for r in s.requests])

    def test_line_options_tell_enable_their_list_and_refuse_the_free_account(self):
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body="list:127.0.0.11|联通一号#127.0.0.21|电信一号")
            reset_settings(w, userline=0)
            p = self.client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            cases = [
                # option clicked, user name, notice title, enabled list afterwards, stored userline,
                # ticked line option afterwards
                ("kForm1Option4", FREE_USER, "您自身的是电信线路，将对联通（网通）访问提速", 2, 1, "kForm1Option4"),
                ("kForm1Option6", FREE_USER, "网游代理", 3, 2, "kForm1Option6"),
                # The free account is refused the whole network: the enabled list stays, and the
                # option of the line the detection found (not of the stored one) is ticked.
                ("kForm1Option5", FREE_USER, "全网代理功能仅限会员使用", 3, 2, "kForm1Option3"),
                ("kForm1Option3", FREE_USER, "您自身的是联通（网通）线路，将对电信访问提速", 1, 0, "kForm1Option3"),
                # A paying account gets it; the stored line is not changed.
                ("kForm1Option5", "alice", "注意：您选择的是全网加速,带宽会受限制", 4, 0, "kForm1Option5"),
                ("kForm1Option2", "alice", "模式一某些环境下无法连接或登陆较慢,需切换到模式二", 4, 0, "kForm1Option5"),
            ]
            for option, user, title, list_no, userline, ticked in cases:
                if w.text(win, ID["kForm1TxtUname"]) != user:
                    login_rig.type_into(w, win, "kForm1TxtUname", user)
                    rig.poll(lambda: w.text(win, ID["kForm1TxtUname"]) == user, 30, "the typed name")
                w.click(win, ID[option])
                dismiss_notice(w, title)
                rig.poll(lambda: all(enabled(w, list_text_id(n)) == (n == list_no) for n in range(1, 5)), 30,
                         f"{option}: XPCombo{list_no} alone enabled")
                self.assertEqual(int(settings(w)["userline"][1], 0), userline, option)
                line_options = ("kForm1Option3", "kForm1Option4", "kForm1Option6", "kForm1Option5")
                self.assertEqual([o for o in line_options if login_rig.checked(w, ID[o])], [ticked], option)
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_second_copy_tells_and_ends_while_the_first_goes_on(self):
        with standin.StandIn(self.address), rig.WineSession() as w:
            reset_settings(w, userline=0)
            first = self.client.start(w)
            w.wait_window(FORM1, timeout=60)
            second = self.client.start(w)
            dismiss_notice(w, "Corvo客户端已经运行")
            rig.poll(lambda: second.poll() is not None, 30, "the second copy to end")
            self.assertIsNone(first.poll())
            self.assertEqual(len([x for x in w.windows() if x["caption"] == FORM1 and x["visible"]]), 1)
            w.driver("close", FORM1)
            rig.poll(lambda: first.poll() is not None, 30, "the first copy to end")

    def test_dial_error_shows_its_text_and_the_connect_stores_the_boxes(self):
        self.client = Client(self.address, "step_delay 100\nstate 0\nstate 1\nstate 2 error 691\n")
        self.addCleanup(self.client.close)
        error_text = "账号或密码错误.请点下方的“账户管理”察看是否过期.意外断网需等一分钟后连接"
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body="list:127.0.0.11|联通一号#127.0.0.21|电信一号")
            reset_settings(w, userline=0, rempwd=0)
            p = self.client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            # user typed, "自动重连" ticked, expected user and password of the dial, stored "redial"
            cases = [
                ("alice", True, "alice", PREFIX + "pw1", 1),
                # The free account's name unticks "自动重连" as it is typed.
                (FREE_USER, False, FREE_USER, PREFIX + "pw1", 0),
            ]
            for user, tick, dial_user, dial_password, redial in cases:
                login_rig.type_into(w, win, "kForm1TxtUname", user)
                login_rig.type_into(w, win, "kForm1TxtUpwd", "pw1")
                rig.poll(lambda: w.text(win, ID["kForm1TxtUname"]) == user, 30, "the typed name")
                if tick:
                    w.click(win, ID["kForm1Check2"])
                dials = self.client.log().count("RasDialA")
                w.click(win, ID["kForm1Image1"])
                rig.poll(lambda: self.client.log().count("RasDialA") > dials, 30, "the dial")
                # The error reaches the notifier, which deletes the entry; then the state line shows
                # its text, without a seconds count once the dial has ended.
                rig.poll(lambda: "RasDeleteEntryA" in self.client.log().rsplit("RasDialA", 1)[1], 30,
                         "the failed dial to delete the entry")
                rig.poll(lambda: state_line(w) == error_text, 60, "the error text in the state line")
                log = self.client.log()
                dial = [l for l in log.splitlines() if l.startswith("RasDialA")][-1]
                self.assertIn(hexed(dial_user), dial, user)
                self.assertIn(hexed(dial_password), dial, user)
                # A first run shows mode one ("mode" is created as 1 while mode one stays ticked).
                values = settings(w)
                self.assertEqual({k: int(values[k][1], 0) for k in ("mode", "rempwd", "redial")},
                                 {"mode": 0, "rempwd": 0, "redial": redial}, user)
                # Back to the normal picture before the next dial.
                w.move_to(win, None, 8, 200)
            w.screenshot(win, os.path.join(SHOTS, "login_window_dial_error.png"))
            w.click(win, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_enter_while_dialing_cancels_the_dial(self):
        self.client = Client(self.address, "state 0 delay 100\nstate 1 delay 100\nstate 2 delay 60000\n")
        self.addCleanup(self.client.close)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            reset_settings(w, userline=0)
            p = self.client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: "秒)" in state_line(w), 30, "the seconds count while dialing")
            self.assertFalse(enabled(w, ID["kForm1Image11"]), "the probe button is disabled while dialing")
            self.assertNotIn("RasHangUpA", self.client.log())
            w.key("Return")
            rig.poll(lambda: "RasHangUpA" in self.client.log(), 30, "the hang-up")
            rig.poll(lambda: enabled(w, ID["kForm1Image11"]), 30, "the probe button back")
            self.assertIsNone(p.poll())
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")


class ConnectThroughRoutes(unittest.TestCase):
    """Inside a namespace of the test's own: the stand-in, the probes and the routes stay there."""

    def namespace_with_service(self, scenario):
        """A namespace whose veth interface carries the tunnel address, the stand-in inside it, and
        the client with `scenario`; gives (namespace, client)."""
        try:
            ns = rig.Netns()
        except (subprocess.CalledProcessError, OSError) as exc:
            self.skipTest(f"no network namespace can be made here ({exc})")
        self.addCleanup(ns.close)
        peer = rig.Netns(ns.name.replace("cvn", "cvp", 1))
        self.addCleanup(peer.close)
        tun = ns.veth(TUNNEL_IP + "/16", name="tun0", outside_netns=peer)
        ns.ip("route", "replace", "default", "dev", tun)

        address = "127.0.0.5"
        client = Client(address, scenario)
        self.addCleanup(client.close)
        records = tempfile.mkdtemp(prefix="corvane-records-")
        self.addCleanup(shutil.rmtree, records, True)
        script = os.path.join(records, "script.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump({"pages": {"clientversion.asp": {"body": "20121001"},
                                 "serverlistnew.asp": {"body": "list:127.0.0.11|联通一号#127.0.0.21|电信一号"},
                                 "clientleftday.asp": {"body": "120"}, "clientrequest.asp": {"body": "ok"},
                                 "clientaccounting.asp": {"body": "ok"}}}, f, ensure_ascii=False)
        service = subprocess.Popen(ns.exec_prefix() + [sys.executable, os.path.join(SOURCE, "substitutes", "service",
                                                                                      "standin.py"),
                                                        "--address", address, "--ports", "80,443,99", "--script",
                                                        script, "--record", os.path.join(records, "req"),
                                                        "--parent-pid", str(os.getpid())],
                                   stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (service.terminate(), service.wait(10), service.stdout.close()))
        self.assertTrue(service.stdout.readline().startswith("ready"))
        return ns, client

    def log_in(self, w, win, user, password, remember=False, redial=False):
        login_rig.log_in(w, win, user, password, remember, redial)

    def test_connect_installs_routes_hands_over_and_remembers_the_user(self):
        ns, client = self.namespace_with_service(f"step_delay 100\ntunnel_ip {TUNNEL_IP}\n")
        with rig.WineSession(netns=ns) as w:
            reset_settings(w, userline=0)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            # A paying account; the password remembered.
            self.log_in(w, win, "alice", "pw123", remember=True)
            w.click(win, ID["kForm1Image1"])

            # The login window goes; the session window carries on.
            rig.poll(lambda: not any(x["hwnd"] == win for x in w.windows()), 120, "the login window to close")
            self.assertIsNone(p.poll(), "the program goes on with the session window")
            self.assertIsNone(notice(w), "no notice: the routes went in")
            session = [x for x in w.windows() if x["caption"] == FORM1 and x["cls"] == "CorvaneWindow"]
            self.assertEqual(len(session), 1)
            self.assertIn(SESSION_LABEL, [c["id"] for c in w.children(session[0]["hwnd"])])
            log = client.log()
            dial = next(l for l in log.splitlines() if l.startswith("RasDialA"))
            self.assertIn(hexed("alice"), dial)
            self.assertIn(hexed(PREFIX + "pw123"), dial)
            # The placeholder entry was written after the connection came up.
            self.assertIn(hexed("127.0.0.1"), log.split("RasDialA", 1)[1])
            values = settings(w)
            self.assertEqual(values["ulogname"], ("REG_SZ", "alice"))
            self.assertEqual(values["upwd"][0], "REG_BINARY")
            self.assertNotIn("pw123".encode().hex(), values["upwd"][1].lower())
            self.assertNotEqual(values["upwd"][1], "")


    def test_a_drop_shows_the_login_window_again_and_it_redials_the_same_server(self):
        ns, client = self.namespace_with_service(f"step_delay 100\ntunnel_ip {TUNNEL_IP}\ndrop_after 2\n")
        with rig.WineSession(netns=ns) as w:
            reset_settings(w, userline=0)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            self.log_in(w, win, "bob", "pw456", redial=True)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: not any(x["hwnd"] == win for x in w.windows()), 120, "the hand-over")
            # The drop: a new login window, whose load redials at once.
            rig.poll(lambda: client.log().count("RasDialA") >= 2, 120, "the redial")
            self.assertIsNone(p.poll())
            entries = [l for l in client.log().splitlines() if l.startswith("RasSetEntryPropertiesA")]
            # Every dial wrote its entry for the server of the first one (no line option is
            # ticked in the new window, so the previous choice stands).
            dialled = [l for l in entries if hexed("127.0.0.1") + "00" not in l]
            self.assertGreaterEqual(len(dialled), 2)
            self.assertTrue(all(hexed("127.0.0.11") in l for l in dialled), dialled)
            # "记住密码" was not ticked, so "upwd" is empty: the redial still dials the paying
            # account with its own password, never the free account's.
            self.assertEqual(settings(w)["upwd"], ("REG_BINARY", ""))
            dials = [l for l in client.log().splitlines() if l.startswith("RasDialA")]
            for dial in dials[:2]:
                self.assertIn(hexed("bob") + "00", dial)
                self.assertIn(hexed(PREFIX + "pw456") + "00", dial)
                self.assertNotIn(hexed(PREFIX + FREE_PASSWORD), dial)


if __name__ == "__main__":
    rig.main_unittest()
