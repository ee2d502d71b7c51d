#!/usr/bin/env python3
"""The real program's login window under Wine, driven by real keys and clicks: a double-click is one
click, the keyboard of a dialog box (Tab order, arrows within the options, Enter as 连接), input
posted to the window while a notice has it disabled, and the single-copy check beside a foreign
window that bears the client's title.

The service is the stand-in, the dial-up service the substitute with a scenario (see
test_login_window.py, whose helpers this file shares). Screenshots go to <build>/screenshots/.
"""
import datetime
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_rig import (FORM1, FREE_USER, ID, PREFIX, SHOTS, Client, dismiss_notice, enabled,  # noqa: E402
                       hexed, list_items, list_text_id, lists_filled, notice, reset_settings, rig, settings,
                       state_line, type_into, wait_notice)
import standin  # noqa: E402

WM_APP = 0x8000
MSG_OPTION_MOUSE_UP = WM_APP + 11  # login/login_controls_win.h
MSG_ENTER_KEY = WM_APP + 12
MSG_REDIAL_NOW = WM_APP + 13
WM_NULL = 0
SW_MINIMIZE = 6
# A dial that stays in its last state long enough for the test.
LONG_DIAL = "state 0 delay 100\nstate 1 delay 100\nstate 2 delay 60000\n"
FAILING_DIAL = "step_delay 100\nstate 0\nstate 1\nstate 2 error 691\n"
SERVER_LIST = "list:127.0.0.11|联通一号#127.0.0.21|电信一号"
TWO_UNICOM = "list:127.0.0.11,127.0.0.12|联通一号,联通二号#127.0.0.21|电信一号"
LB_GETITEMHEIGHT = 0x01A1
FREE_WAIT_TITLE = "无法建立连接"


def focused(w):
    """Control id of the login window's focused control (0: none)."""
    return int(w.driver("focus", FORM1) or "0")


def checked(w, control):
    return w.driver("checked", FORM1, ID[control]) == "1"


def dropped_list(w):
    """The open drop-down list (a top-level window of the class ComboLBox), or None."""
    return next((x for x in w.windows() if x["cls"].lower() == "combolbox" and x["visible"]), None)


def open_list(w, win, n):
    """Opens XPCombo n by its button; gives the open list (a windows() record) and its row height."""
    w.click(win, ID[f"kForm1XPCombo{n}"] * 10 + 2)
    opened = rig.poll(lambda: dropped_list(w), 30, f"the list of XPCombo{n} to open")
    return opened, int(w.driver("send", opened["hwnd"], LB_GETITEMHEIGHT, 0, 0))


def dial_seconds(w):
    m = re.search(r"\((\d+)秒\)$", state_line(w))
    return int(m.group(1)) if m else None


def after_ticks(w, ticks=2):
    """Waits until the dial watch has ticked `ticks` more times: its timer runs only once the input
    and the posted messages before it have been handled."""
    start = rig.poll(lambda: dial_seconds(w), 30, "the seconds count")
    rig.poll(lambda: (dial_seconds(w) or 0) >= start + ticks, 30, f"{ticks} more ticks")


