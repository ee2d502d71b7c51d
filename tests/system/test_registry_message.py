#!/usr/bin/env python3
"""A malformed key path shows the "Incorrect Format:" message box with the application's title and
changes nothing in the registry; a root name in the wrong case gives the empty result silently."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("CORVANE_SOURCE", os.path.dirname(os.path.abspath(__file__)) + "/../.."), "tests", "rig"))
import rig  # noqa: E402

TITLE = "Corvane"


class MalformedPath(unittest.TestCase):
    def tool(self, w, *args, timeout=120):
        r = w.run([w.bin("registry_tool.exe"), *args], timeout=timeout)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return r.stdout.strip()

    def message_text(self, w):
        """The text of the message box that is up, once it shows one."""
        def text():
            for c in w.children(TITLE):
                if c["cls"].lower() == "static" and c["text"]:
                    return w.text(TITLE, c["id"])  # the whole text, over several lines
            return None
        return rig.poll(text, 60, "the message box's text")

    def test_message_then_nothing_written(self):
        sub = f"Software\\CorvaneMessage{os.getpid()}"
        key = "HKEY_CURRENT_USER\\" + sub
        with rig.WineSession() as w:
            for path in (key + "\\", sub):
                with self.subTest(path=path):
                    p = w.spawn([w.bin("registry_tool.exe"), "set-string", path, "v", "x"])
                    w.wait_window(TITLE, timeout=60)
                    self.assertEqual(self.message_text(w).replace("\r\n", "\n"), "Incorrect Format:\n\n" + path)
                    w.click(TITLE, 1)  # the OK button (IDOK), a real mouse click
                    rig.poll(lambda: p.poll() is not None, 60, "the tool to end")
                    with open(p.out_path, encoding="utf-8") as f:
                        self.assertEqual(f.read().strip(), "empty")
                    # The well-formed key was never created.
                    self.assertEqual(self.tool(w, "get-string", key, "v"), "text:Error")

    def test_wrong_case_root_is_silent(self):
        with rig.WineSession() as w:
            # A message box would keep the tool from ending.
            self.assertEqual(self.tool(w, "get-string", "HKEY_current_user\\Software", "v", timeout=60), "empty")
            self.assertEqual(self.tool(w, "get-dword", "HKEY_CURRENT_USER\\Software\\NoSuchKeyOfCorvane", "v"),
                             "text:Error")


if __name__ == "__main__":
    rig.main_unittest()
