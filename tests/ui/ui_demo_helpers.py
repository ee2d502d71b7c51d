"""What the end-to-end tests of the client's windows share: the test program ui_demo.exe (which
opens the message and probe windows with a plain window of its own as their owner), the control
ids of ui/control_ids.h and a few looks at the screen."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.environ.get("CORVANE_SOURCE", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))), "tests", "rig"))
import rig  # noqa: E402

OWNER = "界面演示"
NOTICE = "Corvo提示"
PROBE = "Form4"
SHOTS = os.path.join(rig.BUILD, "screenshots")


def control_ids():
    """The ids of ui/control_ids.h, e.g. ID["kForm3Image2"]."""
    with open(os.path.join(rig.SOURCE, "ui", "control_ids.h"), encoding="utf-8") as f:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"(k\w+) = (\d+),", f.read())}


ID = control_ids()


def pixel(path, x, y):
    out = subprocess.run([rig.CONVERT, path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:"], capture_output=True, check=True,
                         timeout=60).stdout.decode()
    nums = [float(v) for v in re.findall(r"[\d.]+", out)[:3]]
    if "%" in out:
        nums = [v * 255 / 100 for v in nums]
    return tuple(int(round(v)) for v in nums)


def arg(text):
    """A text argument for ui_demo.exe that no command-line conversion can spoil."""
    return "hex:" + text.encode("utf-8").hex()


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def owner(w):
    for win in w.windows():
        if win["caption"].startswith(OWNER):
            return win
    return None
