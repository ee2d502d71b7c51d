#!/usr/bin/env python3
"""The session window under Wine: session_host.exe dials the substitute dial-up service, fills the
session context and shows the window; the stand-in of the service records what the window sends.
The tests use the real mouse and keyboard on the window, on Wine's notification area and on the
icon's menu. The host's state file shows what only the program knows (the icon's record, the
window's flags); the host's tick interval is shortened so that a minute of ticks passes quickly.
Screenshots go to <build>/screenshots/."""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
sys.path.insert(0, os.path.join(SOURCE, "substitutes", "service"))
import rig  # noqa: E402
import standin  # noqa: E402

for _name in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"):
    os.environ.pop(_name, None)

CAPTION = "Corvane"
NOTICE = "Corvo提示"  # the message window
NOTICE_TITLE, NOTICE_BODY, NOTICE_OK = 3002, 3001, 3102
LOGIN = "LoginStandIn"
SHOTS = os.path.join(rig.BUILD, "screenshots")
MENU_CLASS = "#32768"


def control_ids():
    with open(os.path.join(SOURCE, "session", "session_ids.h"), encoding="utf-8") as f:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"(k\w+) = (\d+),", f.read())}


ID = control_ids()


def winpath(path):
    return "Z:" + path.replace("/", "\\")


def form(body):
    """A form body as a dict (the values as sent)."""
    return dict(pair.split("=", 1) for pair in body.decode("gbk").split("&"))


class Host:
    """One run of session_host.exe with its own files."""

    def __init__(self, test, w, user="alice", reach="115", mode=0, tick_ms=200, scenario="", free_user="mowl",
                 session_id="S-77", server="10.8.0.1", running=""):
        self.w = w
        self.dir = tempfile.mkdtemp(prefix="session-", dir=w.logdir)
        self.state_path = os.path.join(self.dir, "state.json")
        self.pages_path = os.path.join(self.dir, "pages.txt")
        self.ras_log = os.path.join(self.dir, "ras.log")
        scenario_path = os.path.join(self.dir, "scenario.txt")
        with open(scenario_path, "w") as f:
            f.write("step_delay 50\n" + scenario)
        self.p = w.spawn([w.bin("session_host.exe"), "--user", user, "--reach", reach, "--mode", str(mode),
                          "--session-id", session_id, "--server", server, "--account-server", test.address,
                          "--web-site", "www.site.example", "--free-user", free_user, "--tick-ms", str(tick_ms), "--running", running or "none",
                          "--state", winpath(self.state_path), "--pages", winpath(self.pages_path)],
                         env={"CORVANE_RAS_SCENARIO": winpath(scenario_path), "CORVANE_RAS_LOG": winpath(self.ras_log)})

    def state(self):
        import json
        try:
            with open(self.state_path, encoding="utf-8") as f:
                return json.loads(f.read())
        except (OSError, ValueError):
            return None

    def wait_state(self, what, check, timeout=60):
        def probe():
            if self.p.poll() is not None:
                raise AssertionError(f"the host ended ({self.p.returncode}) waiting for {what}")
            s = self.state()
            return s if s and check(s) else None
        return rig.poll(probe, timeout, what)

    def wait_end(self, timeout=60):
        rig.poll(lambda: self.p.poll() is not None, timeout, "the program to end")
        return self.p.returncode

    def ras_calls(self, name):
        try:
            with open(self.ras_log, encoding="latin-1") as f:
                return [line for line in f if line.split("\t", 1)[0] == name]
        except OSError:
            return []

    def pages(self):
        try:
            with open(self.pages_path, encoding="utf-8") as f:
                return f.read().split()
        except OSError:
            return []


