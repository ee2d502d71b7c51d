"""The diagnostic display of the stored entry: its 49 message boxes, read and closed one by one."""
import os
import sys

sys.path.insert(0, os.environ["CORVANE_SOURCE"] + "/tests/rig")
import rig  # noqa: E402

EXE = "connection_wine_test.exe"


def main():
    with rig.WineSession() as w:
        # Without a window manager Wine waits about two seconds for every closed box to be
        # withdrawn; unmanaged windows (for this test program only) close at once.
        w.run(["reg", "add", rf"HKCU\Software\Wine\AppDefaults\{EXE}\X11 Driver", "/v", "Managed", "/d", "N", "/f"],
              check=True)
        r = w.run([w.bin(EXE), "--gtest_filter=SubstituteTest.ShowEntryPropertiesShowsItsBoxes"], timeout=300,
                  env={"CORVANE_MESSAGE_BOXES": "1"})
        sys.stdout.write(r.stdout)
        sys.stderr.write(r.stderr[-2000:])
        return 0 if r.returncode == 0 and "[  PASSED  ] 1 test" in r.stdout else 1


if __name__ == "__main__":
    sys.exit(main())
