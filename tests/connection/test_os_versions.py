"""The version code and the entry's form under each Windows version Wine can report."""
import os
import sys

sys.path.insert(0, os.environ["CORVANE_SOURCE"] + "/tests/rig")
import rig  # noqa: E402

CASES = [("win2k", 0), ("winxp", 1), ("win2003", 2), ("vista", 3), ("win7", 3), ("win8", 0),
         ("win98", -1), ("nt40", -1)]


def main():
    failures = []
    with rig.WineSession() as w:
        exe = w.bin("connection_wine_test.exe")
        for winver, code in CASES:
            w.set_winver(winver)
            r = w.run([exe, "--gtest_filter=SubstituteTest.VersionCodeAndEntryForm"], timeout=300,
                      env={"CORVANE_EXPECT_OS_CODE": str(code)})
            ok = r.returncode == 0 and "[  PASSED  ] 1 test" in r.stdout
            print(f"{winver}: expected {code}: {'ok' if ok else 'FAILED'}")
            if not ok:
                failures.append(winver)
                sys.stdout.write(r.stdout[-3000:])
                sys.stdout.write(r.stderr[-2000:])
        w.set_winver("win7")
    if failures:
        print("failed under:", " ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
