#!/usr/bin/env python3
"""The probe window under Wine, inside a network namespace of the test's own with a name server
that counts the lookups: the load, the starts, the drag and the close button. A screenshot goes
to <build>/screenshots/."""
import os
import sys
import re
import subprocess
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ.get("CORVANE_SOURCE", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))), "tests", "ui"))
from ui_demo_helpers import ID, OWNER, PROBE, SHOTS, owner, read  # noqa: E402
import rig  # noqa: E402

DNS_COUNTER = r"""
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 53))
log = open(sys.argv[1], "a", buffering=1)
print("ready", file=log)
while True:
    q, peer = s.recvfrom(512)
    # The name asked for, then a "no such name" answer.
    i, labels = 12, []
    while i < len(q) and q[i]:
        labels.append(q[i + 1:i + 1 + q[i]].decode("ascii", "replace")); i += 1 + q[i]
    print(".".join(labels), file=log)
    s.sendto(q[:2] + bytes([0x81, 0x83]) + q[4:6] + b"\0\0\0\0\0\0" + q[12:i + 5], peer)
"""


class Probe(unittest.TestCase):
    def test_start_measures_four_sites_and_close_clears_the_flag(self):
        os.makedirs(SHOTS, exist_ok=True)
        loop = rig.loopback_address(1)
        tmp = tempfile.mkdtemp(prefix="corvane-probe-")
        ini = os.path.join(tmp, "probe.ini")
        with open(ini, "w", encoding="utf-8-sig") as f:
            f.write("[PROBE_SITES]\n"
                    f"SITE1 = {loop}, 192.0.2.1\n"           # an address as its own name
                    f"SITE2 = nosuch1.invalid, {loop}\n"     # does not resolve: its fallback
                    "SITE3 = nosuch2.invalid, 192.0.2.1\n"   # does not resolve, fallback unreachable
                    "SITE4 = localhost, 192.0.2.1\n")
        queries = os.path.join(tmp, "dns.log")
        with rig.Netns() as ns:
            dns = subprocess.Popen(ns.exec_prefix() + [sys.executable, "-c", DNS_COUNTER, queries], start_new_session=True)
            try:
                rig.poll(lambda: os.path.exists(queries) and "ready" in read(queries), 20, "the name server")
                asked = lambda: [l for l in read(queries).split() if "nosuch" in l]  # noqa: E731
                with rig.WineSession(netns=ns) as w:
                    w.spawn([w.bin("ui_demo.exe"), "probe", ini])
                    win = w.wait_window(PROBE, timeout=90)
                    self.assertEqual(w.rect(win)[2:], (383, 288))
                    results = [ID["kForm4Label19"], ID["kForm4Label2"], ID["kForm4Label4"], ID["kForm4Label6"]]
                    captions = {ID["kForm4Label9"]: "测速点1：", ID["kForm4Label1"]: "测速点2：",
                                ID["kForm4Label3"]: "测速点3：", ID["kForm4Label5"]: "测速点4："}
                    for cid, text in captions.items():
                        self.assertEqual(w.text(win, cid), text)
                    self.assertEqual([w.text(win, r) for r in results], ["", "", "", ""], "empty until the first start")
                    self.assertTrue(asked(), "the load looked the names up")
                    after_load = len(asked())

                    # The window is centred, and moves by a press on its background.
                    x, y, _, _ = w.rect(win)
                    self.assertEqual(x, (1024 - 383) // 2)
                    w.drag(win, -70, 45, at=(200, 64))
                    rig.poll(lambda: w.rect(win)[:2] == (x - 70, y + 45), 20, "the window to follow the drag")

                    w.click(win, ID["kForm4Image1"])
                    texts = rig.poll(lambda: (lambda t: t if all(re.fullmatch(r"\d+ms", x) for x in t) else None)(
                        [w.text(win, r) for r in results]), 30, "four results")
                    self.assertEqual(texts[2], "9999ms", "the unreachable fallback")
                    w.screenshot(win, os.path.join(SHOTS, "probe_window.png"))

                    # A second start measures again without looking the names up again.
                    w.click(win, ID["kForm4Image1"])
                    w.move_to(win, ID["kForm4Image2"])
                    w.screenshot(win, os.path.join(SHOTS, "probe_window_hover.png"))
                    # The close button's click runs after the second start has finished.
                    w.click(win, ID["kForm4Image2"])
                    w.wait_gone(PROBE)
                    rig.poll(lambda: owner(w)["caption"] == OWNER + ":resumed bProbeOpen=0", 30, "the flag cleared")
                    self.assertEqual(len(asked()), after_load, "no lookup after the load")
            finally:
                os.killpg(dns.pid, 9)
                dns.wait()


if __name__ == "__main__":
    rig.main_unittest()
