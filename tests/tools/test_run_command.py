#!/usr/bin/env python3
"""tools/run.py says what kept the stand-in of the service from starting, not always the same guess."""
import os
import socket
import sys
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
import rig  # noqa: E402
import run  # noqa: E402


class StandInFailure(unittest.TestCase):
    def test_a_port_in_use_is_named_as_such(self):
        address = rig.loopback_address(7)
        taken = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.addCleanup(taken.close)
        taken.bind((address, 0))
        taken.listen(1)
        port = taken.getsockname()[1]
        service, failure = run.start_service(address, (port,))
        if service is not None:
            service.terminate()
            service.wait(10)
        self.assertIsNone(service)
        self.assertIn("Address already in use", failure)
        self.assertIn("a port is in use", failure)
        self.assertNotIn("root", failure)

    def test_each_cause_by_the_last_line(self):
        cases = [
            ("Traceback ...\nPermissionError: [Errno 13] Permission denied\n", "ports below 1024 need root"),
            ("OSError: [Errno 99] Cannot assign requested address\n", "127.0.0.5 is no address of this machine"),
            ("OSError: [Errno 98] Address already in use\n", "an earlier run still going"),
            ("json.decoder.JSONDecodeError: Expecting value: line 1 column 1 (char 0)\n\n",
             "did not start: json.decoder.JSONDecodeError: Expecting value: line 1 column 1 (char 0)"),
            ("", "did not start: it ended without a word"),
        ]
        for stderr, expected in cases:
            with self.subTest(stderr=stderr):
                text = run.failure_text(stderr)
                self.assertTrue(text.startswith("the stand-in of the service did not start: "), text)
                self.assertIn(expected, text)
        self.assertNotIn("root", run.failure_text("OSError: [Errno 98] Address already in use"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
