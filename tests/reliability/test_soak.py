#!/usr/bin/env python3
"""The soak's short form (soak.py runs the long one): the real program through a few cycles of
drop and redial with flat counters, one of them long enough for an on-line notice; and the same
with a deliberate leak of one kernel handle, GDI object and USER object and 128 KiB of memory at
every dial, which the check must see in each counter."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402
from harness import rig  # noqa: E402

CYCLES = int(os.environ.get("CORVANE_SOAK_CYCLES", "8"))


class ShortSoak(unittest.TestCase):
    def test_cycles_of_drop_and_redial_leave_the_counters_flat(self):
        result = soak.Soak(self, CYCLES, long_cycle=2).run()
        print(soak.summary(result))
        self.assertEqual(result["grew"], {})
        self.assertEqual(result["icons_seen"], 1, "the icon of a session is seen in the notification area")
        self.assertEqual(len(set(result["session_ids"])), CYCLES)
        self.assertGreaterEqual(result["keep_times"][1], soak.ONLINE_FIRST, "the long cycle's session")

    def test_a_leak_of_one_object_a_cycle_fails_the_check(self):
        # Enough cycles after the warm-up for one object a cycle to pass the bound of each count.
        cycles = 3 + max(soak.harness.BOUNDS[k] for k in ("handles", "gdi", "user")) + 3
        result = soak.Soak(self, cycles, long_cycle=0, leaks=("handle", "gdi", "user", "memory"), warmup=3).run()
        print(soak.summary(result))
        self.assertEqual(sorted(result["grew"]), sorted(soak.harness.COUNTERS))


if __name__ == "__main__":
    rig.main_unittest()
