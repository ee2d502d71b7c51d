#!/usr/bin/env python3
"""The stand-in service run as its own process: the script file, the records, refused ports, and
its end when the process that started it ends. (In-process use is covered by the Wine tests.)"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(HERE))
STANDIN = os.path.join(SOURCE, "substitutes", "service", "standin.py")
sys.path.insert(0, os.path.dirname(STANDIN))
import standin  # noqa: E402


def address(index=1):
    """A loopback address of this run's own (the rig's rule, without importing the rig)."""
    pid = os.getpid()
    return f"127.{100 + (pid >> 16) % 100}.{(pid >> 8) & 255}.{((pid & 255) + index) % 254 + 1}"


def poll(fn, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        v = fn()
        if v:
            return v
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def post(addr, port, page, body=b""):
    with socket.create_connection((addr, port), timeout=10) as c:
        c.sendall(f"POST /{page} HTTP/1.0\r\nUser-Agent: t\r\nContent-Length: {len(body)}\r\n\r\n".encode() + body)
        data = b""
        while True:
            d = c.recv(65536)
            if not d:
                break
            data += d
    head, _, body = data.partition(b"\r\n\r\n")
    return head.decode("latin-1").split("\r\n")[0], body


def gone(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            return any(line.startswith("State:") and "Z" in line for line in f)
    except FileNotFoundError:
        return True


class StandInProcess(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addr = address()

    def tearDown(self):
        self.tmp.cleanup()

    def test_script_records_and_refused_port(self):
        script = os.path.join(self.tmp.name, "script.json")
        record = os.path.join(self.tmp.name, "records")
        with open(script, "w", encoding="utf-8") as f:
            json.dump({"pages": {"443/clientversion.asp": {"body": "20121002"},
                                 "clientleftday.asp": {"status": 500, "body": "出错"}},
                       "refuse": [99]}, f)
        p = subprocess.Popen([sys.executable, STANDIN, "--address", self.addr, "--ports", "80,443,99",
                              "--script", script, "--record", record], stdout=subprocess.PIPE, text=True)
        try:
            self.assertEqual(p.stdout.readline().strip(), f"ready {self.addr} 80,443")
            self.assertEqual(post(self.addr, 443, "clientversion.asp"), ("HTTP/1.0 200 OK", b"20121002"))
            # the version query belongs on 443 and 99, not on 80
            self.assertEqual(post(self.addr, 80, "clientversion.asp")[0], "HTTP/1.0 404 Not Found")
            self.assertEqual(post(self.addr, 80, "clientleftday.asp", "username=张".encode("gbk")),
                             ("HTTP/1.0 500 Internal Server Error", "出错".encode("gbk")))
            self.assertEqual(post(self.addr, 80, "nosuch.asp")[0], "HTTP/1.0 404 Not Found")
            with self.assertRaises(ConnectionRefusedError):
                post(self.addr, 99, "clientversion.asp")
            reqs = poll(lambda: len(os.listdir(record)) >= 4 and standin.read_records(record), 10, "records")
            self.assertEqual([(r.port, r.request_line) for r in reqs],
                             [(443, "POST /clientversion.asp HTTP/1.0"), (80, "POST /clientversion.asp HTTP/1.0"),
                              (80, "POST /clientleftday.asp HTTP/1.0"), (80, "POST /nosuch.asp HTTP/1.0")])
            self.assertEqual(reqs[2].body, "username=张".encode("gbk"))
            self.assertEqual(reqs[2].header("content-length"), str(len("username=张".encode("gbk"))))
        finally:
            p.terminate()
            p.wait(10)
            p.stdout.close()
        self.assertEqual(p.returncode, 0)

    def test_two_addresses_record_where_each_request_arrived(self):
        a, b = address(1), address(2)
        with standin.StandIn(f"{a},{b}", ports=(99,)) as s:
            s.set_reply("clientversion.asp", body="7")
            self.assertEqual(post(b, 99, "clientversion.asp")[1], b"7")
            self.assertEqual(post(a, 99, "clientversion.asp")[1], b"7")
            self.assertEqual([(r.address, r.port) for r in s.wait_requests(2)], [(b, 99), (a, 99)])

    def test_silent_mode_answers_nothing_until_stopped(self):
        s = standin.StandIn(self.addr, ports=(80,)).start()
        try:
            s.set_reply("clientrequest.asp", mode="silent")
            c = socket.create_connection((self.addr, 80), timeout=10)
            c.sendall(b"POST /clientrequest.asp HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
            s.wait_requests(1)
            c.settimeout(0.3)
            with self.assertRaises(socket.timeout):
                c.recv(1)
        finally:
            s.stop()
        c.settimeout(10)
        self.assertEqual(c.recv(1), b"", "stop() ends a silent connection without a reply")
        c.close()

    def test_held_answers_come_after_their_hold_or_see_the_client_leave(self):
        # mode, what comes before the answer, the answer as it arrives
        cases = [
            ("silent", b"", b"HTTP/1.0 200 OK\r\n"),
            ("trickle", b"HTTP/1.0 200 OK\r\n", b".."),
            ("trickle_head", b"HTTP/1.0 200 OK\r\nX-Wait: 1\r\nX-Wait: 2\r\n", b"Content-Type"),
        ]
        with standin.StandIn(self.addr, ports=(18080,)) as s:
            for mode, first, later in cases:
                with self.subTest(mode):
                    s.reset()
                    s.set_reply("a.asp", port=18080, mode=mode, hold=1.2, chunk_delay=0.5, body="done")
                    # Held out: the client that waits gets the whole answer after the hold.
                    with socket.create_connection((self.addr, 18080), timeout=10) as c:
                        c.sendall(b"POST /a.asp HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
                        data = b""
                        while True:
                            chunk = c.recv(4096)
                            if not chunk:
                                break
                            data += chunk
                    self.assertTrue(data.startswith(first), data)
                    self.assertIn(later, data)
                    self.assertTrue(data.endswith(b"done"), data)
                    self.assertEqual(s.requests[-1].ended, "answered")
                    # A client that leaves during the hold is seen leaving first.
                    s.set_reply("a.asp", port=18080, mode=mode, hold=30, chunk_delay=0.5, body="done")
                    with socket.create_connection((self.addr, 18080), timeout=10) as c:
                        c.sendall(b"POST /a.asp HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
                        s.wait_requests(2)
                        time.sleep(0.7)
                    poll(lambda: s.requests[-1].ended == "client", 10, "the stand-in to see the client leave")

    def test_replies_only_where_each_page_belongs(self):
        # role, port, page, status of the default reply
        cases = [
            ("both", 443, "clientversion.asp", 200), ("both", 99, "clientversion.asp", 200),
            ("both", 80, "clientversion.asp", 404), ("both", 443, "serverlistnew.asp", 200),
            ("both", 80, "serverlistnew.asp", 404), ("both", 80, "clientleftday.asp", 200),
            ("both", 443, "clientrequest.asp", 404), ("both", 99, "clientaccounting.asp", 404),
            ("account", 443, "clientversion.asp", 200), ("account", 99, "clientversion.asp", 404),
            ("account", 80, "clientrequest.asp", 200), ("backup", 99, "serverlistnew.asp", 200),
            ("backup", 443, "clientversion.asp", 404), ("backup", 80, "clientaccounting.asp", 404),
        ]
        for role in ("both", "account", "backup"):
            with standin.StandIn(self.addr, role=role) as s:
                # A scripted page without a port answers only at its places too.
                s.set_reply("clientleftday.asp", body="7")
                for case_role, port, page, status in cases:
                    if case_role == role:
                        with self.subTest(role=role, port=port, page=page):
                            self.assertEqual(post(self.addr, port, page)[0].split(" ")[1], str(status))
                self.assertEqual(post(self.addr, 80, "clientleftday.asp")[1], b"not found" if role == "backup" else b"7")
                self.assertEqual(post(self.addr, 443, "clientleftday.asp")[0], "HTTP/1.0 404 Not Found")
                wrong = [(r.port, r.page) for r in s.misplaced()]
                self.assertIn((443, "clientleftday.asp"), wrong)
                self.assertEqual(len(wrong), len([c for c in cases if c[0] == role and c[3] == 404]) + 1
                                 + (role == "backup"))

    def test_faults_endless_trickle_stall_and_refuse(self):
        with standin.StandIn(self.addr, ports=(18080, 18443), stall=(18443,)) as s:
            s.set_reply("a.asp", port=18080, mode="endless")
            s.set_reply("b.asp", port=18080, mode="trickle", chunk_delay=0.05)
            # endless: far more than any reply, until the client closes
            with socket.create_connection((self.addr, 18080), timeout=10) as c:
                c.sendall(b"POST /a.asp HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
                got = 0
                while got < 6 << 20:
                    got += len(c.recv(1 << 20))
            poll(lambda: s.endless_closed == 1, 10, "the endless reply to see the close")
            # trickle: a byte at a time
            with socket.create_connection((self.addr, 18080), timeout=10) as c:
                c.sendall(b"POST /b.asp HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
                data = b""
                while data.count(b".") < 3:
                    data += c.recv(100)
            # stall: the connection is never completed
            c = socket.socket()
            c.settimeout(1.5)
            with self.assertRaises(socket.timeout):
                c.connect((self.addr, 18443))
            c.close()
            # refused from now on, and back
            s.refuse_port(18080)
            with self.assertRaises(ConnectionRefusedError):
                post(self.addr, 18080, "clientrequest.asp")
            s.accept_port(18080)
            s.set_reply("clientrequest.asp", port=18080, body="ok")
            self.assertEqual(post(self.addr, 18080, "clientrequest.asp")[1], b"ok")

    def test_ends_when_its_parent_ends(self):
        pidfile = os.path.join(self.tmp.name, "pid")
        # A parent that starts the stand-in, waits until it listens, and leaves.
        parent = subprocess.run([sys.executable, "-c", f"""
import subprocess, sys
p = subprocess.Popen([sys.executable, {STANDIN!r}, "--address", {self.addr!r}, "--ports", "80"],
                     stdout=subprocess.PIPE, text=True)
p.stdout.readline()
open({pidfile!r}, "w").write(str(p.pid))
"""], timeout=60)
        self.assertEqual(parent.returncode, 0)
        with open(pidfile) as f:
            pid = int(f.read())
        poll(lambda: gone(pid), 30, "the orphaned stand-in to end")


if __name__ == "__main__":
    unittest.main()
