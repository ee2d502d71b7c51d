"""The list control under Wine, driven like a user: real clicks and keys on the host window that
places four lists the way the login window does; texts read through the GUI driver."""

import os
import sys
import subprocess
import unittest

sys.path.insert(0, os.environ["CORVANE_SOURCE"] + "/tests/rig")
import rig  # noqa: E402

CAPTION = "XPCombo host"
LISTS = (1201, 1202, 1203, 1204)
COUNTS = (9001, 9002, 9003, 9004)
LB_GETITEMHEIGHT = 0x01A1
LIST_ROWS = 10  # rows the open list shows before it scrolls


def child(list_id, k):
    """Children ids: the list's id times 10 plus 1 body, 2 button, 3 text area, 4 inner combo box."""
    return list_id * 10 + k


def pixel(path, x, y):
    fmt = ",".join(f"%[fx:int(255*p{{{x},{y}}}.{c}+0.5)]" for c in "rgb")
    out = subprocess.run([rig.CONVERT, path, "-format", fmt, "info:"], capture_output=True, check=True,
                         timeout=60).stdout.decode()
    return tuple(int(v) for v in out.strip().split(","))


def shot_dir():
    d = os.environ.get("CORVANE_SHOT_DIR") or os.path.join(rig.BUILD, "screenshots")
    os.makedirs(d, exist_ok=True)
    return d


