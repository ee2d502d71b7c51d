#!/usr/bin/env python3
"""The real program's login window under Wine: the hover effects of its picture buttons and links
as the screen shows them (the connect pictures, the cancel pictures while a dial runs, and what a
move over the window's background puts back), and which control opens which address.

A recorder (page_recorder.exe) stands in for the browser and for "explorer": in place of the
prefix's C:\windows\explorer.exe, and as the command of the http protocol in the prefix's
registry, both for the time of the test (put back afterwards). Copies of it under the name
explorer.exe lie beside the program and in the folder it is started from, where Windows looks
first for a program named without its folder: the program runs as administrator, so neither may
ever be started. From Vista on a page goes to the desktop's shell (Wine's explorer.exe has one),
which starts the browser itself: the recorder tells who started it, and writes beside itself
when the starter's environment does not name its log. The mouse pointer's shape is not looked
at: the screen pictures do not show it.
"""
import contextlib
import os
import shutil
import subprocess
import tempfile
import unittest

from login_rig import (FORM1, ID, SHOTS, Client, lists_filled, reset_settings, rig, standin)

HTTP_COMMAND = r"HKCR\http\shell\open\command"
WINE_BROWSER = '"C:\\windows\\system32\\winebrowser.exe" "%1"'
BACKGROUND = (8, 200)  # a point of the window's background, away from every control
# The Windows folder's explorer.exe. Wine's desktop and tray run the system folder's one
# (C:\windows\system32\explorer.exe), which stays as it is.
WINDOWS_EXPLORER = os.path.join(os.path.dirname(rig.system_folder()), "explorer.exe")
WINDOWS_FOLDER = r"c:\windows"


@contextlib.contextmanager
def recorder_as_windows_explorer():
    """The recorder in place of the Windows folder's explorer.exe while the block runs. Wine's own
    is kept aside under another name and put back afterwards, also when a killed run left it so."""
    saved = WINDOWS_EXPLORER + ".corvane-saved"
    if os.path.exists(saved):
        os.replace(saved, WINDOWS_EXPLORER)
    shutil.copy2(WINDOWS_EXPLORER, saved)
    try:
        shutil.copy(rig.WineSession.bin("page_recorder.exe"), WINDOWS_EXPLORER)
        yield
    finally:
        os.replace(saved, WINDOWS_EXPLORER)


def http_command(w):
    out = w.run(["reg", "query", HTTP_COMMAND, "/ve"], timeout=60).stdout
    for line in out.splitlines():
        if "REG_SZ" in line:
            return line.split("REG_SZ", 1)[1].strip()
    return None


def set_http_command(w, command):
    w.run(["reg", "add", HTTP_COMMAND, "/ve", "/d", command, "/f"], timeout=60, check=True)


@contextlib.contextmanager
def recorder_as_browser(w, browser):
    """The recorder at `browser` as the command of the http protocol while the block runs."""
    original = http_command(w)
    if original is None or "corvane-login-" in original:  # left by a run that was killed
        original = WINE_BROWSER
    set_http_command(w, f'"Z:{browser}" "%1"'.replace("/", "\\"))
    try:
        yield
    finally:
        set_http_command(w, original)


class Screen:
    """One picture of the whole screen, as RGB bytes."""

    def __init__(self, w):
        path = os.path.join(w.logdir, "screen.png")
        w.screenshot(None, path)
        info = subprocess.run([rig.CONVERT, path, "-format", "%w %h", "info:"], capture_output=True, check=True,
                              timeout=60).stdout.split()
        self.width, self.height = int(info[0]), int(info[1])
        self.raw = subprocess.run([rig.CONVERT, path, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                                  timeout=60).stdout

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.raw[i:i + 3])

    def crop(self, rect):
        x, y, width, height = rect
        return b"".join(self.raw[3 * ((y + j) * self.width + x):3 * ((y + j) * self.width + x + width)]
                        for j in range(height))

    def text_pixels(self, rect, is_text):
        """The points of the rectangle whose colour `is_text` accepts."""
        x0, y0, width, height = rect
        return [(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width) if is_text(*self.pixel(x, y))]