class SessionWindowBase(unittest.TestCase):
    """The stand-in, the Wine session and the helpers that the session window's tests share."""

    @classmethod
    def setUpClass(cls):
        os.makedirs(SHOTS, exist_ok=True)
        cls.address = rig.loopback_address(1)
        cls.service = standin.StandIn(cls.address, ports=[80])
        cls.service.start()
        try:
            cls.w = rig.WineSession().__enter__()
        except BaseException:
            cls.service.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.w.__exit__(None, None, None)
        cls.service.stop()

    def setUp(self):
        self.service.reset()
        self.service.set_reply("clientleftday.asp", body="120")
        self.hosts = []

    def tearDown(self):
        for h in self.hosts:
            if h.p.poll() is None:
                h.p.kill()
                h.p.wait()
        # No window of a previous test may answer for the next one.
        rig.poll(lambda: not any(x["caption"] in (CAPTION, LOGIN, NOTICE) for x in self.w.windows()), 30, "the windows to go")

    def host(self, **kw):
        h = Host(self, self.w, **kw)
        self.hosts.append(h)
        return h

    # -- helpers ---------------------------------------------------------------------------------
    def pages_sent(self):
        return [(r.page, form(r.body)) for r in self.service.requests]

    def text(self, name):
        return self.w.text(CAPTION, ID[name])

    def button_colour(self, name):
        """The colour near the left end of a picture button as the screen shows it."""
        shot = os.path.join(self.w.logdir, "button.png")
        self.w.screenshot(None, shot)
        bx, by, bw, bh = self.w.rect(CAPTION, ID[name])
        out = subprocess.run([rig.CONVERT, shot, "-format", f"%[pixel:p{{{bx + 8},{by + bh // 2}}}]", "info:"],
                             capture_output=True, check=True, timeout=60).stdout.decode()
        nums = [float(v) for v in re.findall(r"[\d.]+", out)[:3]]
        if "%" in out:
            nums = [v * 255 / 100 for v in nums]
        return tuple(int(round(v)) for v in nums)

    def tray(self):
        return self.w.tray()

    def click_icon(self, button=1):
        # Our icon is a blue disc; Wine may show other things in the area too.
        self.w.click_tray_icon(button, match=lambda r, g, b: b > r + 60 and b > 120)

    def menu(self):
        for x in self.w.windows():
            if x["cls"] == MENU_CLASS and x["visible"]:
                return x
        return None

    def menu_key(self, key):
        """Opens the icon's menu with a right click and picks an item by its access key."""
        self.click_icon(button=3)
        rig.poll(self.menu, 20, "the icon's menu")
        self.w.key(key)
        rig.poll(lambda: self.menu() is None, 20, "the menu to close")

    def restore(self, h):
        self.click_icon()
        return h.wait_state("the window back from the tray", lambda s: s["visible"] and not s["iconic"])

    def assert_end_reports(self, user, will, session_id="S-77"):
        sent = rig.poll(lambda: (lambda s: s if len(s) >= 3 else None)(self.pages_sent()), 30, "the reports")
        pages = [p for p, _ in sent]
        self.assertEqual(pages[0], "clientleftday.asp")
        tail = [(p, f) for p, f in sent if p in ("clientrequest.asp", "clientaccounting.asp") and f.get("type") != "online"]
        self.assertEqual([p for p, _ in tail], ["clientrequest.asp", "clientaccounting.asp"], "off-line notice first")
        self.assertEqual(tail[0][1], {"type": "offline", "username": user, "SessionID": session_id})
        report = tail[1][1]
        self.assertEqual(list(report), ["username", "StartDate", "KeepTime", "BytesSend", "BytesReceived", "MaxSpeed",
                                        "ServerIP", "intWill"])
        self.assertEqual(report["username"], user)
        self.assertRegex(report["StartDate"], r"^\d{4}-[1-9]\d?-[1-9]\d?n\d{1,2}:\d{1,2}:\d{1,2}$")
        self.assertEqual(report["ServerIP"], "10.8.0.1")
        self.assertEqual(report["intWill"], str(will))
        sent_bytes, received, top = int(report["BytesSend"]), int(report["BytesReceived"]), int(report["MaxSpeed"])
        self.assertGreater(received, sent_bytes, "the scenario receives four times what it sends")
        self.assertGreater(sent_bytes, 0)
        # The first tick counts everything since the dial; the largest tick can't exceed the whole.
        self.assertGreater(top, 0)
        self.assertLessEqual(top, sent_bytes + received)
        self.assertGreaterEqual(int(report["KeepTime"]), 0)
        for r in self.service.requests:
            self.assertEqual(r.port, 80)