class LoginKeyboard(unittest.TestCase):
    def setUp(self):
        os.makedirs(SHOTS, exist_ok=True)
        self.address = rig.loopback_address(4)

    def client(self, scenario):
        c = Client(self.address, scenario)
        self.addCleanup(c.close)
        return c

    def start(self, w, client, **stored):
        reset_settings(w, **stored)
        p = client.start(w)
        win = w.wait_window(FORM1, timeout=60)
        rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
        return p, win

    def test_double_click_is_one_click(self):
        client = self.client(LONG_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=SERVER_LIST)
            p, win = self.start(w, client, userline=0)
            # A real double-click on 连接: one dial, not a dial cancelled by the second click.
            w.move_to(win, ID["kForm1Image1"])
            w.xdotool("click", "--repeat", 2, "--delay", 60, 1)
            after_ticks(w)
            log = client.log()
            self.assertEqual(log.count("RasDialA"), 1, log)
            self.assertNotIn("RasHangUpA", log)
            # The view toggle flips once.
            w.move_to(win, ID["kForm1Label6"])
            w.xdotool("click", "--repeat", 2, "--delay", 60, 1)
            after_ticks(w)
            self.assertEqual(w.rect(win)[3], 225)
            self.assertEqual(int(settings(w)["advance"][1], 0), 0)
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_tab_order_and_enter_dials_the_typed_account(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=SERVER_LIST)
            p, win = self.start(w, client, userline=0)
            # No name stored: the focus starts in the user name box, its text selected.
            rig.poll(lambda: focused(w) == ID["kForm1TxtUname"], 30, "the focus in the user box")
            w.screenshot(win, os.path.join(SHOTS, "login_window_focus.png"))
            # Tab in the window's visual order: the ticked option of each group, the enabled list,
            # then round again; Shift+Tab goes back the same way.
            order = ["kForm1Check2", "kForm1TxtUpwd", "kForm1Check1", "kForm1Option2", "kForm1Option3"]
            ids = [ID[name] for name in order] + [list_text_id(1), ID["kForm1TxtUname"]]
            for expected in ids:
                w.key("Tab")
                rig.poll(lambda: focused(w) == expected, 30, f"Tab to {expected}")
            for expected in reversed(ids[:-1]):
                w.key("shift+Tab")
                rig.poll(lambda: focused(w) == expected, 30, f"Shift+Tab to {expected}")
            w.key("shift+Tab")
            rig.poll(lambda: focused(w) == ID["kForm1TxtUname"], 30, "Shift+Tab back to the user box")

            # Type a name, Tab, type a password, Enter: the dial starts with them.
            w.type("alice")
            w.key("Tab")
            rig.poll(lambda: focused(w) == ID["kForm1Check2"], 30, "Tab to 自动重连")
            w.key("Tab")
            rig.poll(lambda: focused(w) == ID["kForm1TxtUpwd"], 30, "Tab to the password box")
            w.type("pw9")
            rig.poll(lambda: w.text(win, ID["kForm1TxtUname"]) == "alice", 30, "the typed name")
            w.key("Return")
            rig.poll(lambda: "RasDialA" in client.log(), 30, "the dial")
            dial = next(l for l in client.log().splitlines() if l.startswith("RasDialA"))
            self.assertIn(hexed("alice"), dial)
            self.assertIn(hexed(PREFIX + "pw9"), dial)

            # Enter in a list's text area connects too.
            rig.poll(lambda: "秒)" not in state_line(w) and "RasDeleteEntryA" in client.log(), 60, "the dial to fail")
            w.click(win, list_text_id(1))
            rig.poll(lambda: focused(w) == list_text_id(1), 30, "the focus in the list")
            w.key("Return")
            rig.poll(lambda: client.log().count("RasDialA") == 2, 30, "the second dial")
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_focus_starts_in_the_password_box_when_a_name_is_stored(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=SERVER_LIST)
            w.run(["reg", "add", r"HKLM\SOFTWARE\QVLX", "/v", "ulogname", "/t", "REG_SZ", "/d", "carol", "/f"])
            p = client.start(w)
            w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            rig.poll(lambda: focused(w) == ID["kForm1TxtUpwd"], 30, "the focus in the password box")
            w.type("pw7")
            w.key("Return")
            rig.poll(lambda: "RasDialA" in client.log(), 30, "the dial")
            dial = next(l for l in client.log().splitlines() if l.startswith("RasDialA"))
            self.assertIn(hexed("carol"), dial)
            self.assertIn(hexed(PREFIX + "pw7"), dial)
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_arrow_keys_tick_the_next_option_without_a_notice(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=SERVER_LIST)
            p, win = self.start(w, client, userline=0)
            rig.poll(lambda: focused(w) == ID["kForm1TxtUname"], 30, "the focus in the user box")
            for _ in range(5):
                w.key("Tab")
            rig.poll(lambda: focused(w) == ID["kForm1Option3"], 30, "the ticked line option")
            w.key("Right")
            rig.poll(lambda: checked(w, "kForm1Option4"), 30, "我是电信 ticked")
            self.assertEqual(focused(w), ID["kForm1Option4"])
            self.assertFalse(checked(w, "kForm1Option3"))
            w.screenshot(win, os.path.join(SHOTS, "login_window_arrow_option.png"))
            # Tab on to the list: handled only after anything the arrow key caused.
            w.key("Tab")
            rig.poll(lambda: focused(w) == list_text_id(1), 30, "Tab to the enabled list")
            self.assertIsNone(notice(w), "an option ticked by the keyboard shows no notice")
            for n in range(1, 5):
                self.assertEqual(enabled(w, list_text_id(n)), n == 1, f"XPCombo{n}")
            self.assertEqual(int(settings(w)["userline"][1], 0), 0)
            # Within the mode group too.
            for _ in range(2):
                w.key("shift+Tab")
            rig.poll(lambda: focused(w) == ID["kForm1Option2"], 30, "the ticked mode option")
            w.key("Right")
            rig.poll(lambda: checked(w, "kForm1Option1"), 30, "模式二 ticked")
            w.key("Tab")
            rig.poll(lambda: focused(w) == ID["kForm1Option4"], 30, "Tab to the line options")
            self.assertIsNone(notice(w))
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_keys_in_an_open_list_choose_and_only_a_closed_list_dials(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=TWO_UNICOM)
            p, win = self.start(w, client, userline=0)
            rig.poll(lambda: focused(w) == ID["kForm1TxtUname"], 30, "the focus in the user box")
            items = list_items(w, 1)
            self.assertEqual(len(items), 3, items)  # 联通一号, 联通二号, the automatic entry
            area = list_text_id(1)

            # The pointer on 联通二号, Return: the list takes it and closes.
            opened, row = open_list(w, win, 1)
            lx, ly, lw, _ = opened["rect"]
            w.xdotool("mousemove", lx + lw // 2, ly + row + row // 2 + 1)
            w.key("Return")
            rig.poll(lambda: w.text(win, area) == items[1], 30, "the entry under the pointer")
            rig.poll(lambda: dropped_list(w) is None, 30, "the list to close")
            self.assertEqual(focused(w), area, "the focus in the list's text area")

            # Escape closes it and keeps the choice, though the highlight was moved.
            open_list(w, win, 1)
            w.key("Up")
            w.key("Escape")
            rig.poll(lambda: dropped_list(w) is None, 30, "Escape to close the list")
            self.assertEqual(w.text(win, area), items[1])

            # Up and Down move the highlight, Return takes it.
            open_list(w, win, 1)
            w.key("Up", "Down", "Up")
            w.key("Return")
            rig.poll(lambda: w.text(win, area) == items[0], 30, "the highlighted entry")
            rig.poll(lambda: dropped_list(w) is None, 30, "the list to close")
            self.assertNotIn("RasDialA", client.log(), "no key in an open list dials")
            self.assertNotIn("RasSetEntryPropertiesA", client.log())

            # With the list closed, Return connects to the chosen server.
            w.key("Return")
            rig.poll(lambda: "RasDialA" in client.log(), 30, "the dial")
            self.assertIn(hexed("127.0.0.11") + "00", client.calls("RasSetEntryPropertiesA")[0])
            self.assertEqual(client.log().count("RasDialA"), 1)
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_a_mouse_choice_leaves_the_focus_in_the_list(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=TWO_UNICOM)
            p, win = self.start(w, client, userline=0)
            items = list_items(w, 1)
            area = list_text_id(1)
            opened, row = open_list(w, win, 1)
            lx, ly, lw, _ = opened["rect"]
            w.xdotool("mousemove", lx + lw // 2, ly + row // 2 + 1)
            w.xdotool("click", 1)
            rig.poll(lambda: w.text(win, area) == items[0], 30, "the clicked entry")
            rig.poll(lambda: focused(w) == area, 30, "the focus in the list's text area")
            # The keys change what the user sees, and Shift+Tab goes back from the list.
            w.key("Down")
            rig.poll(lambda: w.text(win, area) == items[1], 30, "Down to step the choice")
            w.key("shift+Tab")
            rig.poll(lambda: focused(w) == ID["kForm1Option3"], 30, "Shift+Tab to the ticked line option")
            self.assertEqual(w.text(win, area), items[1])
            self.assertNotIn("RasDialA", client.log())
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_a_notice_closes_an_open_list_first(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=TWO_UNICOM)
            # The free account connected a moment ago: a connect now is refused with a notice. (The
            # stamp a few minutes ahead, within what the clock may lag, keeps it so for the test.)
            since = datetime.datetime.now() - datetime.datetime(1980, 1, 1, 0, 0, 1)
            p, win = self.start(w, client, userline=0, interval=int(since.total_seconds()) // 60 + 4)
            type_into(w, win, "kForm1TxtUname", FREE_USER)
            rig.poll(lambda: w.text(win, ID["kForm1TxtUname"]) == FREE_USER, 30, "the free account typed")
            area = list_text_id(1)
            chosen = w.text(win, area)
            open_list(w, win, 1)
            # Enter as it reaches the window when a key was already on its way.
            w.driver("post", FORM1, MSG_ENTER_KEY, 0, 0)
            wait_notice(w, FREE_WAIT_TITLE)
            self.assertIsNone(dropped_list(w), "the list closes before the notice")
            w.screenshot(None, os.path.join(SHOTS, "login_notice_over_list.png"))
            dismiss_notice(w, FREE_WAIT_TITLE)
            self.assertIsNone(dropped_list(w))
            self.assertEqual(w.text(win, area), chosen, "the choice stays")
            # The list opens and closes as before: by its button, and by a click outside it.
            open_list(w, win, 1)
            w.click(win, ID["kForm1XPCombo1"] * 10 + 2)
            rig.poll(lambda: dropped_list(w) is None, 30, "the button to close the list")
            open_list(w, win, 1)
            w.click(win, ID["kForm1TxtUpwd"])
            rig.poll(lambda: dropped_list(w) is None, 30, "a click outside to close the list")
            self.assertNotIn("RasDialA", client.log())
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_posted_input_is_dropped_while_a_notice_is_open(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=SERVER_LIST)
            p, win = self.start(w, client, userline=0)
            w.click(win, ID["kForm1Option2"])
            rig.poll(lambda: notice(w), 30, "the notice of 模式一")
            # Enter and an option's release, posted while the notice has the window disabled (as a
            # key or a second click queued behind the click that opened it would be).
            w.driver("post", FORM1, MSG_ENTER_KEY, 0, 0)
            w.driver("post", FORM1, MSG_OPTION_MOUSE_UP, ID["kForm1Option4"], 0)
            dismiss_notice(w, "模式一某些环境下无法连接或登陆较慢,需切换到模式二")
            # The next notice is the one of the next click, and nothing was dialled.
            w.click(win, ID["kForm1Option1"])
            dismiss_notice(w, "模式二适合大多数网络环境,首次使用可能需重启电脑")
            self.assertNotIn("RasDialA", client.log())
            self.assertEqual(int(settings(w)["userline"][1], 0), 0)
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_a_redial_that_comes_while_a_notice_is_open_runs_once_it_is_closed(self):
        # The redial of a load after a drop, posted as the load posts it, while a notice has the
        # window disabled: it waits for the notice and dials once the window is enabled again.
        client = self.client(LONG_DIAL)
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=SERVER_LIST)
            p, win = self.start(w, client, userline=0)
            w.click(win, ID["kForm1Option2"])
            rig.poll(lambda: notice(w), 30, "the notice of 模式一")
            w.driver("post", win, MSG_REDIAL_NOW, 0, 0)
            # Two messages sent after it: the second is answered only once the window's thread
            # has taken the posted redial.
            for _ in range(2):
                w.driver("send", win, WM_NULL, 0, 0)
            self.assertNotIn("RasDialA", client.log(), "dialled while the notice was open")
            self.assertTrue(notice(w))
            dismiss_notice(w, "模式一某些环境下无法连接或登陆较慢,需切换到模式二")
            rig.poll(lambda: "RasDialA" in client.log(), 30, "the redial once the notice is closed")
            rig.poll(lambda: "秒)" in state_line(w), 30, "the dial under way")
            self.assertEqual(client.log().count("RasDialA"), 1)
            self.assertIsNone(notice(w))
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_second_copy_brings_its_first_copy_forward_not_a_foreign_window(self):
        client = self.client(FAILING_DIAL)
        with standin.StandIn(self.address), rig.WineSession() as w:
            reset_settings(w, userline=0)
            first = client.start(w)
            real = w.wait_window(FORM1, timeout=60)
            w.driver("show", real, SW_MINIMIZE)
            rig.poll(lambda: w.driver("iconic", real) == "1", 30, "the first copy minimized")
            # Another program's window with the same title, above it.
            w.spawn([w.bin("foreign_window.exe"), "CabinetWClass", FORM1])
            foreign = rig.poll(lambda: (w.driver("class", "CabinetWClass") or "").split("\t")[0], 30, "the foreign window")
            self.assertEqual(w.driver("iconic", foreign), "1")

            second = client.start(w)
            dismiss_notice(w, "Corvo客户端已经运行")
            rig.poll(lambda: second.poll() is not None, 30, "the second copy to end")
            rig.poll(lambda: w.driver("iconic", real) == "0", 30, "the first copy brought forward")
            self.assertEqual(w.driver("iconic", foreign), "1", "the foreign window is left alone")
            self.assertIsNone(first.poll())
            w.driver("close", real)
            rig.poll(lambda: first.poll() is not None, 30, "the first copy to end")


if __name__ == "__main__":
    rig.main_unittest()