def button_look(screen, rect):
    """"hover" (orange), "normal" (blue) or None, by the colour near the button's left end."""
    x, y, _, height = rect
    r, g, b = screen.pixel(x + 8, y + height // 2)
    if r > b + 60:
        return "hover"
    if b > r + 60:
        return "normal"
    return None


def is_link_blue(r, g, b):  # &HFF3300: red 0, green 51, blue 255
    return b > 180 and r < 90 and g < 130


def is_black(r, g, b):
    return max(r, g, b) < 90


def is_white(r, g, b):
    return min(r, g, b) > 225


def underlined(points):
    """Whether one row of the text's points runs across (nearly) the whole text: an underline.
    The strokes of the characters never bridge the gaps between them."""
    if not points:
        return False
    left, right = min(x for x, _ in points), max(x for x, _ in points)
    rows = {}
    for x, y in points:
        rows.setdefault(y, set()).add(x)
    return any(len(xs) >= 0.9 * (right - left + 1) for xs in rows.values())


class HoverAndLinks(unittest.TestCase):
    def setUp(self):
        os.makedirs(SHOTS, exist_ok=True)
        self.address = rig.loopback_address(7)

    def test_links_open_their_addresses(self):
        client = Client(self.address)
        self.addCleanup(client.close)
        current = tempfile.mkdtemp(prefix="corvane-cwd-")
        self.addCleanup(shutil.rmtree, current, True)
        beside = client.install_recorder(client.dir)
        client.install_recorder(current)
        browser = client.install_recorder(client.dir, "browser.exe")
        a = self.address
        cases = [
            # control, how the page is opened, address
            ("kForm1Label1", "browser", f"http://{a}/register.asp"),
            ("kForm1Label7", "browser", f"http://{a}/login.asp"),
            ("kForm1Label8", "browser", f"http://{a}:99"),
            ("kForm1Image14", "explorer", f"http://{a}/help.asp"),
            ("kForm1Image17", "explorer", f"http://{a}"),
        ]
        with standin.StandIn(self.address), rig.WineSession() as w, recorder_as_windows_explorer(), \
                recorder_as_browser(w, browser):
            reset_settings(w, userline=0)
            p = client.start(w, cwd=current)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            for n, (control, how, address) in enumerate(cases, 1):
                w.click(win, ID[control])
                rig.poll(lambda: len(client.pages()) >= n, 30, f"the page of {control}")
                self.assertEqual(client.pages()[n - 1], (how, address), control)
                start = client.page_starts()[n - 1]
                if how == "browser":
                    # Handed to the desktop's shell (Wine's explorer.exe), which starts the
                    # browser in its own context, not in the program's.
                    self.assertEqual(start["parent"], "explorer.exe", control)
                if how == "explorer":
                    # The Windows folder's explorer, never a copy beside the program or in the
                    # current folder; its command line "explorer", one blank, the address.
                    self.assertEqual(start["folder"], WINDOWS_FOLDER, control)
                    self.assertEqual(start["command"], f"explorer {address}", control)
                w.move_to(win, None, *BACKGROUND)
            self.assertEqual(len(client.pages()), len(cases), "one page a click")
            # Without the copy beside the program, the one in the current folder would be the
            # next that a search finds: it is not started either.
            os.remove(beside)
            w.click(win, ID["kForm1Image14"])
            rig.poll(lambda: len(client.pages()) > len(cases), 30, "the help page again")
            start = client.page_starts()[-1]
            self.assertEqual((start["how"], start["folder"]), ("explorer", WINDOWS_FOLDER))
            w.move_to(win, None, *BACKGROUND)
            opened = len(cases) + 1

            # "线路自检" opens the probe window, modal: the login window waits behind it.
            w.click(win, ID["kForm1Label4"])
            probe = w.wait_window("Form4", timeout=60)
            rig.poll(lambda: not next(x for x in w.windows() if x["hwnd"] == win)["enabled"], 30,
                     "the login window disabled behind the probe window")
            w.driver("close", probe)
            w.wait_gone("Form4")
            rig.poll(lambda: next(x for x in w.windows() if x["hwnd"] == win)["enabled"], 30,
                     "the login window back")
            self.assertEqual(len(client.pages()), opened, "the probe link opens no page")
            w.click(win, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_pages_open_from_the_program_itself_on_xp(self):
        """Windows XP knows no elevation: there the program opens a page with its own
        ShellExecuteA, where Vista and later hand it to the desktop's shell (the test above)."""
        client = Client(self.address)
        self.addCleanup(client.close)
        browser = client.install_recorder(client.dir, "browser.exe")
        with standin.StandIn(self.address), rig.WineSession(winver="winxp") as w, recorder_as_browser(w, browser):
            reset_settings(w, userline=0)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            w.click(win, ID["kForm1Label7"])
            rig.poll(lambda: client.pages(), 30, "the account page")
            self.assertEqual(client.pages(), [("browser", f"http://{self.address}/login.asp")])
            self.assertEqual(client.page_starts()[0]["parent"], "corvane.exe")
            w.click(win, ID["kForm1Image6"])
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")

    def test_hover_pictures_cancel_pictures_and_the_reset_by_the_background(self):
        client = Client(self.address, "state 0 delay 100\nstate 1 delay 100\nstate 2 delay 60000\n")
        self.addCleanup(client.close)
        with standin.StandIn(self.address), rig.WineSession() as w:
            reset_settings(w, userline=0)
            p = client.start(w)
            win = w.wait_window(FORM1, timeout=60)
            rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
            place = {name: w.rect(win, ID[name]) for name in
                     ("kForm1Image1", "kForm1Image6", "kForm1Image14", "kForm1Label1", "kForm1Label7", "kForm1Label8",
                      "kForm1Label4", "kForm1Label6")}

            def screen_when(what, check):
                return rig.poll(lambda: (lambda s: s if check(s) else None)(Screen(w)), 30, what)

            def looks(s, *names):
                return tuple(button_look(s, place[n]) for n in names)

            def link(s, name, colour=is_link_blue):
                points = s.text_pixels(place[name], colour)
                return bool(points), underlined(points)

            buttons = ("kForm1Image1", "kForm1Image6", "kForm1Image14")
            w.move_to(win, None, *BACKGROUND)
            s = screen_when("the normal pictures", lambda s: looks(s, *buttons) == ("normal",) * 3)
            connect, exit_normal, help_normal = (s.crop(place[n]) for n in buttons)

            # Over a button: its hover picture; the other buttons of its row their normal ones.
            w.move_to(win, ID["kForm1Image1"])
            s = screen_when("connect's hover picture", lambda s: looks(s, *buttons) == ("hover", "normal", "normal"))
            connect_hover = s.crop(place["kForm1Image1"])
            w.move_to(win, ID["kForm1Image6"])
            s = screen_when("exit's hover picture", lambda s: looks(s, *buttons) == ("normal", "hover", "normal"))
            self.assertEqual(s.crop(place["kForm1Image1"]), connect)
            w.move_to(win, ID["kForm1Image14"])
            s = screen_when("help's hover picture", lambda s: looks(s, "kForm1Image14") == ("hover",))
            w.screenshot(win, os.path.join(SHOTS, "login_window_hover_help.png"))
            w.move_to(win, None, *BACKGROUND)
            s = screen_when("the background's reset", lambda s: looks(s, *buttons) == ("normal",) * 3)
            self.assertEqual([s.crop(place[n]) for n in buttons], [connect, exit_normal, help_normal])

            # The links: blue and underlined under the mouse; the one beside goes back to black.
            links = ("kForm1Label1", "kForm1Label7", "kForm1Label8", "kForm1Label4")
            for name in links:
                self.assertEqual(link(s, name, is_black), (True, False), name)
            self.assertEqual(link(s, "kForm1Label6", is_white), (True, False))
            w.move_to(win, ID["kForm1Label1"])
            s = screen_when("注册与续费 highlighted", lambda s: link(s, "kForm1Label1") == (True, True))
            w.move_to(win, ID["kForm1Label7"])
            s = screen_when("帐户管理 highlighted", lambda s: link(s, "kForm1Label7") == (True, True))
            self.assertEqual(link(s, "kForm1Label1"), (False, False))
            self.assertEqual(link(s, "kForm1Label1", is_black)[0], True)
            w.move_to(win, ID["kForm1Label8"])
            s = screen_when("客服 highlighted", lambda s: link(s, "kForm1Label8") == (True, True))
            self.assertEqual(link(s, "kForm1Label1"), (False, False))
            w.move_to(win, ID["kForm1Label4"])
            s = screen_when("线路自检 highlighted", lambda s: link(s, "kForm1Label4") == (True, True))
            w.move_to(win, ID["kForm1Label6"])
            s = screen_when("the toggle underlined", lambda s: link(s, "kForm1Label6", is_white) == (True, True))
            w.screenshot(win, os.path.join(SHOTS, "login_window_hover_links.png"))
            w.move_to(win, None, *BACKGROUND)
            s = screen_when("the links reset", lambda s: not any(link(s, n)[0] for n in links))
            for name in links:
                self.assertEqual(link(s, name, is_black), (True, False), name)
            self.assertEqual(link(s, "kForm1Label6", is_white), (True, False))

            # While dialing, the connect button shows the cancel pictures.
            w.move_to(win, ID["kForm1Image1"])
            screen_when("connect's hover picture", lambda s: s.crop(place["kForm1Image1"]) == connect_hover)
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: client.calls("RasDialA"), 30, "the dial")
            s = screen_when("the cancel hover picture", lambda s: looks(s, "kForm1Image1") == ("hover",) and
                            s.crop(place["kForm1Image1"]) != connect_hover)
            cancel_hover = s.crop(place["kForm1Image1"])
            w.screenshot(win, os.path.join(SHOTS, "login_window_cancel_hover.png"))
            w.move_to(win, None, *BACKGROUND)
            s = screen_when("the cancel picture", lambda s: looks(s, "kForm1Image1") == ("normal",))
            cancel = s.crop(place["kForm1Image1"])
            self.assertNotEqual(cancel, connect)
            w.move_to(win, ID["kForm1Image6"])
            s = screen_when("exit's hover picture", lambda s: looks(s, "kForm1Image6") == ("hover",))
            self.assertEqual(s.crop(place["kForm1Image1"]), cancel)
            w.move_to(win, ID["kForm1Image1"])
            screen_when("the cancel hover picture again", lambda s: s.crop(place["kForm1Image1"]) == cancel_hover)

            # The cancel: a connect picture again (the normal one, or the hover one when a move
            # follows the click), and the connect pair from then on.
            self.assertFalse(client.calls("RasHangUpA"))
            w.click(win, ID["kForm1Image1"])
            rig.poll(lambda: client.calls("RasHangUpA"), 30, "the hang-up")
            screen_when("a connect picture", lambda s: s.crop(place["kForm1Image1"]) in (connect, connect_hover))
            w.move_to(win, None, *BACKGROUND)
            screen_when("the connect picture", lambda s: s.crop(place["kForm1Image1"]) == connect)
            w.move_to(win, ID["kForm1Image1"])
            screen_when("connect's hover picture", lambda s: s.crop(place["kForm1Image1"]) == connect_hover)
            self.assertIsNone(p.poll())
            w.driver("close", FORM1)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")


if __name__ == "__main__":
    rig.main_unittest()
