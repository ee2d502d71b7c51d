#!/usr/bin/env python3
"""The message window under Wine, driven with the real mouse through ui_demo.exe: the modal show
and the caller's resume, the texts, the hover picture, the drag. Screenshots go to
<build>/screenshots/."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("CORVANE_SOURCE", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))), "tests", "ui"))
from ui_demo_helpers import ID, NOTICE, OWNER, SHOTS, arg, owner, pixel  # noqa: E402
import rig  # noqa: E402

class Notice(unittest.TestCase):
    def shown_button_colour(self, w, win, shot):
        """The colour near the left end of the OK button as the screen shows it."""
        w.screenshot(win, shot)
        bx, by, bw, bh = w.rect(win, ID["kForm3Image2"])
        x, y, _, _ = w.rect(win)
        return pixel(shot, bx - x + 8, by - y + bh // 2)

    def test_modal_notice_waits_for_ok_hovers_and_drags(self):
        os.makedirs(SHOTS, exist_ok=True)
        title, body = "无法建立连接", "免费帐号断线后，需要等待3分钟方可重新连接。"
        with rig.WineSession() as w:
            p = w.spawn([w.bin("ui_demo.exe"), "notice", arg(title), arg(body)])
            win = w.wait_window(NOTICE, timeout=60)
            self.assertEqual(w.text(win, ID["kForm3Label2"]), title)
            self.assertEqual(w.text(win, ID["kForm3Label1"]), body)
            # The caller waits and its window is disabled while the notice is open.
            o = owner(w)
            self.assertEqual(o["caption"], OWNER)
            self.assertFalse(o["enabled"])
            x, y, width, height = w.rect(win)
            self.assertEqual((width, height), (350, 143))
            self.assertEqual(w.rect(win, ID["kForm3Image2"]), (x + 141, y + 104, 73, 21))
            w.screenshot(win, os.path.join(SHOTS, "message_window.png"))

            # Hover: the OK button turns to its hover picture (orange), and back over the background.
            shot = os.path.join(w.logdir, "hover.png")
            w.move_to(win, ID["kForm3Image2"])
            r, g, b = rig.poll(lambda: (lambda c: c if c[0] > c[2] + 60 else None)(self.shown_button_colour(w, win, shot)), 20,
                               "the hover picture")
            w.screenshot(win, os.path.join(SHOTS, "message_window_hover.png"))
            w.move_to(win, None, 8, 70)
            rig.poll(lambda: (lambda c: c if c[2] > c[0] + 60 else None)(self.shown_button_colour(w, win, shot)), 20,
                     "the normal picture")

            # A press on the background drags the window.
            w.drag(win, 90, 60, at=(8, 70))
            rig.poll(lambda: w.rect(win)[:2] == (x + 90, y + 60), 20, "the window to follow the drag")
            self.assertEqual(owner(w)["caption"], OWNER, "still waiting after the drag")

            # OK closes the window; only then does the caller go on.
            w.click(win, ID["kForm3Image2"])
            w.wait_gone(NOTICE)
            rig.poll(lambda: owner(w)["caption"] == OWNER + ":resumed", 20, "the caller to resume")
            self.assertTrue(owner(w)["enabled"])
            rig.poll(lambda: (w.driver("foreground") or "").split("\t")[-1] == OWNER + ":resumed", 20,
                     "the caller's window back in front")
            self.assertIsNone(p.poll())

    def test_long_text_keeps_the_window_size(self):
        body = ("服务器没有响应，可能是您的网络连接出现了问题，或者服务器正在维护。请检查网络设置后重试，"
                "如果问题仍然存在，请与客服联系。这一行已经超出了消息框的显示范围，不会显示出来。")
        with rig.WineSession() as w:
            w.spawn([w.bin("ui_demo.exe"), "notice", arg("连接失败"), arg(body)])
            win = w.wait_window(NOTICE, timeout=60)
            self.assertEqual(w.rect(win)[2:], (350, 143))
            self.assertEqual(w.text(win, ID["kForm3Label1"]), body)
            w.screenshot(win, os.path.join(SHOTS, "message_window_long.png"))
            w.click(win, ID["kForm3Image2"])
            rig.poll(lambda: owner(w)["caption"] == OWNER + ":resumed", 30, "the caller to resume")

    def test_second_notice_waits_for_the_open_one_with_its_own_texts(self):
        with rig.WineSession() as w:
            w.spawn([w.bin("ui_demo.exe"), "notice-twice", *map(arg, ["第一条", "第一条的内容", "第二条", "第二条的内容"])])
            rig.poll(lambda: owner(w) and owner(w)["caption"] == OWNER + ":shown-twice", 60, "both shows")
            self.assertEqual([x["caption"] for x in w.windows() if x["caption"] == NOTICE and x["visible"]], [NOTICE])
            win = w.wait_window(NOTICE)
            self.assertEqual(w.text(win, ID["kForm3Label2"]), "第一条")
            self.assertEqual(w.text(win, ID["kForm3Label1"]), "第一条的内容")
            # OK on the first: the second comes, with its own texts.
            w.click(win, ID["kForm3Image2"])
            rig.poll(lambda: w.text(NOTICE, ID["kForm3Label2"]) == "第二条", 30, "the second notice")
            self.assertEqual(w.text(NOTICE, ID["kForm3Label1"]), "第二条的内容")
            w.click(NOTICE, ID["kForm3Image2"])
            w.wait_gone(NOTICE)


if __name__ == "__main__":
    rig.main_unittest()