class SessionWindow(SessionWindowBase):
    # -- the tests -------------------------------------------------------------------------------
    def test_load_texts_hide_to_tray_and_counting_labels(self):
        h = self.host(scenario="tx_rate 1500\nrx_rate 6000\n")
        self.w.wait_window(CAPTION, timeout=60, visible=False)
        s = h.wait_state("the window hidden in the tray", lambda s: not s["visible"] and s["iconic"])
        self.assertEqual(s["tip"], "Corvane已连接-alice(VIP)")
        self.assertEqual(s["nid_size"], 88)
        self.assertEqual(s["nid_hwnd"], s["hwnd"])
        self.assertEqual(self.text("kForm2Label10"), "alice(登陆时剩余120小时)")
        self.assertEqual(self.text("kForm2Label16"), "您是VIP用户")
        self.assertEqual(self.text("kForm2Label6"), "Corvo已连接上(公网模式)")
        self.assertEqual(self.text("kForm2Label19"), "详细信息∨")
        self.assertEqual(self.pages_sent()[0], ("clientleftday.asp", {"username": "alice"}))
        # The placeholder entry is deleted by the load.
        rig.poll(lambda: any('entry="qvlx"' in line for line in h.ras_calls("RasDeleteEntryA")), 20, "the entry's deletion")

        # The labels count: the received total grows in groups of three, the on-line time runs.
        first = rig.poll(lambda: (lambda t: t if t else None)(self.text("kForm2Label8")), 30, "a received total")
        later = rig.poll(lambda: (lambda t: t if t and int(t.replace(",", "")) > int(first.replace(",", "")) else None)(
            self.text("kForm2Label8")), 30, "the total to grow")
        self.assertRegex(later, r"^\d{1,3}(,\d{3})*$")
        rig.poll(lambda: re.fullmatch(r"0天0小时0分[1-9]\d*秒", self.text("kForm2Label5") or ""), 30, "the on-line time to run")
        self.assertRegex(self.w.text(CAPTION, ID["kForm2Image16"]), r"^\d+kbps$")
        # 1500 + 6000 bytes a second in ticks of a fifth of a second: level 1 of the ladder.
        self.assertEqual(h.wait_state("the rate's icon", lambda s: s["level"] == 1)["level"], 1)
        self.assertTrue(self.tray()["visible"])

        # Close from outside (the system's close) only hides; the session goes on.
        self.restore(h)
        self.w.driver("close", CAPTION)
        h.wait_state("hidden again", lambda s: not s["visible"])
        ticks = h.state()["ticks"]
        h.wait_state("more ticks", lambda s: s["ticks"] > ticks + 2)
        self.assertEqual(len(self.pages_sent()), 1, "nothing reported by a close that only hides")
        self.menu_key("d")
        self.assertEqual(h.wait_end(), 0)

    def test_online_notice_every_sixty_connected_ticks(self):
        cases = [("115", 2), ("218", 2), ("101", 0)]
        for reach, notices in cases:
            with self.subTest(reach=reach):
                self.service.clear()
                h = self.host(reach=reach, tick_ms=40, scenario="tx_rate 100\nrx_rate 100\n")
                # Ticks 59 and 119 send it; wait until 130 have run.
                h.wait_state("130 ticks", lambda s: s["ticks"] >= 130, timeout=120)
                online = [f for p, f in self.pages_sent() if p == "clientrequest.asp" and f.get("type") == "online"]
                self.assertEqual(len(online), notices)
                for f in online:
                    self.assertEqual(f, {"type": "online", "username": "alice", "ServerIP": "10.8.0.1"})
                h.p.kill()
                h.p.wait()
                rig.poll(lambda: not any(x["caption"] == CAPTION for x in self.w.windows()), 30, "the window to go")

    def test_free_account_sends_nothing_and_records_its_wait_stamp(self):
        h = self.host(user="mowl", mode=1, tick_ms=40)
        s = h.wait_state("130 ticks", lambda s: s["ticks"] >= 130, timeout=120)
        self.assertEqual(s["tip"], "Corvane已连接-免费帐号(有流量及时间限制)")
        self.assertEqual(self.text("kForm2Label10"), "Corvane免费帐号")
        self.assertEqual(self.text("kForm2Label16"), "本帐号有流量及时间限制")
        self.assertEqual(self.text("kForm2Label6"), "Corvo已连接上(内网模式)")
        self.assertEqual(self.pages_sent(), [], "no hours query, no notices for the free account")
        # The login window's start-up makes the client's key; here the test does.
        self.w.run(["reg", "add", r"HKLM\SOFTWARE\QVLX", "/f"], timeout=60)
        self.w.run(["reg", "delete", r"HKLM\SOFTWARE\QVLX", "/v", "interval", "/f"], timeout=60)
        self.menu_key("d")
        self.assertEqual(h.wait_end(), 0)
        self.assertEqual(self.pages_sent(), [], "no reports for the free account")
        self.assertTrue(h.ras_calls("RasHangUpA"), "the disconnect hangs up")
        r = self.w.run(["reg", "query", r"HKLM\SOFTWARE\QVLX", "/v", "interval"], timeout=60)
        self.assertRegex(r.stdout, r"interval\s+REG_DWORD\s+0x[0-9a-f]+")
        stamp = int(re.search(r"0x([0-9a-f]+)", r.stdout).group(1), 16)
        self.assertGreater(stamp, 24_000_000, "minutes since 1980")

    def test_drop_ends_the_session_with_reports_and_shows_the_login_window(self):
        # The drop comes 6 s after the dial, which leaves the load (with its first post through
        # WinINet) time to finish and the loop time for connected ticks.
        h = self.host(scenario="tx_rate 1500\nrx_rate 6000\ndrop_after 6\n")
        rig.poll(lambda: self.text("kForm2Label8"), 30, "a received total before the drop")
        h.wait_state("the login window", lambda s: s["login_shown"])
        self.w.wait_window(LOGIN, timeout=30)
        self.w.wait_gone(CAPTION, timeout=30)
        self.assert_end_reports("alice", 0)
        deletes = [line for line in h.ras_calls("RasDeleteEntryA") if 'entry="qvlx"' in line]
        self.assertEqual(len(deletes), 2, "deleted at the load and at the end")
        self.assertEqual(h.ras_calls("RasHangUpA"), [], "a drop does not hang up")
        rig.poll(lambda: not (self.tray() or {}).get("visible"), 30, "the icon to go from the notification area")
        self.assertIsNone(h.p.poll(), "the login window keeps the program")
        self.w.driver("close", LOGIN)
        self.assertEqual(h.wait_end(), 0)

    def test_free_account_drop_writes_the_stamp_and_shows_the_limit_notice(self):
        self.w.run(["reg", "add", r"HKLM\SOFTWARE\QVLX", "/f"], timeout=60)
        self.w.run(["reg", "delete", r"HKLM\SOFTWARE\QVLX", "/v", "interval", "/f"], timeout=60)
        h = self.host(user="mowl", scenario="tx_rate 1500\nrx_rate 6000\ndrop_after 6\n")
        rig.poll(lambda: self.text("kForm2Label8"), 30, "a received total before the drop")
        self.w.wait_window(NOTICE, timeout=60)
        self.assertTrue(h.state()["login_shown"], "the login window comes first")
        self.assertEqual(self.w.text(NOTICE, NOTICE_TITLE), "免费用户提示")
        self.assertEqual(self.w.text(NOTICE, NOTICE_BODY),
                         "您的免费帐号已经达到时间限制,或因下载等达到流量限制。3分钟后可重新登陆使用。"
                         "官方游戏的用户建议使用网游代理方式,全面加速网络环境,以获取最佳效果.")
        r = self.w.run(["reg", "query", r"HKLM\SOFTWARE\QVLX", "/v", "interval"], timeout=60)
        self.assertRegex(r.stdout, r"interval\s+REG_DWORD\s+0x[0-9a-f]+", "the stamp is written before the notice")
        self.w.click(NOTICE, NOTICE_OK)
        self.w.wait_gone(NOTICE)
        self.assertEqual(self.pages_sent(), [], "the free account reports nothing")
        self.assertIsNone(h.p.poll(), "the login window keeps the program")
        self.w.driver("close", LOGIN)
        self.assertEqual(h.wait_end(), 0)

    def test_web_server_conflict_hangs_up_and_ends_with_the_conflict_notice(self):
        cases = ["W3SVC", "Serv-U"]
        for running in cases:
            with self.subTest(running=running):
                self.service.clear()
                h = self.host(tick_ms=40, running=running, scenario="tx_rate 100\nrx_rate 400\n")
                self.w.wait_window(NOTICE, timeout=120)
                self.assertEqual(self.w.text(NOTICE, NOTICE_TITLE), "此版本与IIS或FTP服务冲突")
                self.assertEqual(self.w.text(NOTICE, NOTICE_BODY),
                                 "请在开始-运行里输入services.msc打开服务管理器，将World Wide Web和FTP服务停止。")
                self.assertEqual(len(h.ras_calls("RasHangUpA")), 1, "hung up by the minute's check")
                self.assertFalse(h.state()["login_shown"], "no login window after a conflict")
                self.assert_end_reports("alice", 0)
                self.w.click(NOTICE, NOTICE_OK)
                self.assertEqual(h.wait_end(), 0, "closing the notice ends the program")

    def test_disconnect_button_ends_the_program_with_the_reports(self):
        h = self.host(scenario="tx_rate 1500\nrx_rate 6000\n")
        h.wait_state("the window hidden in the tray", lambda s: not s["visible"])
        rig.poll(lambda: self.text("kForm2Label8"), 30, "a received total")
        self.restore(h)
        x, y, width, height = self.w.rect(CAPTION)
        self.assertEqual((width, height), (288, 225))
        self.assertEqual(self.w.rect(CAPTION, ID["kForm2Image2"]), (x + 52, y + 192, 73, 21))
        self.w.move_to(CAPTION, None, 140, 170)
        self.w.screenshot(CAPTION, os.path.join(SHOTS, "session_window_compact.png"))

        # The detailed view: taller, the buttons 158 pixels lower, the sent-bytes row shown.
        self.w.click(CAPTION, ID["kForm2Label19"])
        rig.poll(lambda: self.w.rect(CAPTION)[3] == 383, 20, "the detailed view")
        self.assertEqual(self.w.rect(CAPTION)[:2], (x, y), "the window keeps its top-left corner")
        self.assertEqual(self.w.rect(CAPTION, ID["kForm2Image2"]), (x + 52, y + 350, 73, 21))
        self.assertEqual(self.text("kForm2Label19"), "精简信息∧")
        self.assertEqual(self.w.driver("state", CAPTION, ID["kForm2Label2"]).split("\t")[0], "1", "the sent-bytes row shown")
        self.w.move_to(CAPTION, None, 140, 170)
        rig.poll(lambda: self.text("kForm2Label2"), 20, "a sent total")
        self.w.screenshot(CAPTION, os.path.join(SHOTS, "session_window_detailed.png"))
        # Hover: the disconnect button turns orange, and back to blue over the background.
        self.w.move_to(CAPTION, ID["kForm2Image2"])
        rig.poll(lambda: (lambda c: c[0] > c[2] + 60)(self.button_colour("kForm2Image2")), 20, "the hover picture")
        self.w.screenshot(CAPTION, os.path.join(SHOTS, "session_window_hover.png"))
        self.w.move_to(CAPTION, None, 140, 190)
        rig.poll(lambda: (lambda c: c[2] > c[0] + 60)(self.button_colour("kForm2Image2")), 20, "the normal picture")

        # A link opens its page (the host records it instead of starting a browser).
        self.w.click(CAPTION, ID["kForm2Label21"])
        rig.poll(lambda: h.pages() == ["http://www.site.example/register.asp"], 20, "the register page")

        self.w.click(CAPTION, ID["kForm2Image2"])
        self.assertEqual(h.wait_end(), 0)
        self.assert_end_reports("alice", 1)
        self.assertTrue(h.ras_calls("RasHangUpA"), "the disconnect hangs up")

    def test_tray_icon_menu_and_hide_button(self):
        h = self.host(scenario="tx_rate 20000\nrx_rate 60000\n")
        h.wait_state("the window hidden in the tray", lambda s: not s["visible"])
        self.click_icon(button=3)
        menu = rig.poll(self.menu, 20, "the icon's menu")
        self.w.screenshot(None, os.path.join(SHOTS, "session_tray_menu.png"))
        # A click elsewhere closes the menu and does nothing else.
        mx, my, mw, mh = menu["rect"]
        self.w.xdotool("mousemove", mx + mw + 200, my + mh + 100)
        self.w.xdotool("click", 1)
        rig.poll(lambda: self.menu() is None, 20, "the menu to close")
        self.assertFalse(h.state()["visible"])

        self.menu_key("v")  # "查看状态(&V)"
        h.wait_state("the window shown", lambda s: s["visible"] and not s["iconic"])
        self.w.click(CAPTION, ID["kForm2Image5"])  # the hide button
        h.wait_state("hidden by the hide button", lambda s: not s["visible"])
        self.restore(h)
        self.menu_key("c")  # "关闭窗口(&C)"
        h.wait_state("hidden by the menu", lambda s: not s["visible"])
        self.menu_key("r")  # "帐号注册(&R)"
        self.menu_key("m")  # "帐号管理(&M)"
        self.menu_key("h")  # "官方网站(&H)"
        rig.poll(lambda: h.pages() == ["http://www.site.example/register.asp", f"http://{self.address}/login.asp",
                                       "http://www.site.example"], 20, "the three pages")
        self.assertIsNone(h.p.poll())
        self.assertEqual(len(self.pages_sent()), 1, "only the hours query so far")
        # 80000 bytes a second in ticks of a fifth: 16000 a tick, level 4.
        h.wait_state("the rate's icon", lambda s: s["level"] == 4)
        shot = os.path.join(SHOTS, "session_tray.png")
        tray = self.tray()
        self.w.screenshot(tray["hwnd"], shot)
        self.menu_key("d")
        self.assertEqual(h.wait_end(), 0)
        self.assert_end_reports("alice", 1)

    def test_windows_session_end_reports_without_hanging_up(self):
        h = self.host(scenario="tx_rate 1500\nrx_rate 6000\n")
        h.wait_state("the window hidden in the tray", lambda s: not s["visible"] and s["ticks"] > 3)
        self.w.run(["wineboot", "--end-session"], timeout=120)
        self.assertEqual(h.wait_end(), 0)
        self.assert_end_reports("alice", 0)
        self.assertEqual(h.ras_calls("RasHangUpA"), [], "the end of Windows does not hang up")


if __name__ == "__main__":
    rig.main_unittest()
