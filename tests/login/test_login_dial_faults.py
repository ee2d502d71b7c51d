#!/usr/bin/env python3
"""The real program's login window under Wine when a dial goes wrong: a dial cancelled while the
dial-up service still has a report of it on the way, followed at once by a new dial; and a dial
that RasDialA refuses at once (the service stopped, the entry missing) without any report.

Same set-up as test_login_window.py: the stand-in of the service on a loopback address of this
run, the substitute rasapi32.dll with a scenario, the program in a folder of its own.
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import login_rig as lw  # noqa: E402
from login_rig import FORM1, ID, rig  # noqa: E402
import standin  # noqa: E402

DEFAULT_ERROR = "您网络或路由有问题,需要修复,可尝试重起电脑、路由并切换模式.错误代码"
LIST = "list:127.0.0.11|联通一号#127.0.0.21|电信一号"
WM_LBUTTONDOWN, WM_LBUTTONUP = 0x201, 0x202


def log_lines(client, call, **fields):
    """The substitute's log lines of `call` whose fields hold the values given."""
    out = []
    for line in client.log().splitlines():
        parts = line.split("\t")
        if parts[0] != call:
            continue
        values = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
        if all(values.get(k) == str(v) for k, v in fields.items()):
            out.append(values)
    return out


class DialFaults(unittest.TestCase):
    def setUp(self):
        os.makedirs(lw.SHOTS, exist_ok=True)
        self.address = rig.loopback_address(4)

    def client(self, scenario):
        c = lw.Client(self.address, scenario)
        self.addCleanup(c.close)
        return c

    def test_cancel_then_connect_at_once_the_second_dial_survives(self):
        # The first dial's report of state 1 (an error) is taken at once and reaches the notifier
        # only seconds later: the cancel and the new dial fall in between. Its lag does not end at
        # the hang-up, so the report is still on its way when the cancel comes, as one the
        # platform had already taken.
        client = self.client("state 0 delay 100\nstate 1 delay 0 blind_lag 6000 error 691\n")
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=LIST)
            p, win = lw.start_login(w, client, userline=0)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: log_lines(client, "notify-return", state=0), 30, "the first dial's first report")
            first = log_lines(client, "RasDialA")[0]["handle"]
            # The second dial stays in state 2.
            with open(client.scenario, "w") as f:
                f.write("state 0 delay 100\nstate 1 delay 100\nstate 2 delay 100\nstate 3 delay 60000\n")
            # Cancel with Enter (a second click this soon would be a double-click, which is one
            # click), then connect again at once with Enter.
            w.key("Return")
            rig.poll(lambda: log_lines(client, "RasHangUpA", handle=first), 30, "the cancel's hang-up")
            self.assertEqual(log_lines(client, "notify", handle=first, state=1), [],
                             "the late report came before the cancel")
            w.key("Return")
            rig.poll(lambda: len(log_lines(client, "RasDialA")) == 2, 30, "the second dial")
            second = log_lines(client, "RasDialA")[1]["handle"]
            self.assertNotEqual(first, second)
            # Once the first dial's thread is over, its late report had its chance.
            rig.poll(lambda: log_lines(client, "dial-end", handle=first), 60, "the first dial's thread to end")
            rig.poll(lambda: log_lines(client, "notify-return", handle=second, state=2), 30,
                     "the second dial in state 2")
            rig.poll(lambda: lw.state_line(w).startswith("正在连接Corvo服务器...("), 30,
                     "the second dial's state with its seconds count")

            log = client.log()
            hang_up = log.index(f"RasHangUpA\thandle={first}\t")
            self.assertNotIn(f"notify\thandle={first}\t", log[hang_up:],
                             "a report of the cancelled dial after its hang-up")
            self.assertEqual(log_lines(client, "RasHangUpA", handle=second), [], "the second dial was hung up")
            self.assertNotIn("RasDeleteEntryA", log[log.index("RasDialA", hang_up):],
                             "the entry of the second dial was deleted")
            self.assertTrue(lw.state_line(w).endswith("秒)"), "the second dial no longer counts as dialing")
            self.assertIsNone(p.poll())
            w.screenshot(win, os.path.join(lw.SHOTS, "login_window_second_dial.png"))
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_leaving_just_after_connected_hangs_up_and_deletes_the_entry_first(self):
        # The dial comes up while RasDialA still holds the window's thread, so the way out the
        # test takes is queued before the dial watch's next tick can hand the connection over:
        # the window goes with the connection reported and not handed over. (The window is named
        # by its handle: a search by caption would wait for the busy window's answer.)
        ways_out = [
            # A press and release posted to 退出 (a real click's X events may be read after the
            # overdue timer).
            ("退出", lambda w, win: [w.driver("post-to", win, ID["kForm1Image6"], msg, 0, 5 | 5 << 16)
                                   for msg in (WM_LBUTTONDOWN, WM_LBUTTONUP)]),
            # Alt+F4 or the task bar's close.
            ("close", lambda w, win: w.driver("close", win)),
            # The end of the Windows session (WM_ENDSESSION, TRUE), sent as Windows sends it.
            ("end of Windows", lambda w, win: w.spawn([w.bin("driver.exe"), "send", win, "0x16", "1", "0"])),
        ]
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=LIST)
            for name, leave in ways_out:
                with self.subTest(way_out=name):
                    client = self.client("step_delay 50\ndial_return_delay 5000\n")
                    p, win = lw.start_login(w, client, userline=0)
                    w.click(win, ID["kForm1Image1"])
                    rig.poll(lambda: log_lines(client, "notify-return", state=8192), 30, "the connected report",
                             interval=0.02)
                    leave(w, win)
                    try:
                        rig.poll(lambda: p.poll() is not None, 60, "the program to end")
                    except rig.RigError:
                        p.kill()
                        raise AssertionError(f"the program did not end: {client.log()[-3000:]} "
                                             f"{[x['caption'] for x in w.windows()]}")
                    handle = log_lines(client, "RasDialA")[0]["handle"]
                    log = client.log()
                    connected = log.index("notify-return\thandle=" + handle + "\tstate=8192")
                    after = log[connected:]
                    self.assertNotIn(lw.hexed("127.0.0.1") + "00", after, "the connection was handed over")
                    hung_up = after.find(f"RasHangUpA\thandle={handle}\t")
                    deleted = after.find('RasDeleteEntryA\tphonebook=(null)\tentry="qvlx"')
                    self.assertTrue(0 <= hung_up < deleted, after)
                    self.assertEqual(p.returncode, 0)

    def test_dial_refused_at_once_shows_its_text_and_the_next_press_dials_again(self):
        client = self.client("dial_result 711\n")
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body=LIST)
            p, win = lw.start_login(w, client, userline=0)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: log_lines(client, "RasDialA", result=711), 30, "the refused dial")
            # Its text without a seconds count: the dial is over, and the entry is gone.
            rig.poll(lambda: lw.state_line(w) == DEFAULT_ERROR + "711", 30, "the error text in the state line")
            self.assertEqual(log_lines(client, "notify"), [])
            self.assertTrue(log_lines(client, "RasDeleteEntryA", entry='"qvlx"'))
            w.screenshot(win, os.path.join(lw.SHOTS, "login_window_dial_refused.png"))
            # The next press is a new dial, not a cancel.
            with open(client.scenario, "w") as f:
                f.write("dial_result 623\n")
            w.move_to(win, None, 8, 200)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: log_lines(client, "RasDialA", result=623), 30, "the second dial")
            rig.poll(lambda: lw.state_line(w) == DEFAULT_ERROR + "623", 30, "the second error text")
            self.assertEqual(log_lines(client, "RasHangUpA"), [], "a press after the failure cancelled nothing")
            w.click(win, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_game_line_with_the_builtin_servers_dials_the_best_server(self):
        # An empty list reply leaves the built-in servers, which fill no game list: the stored
        # game line finds no address there, and the fastest server is dialled instead of none.
        client = self.client("state 0 delay 100\nstate 2 delay 60000\n")
        builtin = [f"127.0.{carrier}.{i}" for carrier in (1, 2) for i in range(1, 9)]
        with standin.StandIn(self.address) as s, rig.WineSession() as w:
            s.set_reply("serverlistnew.asp", body="")
            lw.reset_settings(w, userline=2)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lw.lists_filled(w), 60, "the built-in lists")
            self.assertEqual(w.text(win, lw.list_text_id(3)), "点右侧手工选择线路→")
            self.assertTrue(lw.enabled(w, lw.list_text_id(3)), "the game line's list")
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: log_lines(client, "RasDialA"), 30, "the dial")
            entry = log_lines(client, "RasSetEntryPropertiesA")[-1]["record"]
            self.assertTrue(any(lw.hexed(a) + "00" in entry for a in builtin), "the entry's number is no server")
            rig.poll(lambda: lw.state_line(w).endswith("秒)"), 30, "the dial under way")
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")


if __name__ == "__main__":
    rig.main_unittest()