class XPComboGui(unittest.TestCase):
    def start(self, w, *args):
        w.spawn([w.bin("xpcombo_host.exe"), *args])
        w.wait_window(CAPTION)
        rig.poll(lambda: w.text(CAPTION, COUNTS[0]) == "Change=0 Click=0", 30, "host ready")

    def counts(self, w, i):
        return w.text(CAPTION, COUNTS[i])

    def dropped_list(self, w):
        """The open drop-down list (class ComboLBox) as a top-level window, or None."""
        for win in w.windows():
            if win["cls"].lower() == "comboLBox".lower() and win["visible"]:
                return win
        return None

    def focused(self, w):
        return int(w.driver("focus", CAPTION) or "0")

    def open_list(self, w, i=0):
        """Opens list i by its button; gives the open list (windows() record) and its row height."""
        w.click(CAPTION, child(LISTS[i], 2))
        opened = rig.poll(lambda: self.dropped_list(w), 20, "list opens")
        return opened, int(w.driver("send", opened["hwnd"], LB_GETITEMHEIGHT, 0, 0))

    def test_keys_in_the_open_list(self):
        with rig.WineSession(winver="win7") as w:
            self.start(w)
            # Escape closes the list and keeps the choice, though the highlight was moved.
            self.open_list(w)
            w.key("Up")
            w.key("Escape")
            rig.poll(lambda: self.dropped_list(w) is None, 20, "Escape closes the list")
            self.assertEqual(w.text(CAPTION, LISTS[0]), "由系统自动选择线路")
            self.assertEqual(self.counts(w, 0), "Change=0 Click=0")
            self.assertEqual(self.focused(w), child(LISTS[0], 3), "the focus in the text area")

            # Return takes the entry under the pointer, as a click on it would.
            opened, item_h = self.open_list(w)
            lx, ly, lw, _ = opened["rect"]
            w.xdotool("mousemove", lx + lw // 2, ly + item_h + item_h // 2 + 1)  # the second entry
            w.key("Return")
            rig.poll(lambda: self.dropped_list(w) is None, 20, "Return closes the list")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通2号线路", 20, "the entry under the pointer")
            self.assertEqual(self.counts(w, 0), "Change=1 Click=0")

            # Up and Down move the highlight; Return takes it.
            self.open_list(w)
            w.key("Down", "Down", "Up")
            w.key("Return")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通3号线路", 20, "the highlighted entry")
            rig.poll(lambda: self.dropped_list(w) is None, 20, "closed")
            self.assertEqual(self.counts(w, 0), "Change=2 Click=0")

            # Closed, in the focused text area, Up and Down step the choice as a drop-down list of
            # Windows does.
            self.assertEqual(self.focused(w), child(LISTS[0], 3))
            w.key("Up")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通2号线路", 20, "Up steps back")
            w.key("Down", "Down")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通4号线路", 20, "Down steps on")
            self.assertIsNone(self.dropped_list(w))

    def test_a_mouse_choice_leaves_the_focus_in_the_text_area(self):
        with rig.WineSession(winver="win7") as w:
            self.start(w)
            opened, item_h = self.open_list(w)
            lx, ly, lw, _ = opened["rect"]
            w.xdotool("mousemove", lx + lw // 2, ly + item_h // 2 + 1)
            w.xdotool("click", 1)
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通1号线路", 20, "the clicked entry")
            rig.poll(lambda: self.focused(w) == child(LISTS[0], 3), 20, "the focus in the text area")
            # The keys reach the list that the user sees.
            w.key("Down")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通2号线路", 20, "Down steps the choice")
            self.assertEqual(self.counts(w, 0), "Change=2 Click=0")

    def test_a_long_list_opens_just_below_with_ten_rows(self):
        with rig.WineSession(winver="win7") as w:
            self.start(w, "long")
            opened, item_h = self.open_list(w)
            lx, ly, lw, lh = opened["rect"]
            cx, cy, cw, ch = w.rect(CAPTION, LISTS[0])
            self.assertEqual((lx, ly, lw), (cx, cy + ch, cw), "just below the control, as wide as it")
            self.assertEqual(lh // item_h, LIST_ROWS, f"rows shown: list {lh} px, rows {item_h} px")
            w.screenshot(None, os.path.join(shot_dir(), "xpcombo_long_open.png"))

    def test_drop_down_choice_and_locked_typing(self):
        with rig.WineSession(winver="win7") as w:
            self.start(w)
            self.assertEqual(w.text(CAPTION, LISTS[0]), "由系统自动选择线路")
            self.assertEqual(w.text(CAPTION, LISTS[2]), "点右侧手工选择线路→")

            # The button opens the list just below the control and as wide as it.
            w.click(CAPTION, child(LISTS[0], 2))
            opened = rig.poll(lambda: self.dropped_list(w), 20, "list opens")
            lx, ly, lw, lh = opened["rect"]
            cx, cy, cw, ch = w.rect(CAPTION, LISTS[0])
            self.assertEqual((lx, lw), (cx, cw))
            self.assertEqual(ly, cy + ch)
            w.screenshot(None, os.path.join(shot_dir(), "xpcombo_open.png"))

            # A choice sets the text and raises Change; Click is not raised.
            item_h = lh // 9 if lh >= 9 else 1
            w.xdotool("mousemove", lx + lw // 2, ly + item_h // 2 + 2)
            w.xdotool("click", 1)
            rig.poll(lambda: self.dropped_list(w) is None, 20, "list closes after the choice")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "联通1号线路", 20, "chosen text")
            rig.poll(lambda: self.counts(w, 0) == "Change=1 Click=0", 20, "one Change, no Click")

            # The button opens it again; a second press closes it.
            w.click(CAPTION, child(LISTS[0], 2))
            rig.poll(lambda: self.dropped_list(w), 20, "list opens again")
            w.click(CAPTION, child(LISTS[0], 2))
            rig.poll(lambda: self.dropped_list(w) is None, 20, "list closes from the button")
            self.assertEqual(w.text(CAPTION, LISTS[0]), "联通1号线路")

            # Locked: typing changes nothing, and a click in the text area raises Click.
            w.click(CAPTION, child(LISTS[0], 3))
            rig.poll(lambda: self.counts(w, 0) == "Change=1 Click=1", 20, "click counted")
            w.key("End")
            w.type("xyz")
            # Away from the first click, so that it is no double click; the typed keys are handled by then.
            w.click(CAPTION, child(LISTS[0], 3), dx=4, dy=4)
            rig.poll(lambda: self.counts(w, 0) == "Change=1 Click=2", 20, "second click counted")
            self.assertEqual(w.text(CAPTION, LISTS[0]), "联通1号线路")

    def test_unlocked_typing_and_key_ascii_zero(self):
        with rig.WineSession(winver="win7") as w:
            self.start(w, "unlocked")
            w.click(CAPTION, child(LISTS[0], 3))
            w.key("End")
            w.type("a#b")
            rig.poll(lambda: w.text(CAPTION, LISTS[0]) == "由系统自动选择线路ab", 20, "typed text without '#'")
            rig.poll(lambda: self.counts(w, 0).startswith("Change=2 "), 20, "two changes")

    def test_look_hover_disabled_and_screenshot(self):
        with rig.WineSession(winver="win7") as w:
            self.start(w)
            # The disabled list ignores its button: no list opens.
            w.click(CAPTION, child(LISTS[1], 2))
            w.click(CAPTION, child(LISTS[0], 3))  # handled after the press above
            rig.poll(lambda: self.counts(w, 0) == "Change=0 Click=1", 20, "click after the press")
            self.assertIsNone(self.dropped_list(w))

            # The hover picture comes with the pointer and stays after it has left.
            wx, wy, _, _ = w.rect(CAPTION)
            bx, by, _, _ = w.rect(CAPTION, child(LISTS[0], 2))
            face = lambda path: pixel(path, bx - wx + 8, by - wy + 4)  # noqa: E731
            hover_path = os.path.join(shot_dir(), "xpcombo_hover.png")
            self.assertLess(face(w.screenshot(CAPTION, hover_path))[0], 225, "normal face before")
            w.move_to(CAPTION, child(LISTS[0], 2))
            rig.poll(lambda: face(w.screenshot(CAPTION, hover_path))[0] > 235, 20, "hover face")
            w.click(CAPTION, child(LISTS[0], 3), dx=20)
            rig.poll(lambda: self.counts(w, 0) == "Change=0 Click=2", 20, "click away from the button")
            self.assertGreater(face(w.screenshot(CAPTION, hover_path))[0], 235, "hover face stays")

            shot = w.screenshot(CAPTION, os.path.join(shot_dir(), "xpcombo_host.png"))
            for i, (list_id, border, enabled) in enumerate(zip(LISTS, ((127, 157, 185),) + ((192, 192, 192),) * 3,
                                                               (True, False, False, False))):
                x, y, cw, ch = w.rect(CAPTION, list_id)
                x, y = x - wx, y - wy
                self.assertEqual(pixel(shot, x + cw // 2, y), border, f"border of list {i + 1}")
                self.assertEqual(pixel(shot, x + cw // 2, y + ch - 1), border, f"bottom border of list {i + 1}")
                bx, by, _, _ = w.rect(CAPTION, child(list_id, 2))
                r, g, b = pixel(shot, bx - wx + 8, by - wy + 9)  # the chevron's tip
                if enabled:
                    self.assertLess(r, 120, "dark slate chevron")
                    self.assertGreater(b, r)
                else:
                    self.assertGreater(r, 170, "pale chevron")
                    self.assertGreater(r, b, "brownish chevron")
            self.assertGreater(rig.WineSession.colours(shot), 20)
            print("screenshot:", shot)


if __name__ == "__main__":
    rig.main_unittest()
