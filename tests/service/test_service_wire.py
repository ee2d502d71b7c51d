#!/usr/bin/env python3
"""The form post and the six exchanges on real WinINet under Wine, against the stand-in service.

The account server and the backup server are two stand-ins on two loopback addresses of this run's
own, each listening on 80, 443 and 99, so that a request that goes to the wrong server or port shows.
"""
import contextlib
import os
import sys
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
sys.path.insert(0, os.path.join(SOURCE, "substitutes", "service"))
import rig  # noqa: E402
import standin  # noqa: E402

# Nothing between the client and the stand-in: WinINet's preconfigured access reads these.
for _name in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"):
    os.environ.pop(_name, None)

CONTENT_TYPE = "application/x-www-form-urlencoded"


def hexarg(text):
    return "x" + text.encode("utf-8").hex()


def unhex(field):
    assert field.startswith("x"), field
    return bytes.fromhex(field[1:]).decode("utf-8")


class ServiceWire(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.account_address = rig.loopback_address(1)
        cls.backup_address = rig.loopback_address(2)
        cls.silent_address = rig.loopback_address(3)  # nothing listens here
        with contextlib.ExitStack() as stack:
            cls.account = stack.enter_context(standin.StandIn(cls.account_address, role=standin.ACCOUNT))
            cls.backup = stack.enter_context(standin.StandIn(cls.backup_address, role=standin.BACKUP))
            cls.wine = stack.enter_context(rig.WineSession())
            cls.resources = stack.pop_all()

    @classmethod
    def tearDownClass(cls):
        cls.resources.close()

    def setUp(self):
        for s in (self.account, self.backup):
            s.reset()

    # -- helpers ---------------------------------------------------------------------------------
    def tool(self, *args):
        r = self.wine.run([self.wine.bin("service_post_tool.exe"), *args], timeout=180)
        self.assertEqual(r.returncode, 0, f"tool {args}: {r.stdout} {r.stderr}")
        return r.stdout.strip().split(" ")

    def post(self, host, port, page, body=""):
        out = self.tool("post", host, str(port), page, hexarg(body))
        self.assertEqual(out[0], "reply")
        return unhex(out[1])

    def only_request(self, server):
        reqs = server.requests
        self.assertEqual(len(reqs), 1, reqs)
        return reqs[0]

    def assert_no_requests(self, *servers):
        for s in servers:
            self.assertEqual(s.requests, [], f"unexpected requests at {s.address}")

    # -- the wire form of one post ---------------------------------------------------------------
    def test_empty_body_wire_form(self):
        self.account.set_reply("clientversion.asp", body="20121001")
        self.assertEqual(self.post(self.account_address, 443, "clientversion.asp"), "20121001")
        req = self.only_request(self.account)
        self.assertEqual(req.port, 443)
        self.assertEqual(req.request_line, "POST /clientversion.asp HTTP/1.0")
        self.assertEqual(req.header("User-Agent"), "http generic")
        self.assertEqual(req.header_all("Content-Type"), [CONTENT_TYPE])
        self.assertEqual(req.header("Content-Length"), "0")
        self.assertEqual(req.body, b"")

    def test_gbk_body_goes_out_in_the_code_page_unescaped(self):
        cases = [
            # (body, bytes expected on the wire)
            ("username=张三 &x=1", "username=张三 &x=1".encode("gbk")),
            ("type=online&username=用户&ServerIP=192.0.2.1", "type=online&username=用户&ServerIP=192.0.2.1".encode("gbk")),
            # a character the code page lacks becomes the code page's stand-in character
            ("username=a\u0e01b", b"username=a?b"),
        ]
        for body, wire in cases:
            with self.subTest(body=body):
                self.account.clear()
                self.post(self.account_address, 80, "clientrequest.asp", body)
                req = self.only_request(self.account)
                self.assertEqual(req.port, 80)
                self.assertEqual(req.request_line, "POST /clientrequest.asp HTTP/1.0")
                self.assertEqual(req.header_all("Content-Type"), [CONTENT_TYPE])
                self.assertEqual(req.body, wire)
                self.assertEqual(req.header("Content-Length"), str(len(wire)))

    # -- reading the reply -----------------------------------------------------------------------
    def test_replies_of_every_length_come_back_whole(self):
        # The read buffer is 2048 bytes: one byte less, exactly one buffer, and several buffers.
        line = "列表" + "0123456789" * 3 + "\r\n"
        long_text = (line * 200)[:6000]
        cases = [
            ("2047 bytes", {"body": "a" * 2047}),
            ("exactly 2048 bytes", {"body": "b" * 2048}),
            ("2049 bytes", {"body": "c" * 2049}),
            ("long GBK text", {"body": long_text}),
            ("long GBK text in segments", {"body": long_text, "chunks": [700, 2048, 1], "chunk_delay": 0.3}),
            ("chunked transfer", {"body": long_text, "chunked": True, "chunks": [1000, 3000]}),
            ("no length, ends with the connection", {"body": long_text, "length": False}),
        ]
        for label, reply in cases:
            with self.subTest(label):
                self.account.set_reply("serverlistnew.asp", **reply)
                self.assertEqual(self.post(self.account_address, 443, "serverlistnew.asp"), reply["body"])

    def test_double_byte_character_split_between_reads(self):
        # "汉" is two bytes in GBK; each case cuts it between two reads of the client.
        cases = [
            ("across the 2048-byte buffer", {"body": "a" * 2047 + "汉字tail"}),
            ("across two segments in time", {"body": "abc汉字", "chunks": [4], "chunk_delay": 0.5}),
            ("across two segments past a buffer", {"body": "d" * 3000 + "汉字", "chunks": [3001], "chunk_delay": 0.5}),
        ]
        for label, reply in cases:
            with self.subTest(label):
                wire = reply["body"].encode("gbk")
                if "chunks" in reply:
                    cut = reply["chunks"][0]
                    self.assertGreaterEqual(wire[cut - 1], 0x81, "the cut falls after a lead byte")
                self.account.set_reply("clientleftday.asp", **reply)
                self.assertEqual(self.post(self.account_address, 80, "clientleftday.asp", "username=u"), reply["body"])

    def test_error_status_gives_its_body(self):
        for status in (404, 500, 503):
            with self.subTest(status=status):
                self.account.set_reply("clientversion.asp", status=status, body=f"<html>错误 {status}</html>")
                self.assertEqual(self.post(self.account_address, 443, "clientversion.asp"), f"<html>错误 {status}</html>")

    def test_failures_give_the_empty_text(self):
        # No server on the address: the connection is refused.
        self.assertEqual(self.post(self.silent_address, 80, "clientversion.asp"), "")
        # A server that takes the request and closes without a reply.
        self.account.set_reply("clientversion.asp", mode="close")
        self.assertEqual(self.post(self.account_address, 443, "clientversion.asp"), "")
        self.assertEqual(len(self.account.requests), 1)
        # A port that is not a port: nothing is sent.
        self.account.clear()
        self.assertEqual(self.post(self.account_address, "8o", "clientversion.asp"), "")
        self.assert_no_requests(self.account)

    def test_a_reply_cut_by_a_bound_counts_as_not_sent(self):
        # 64 KiB is the most a reply may bring; a request ends 10 s after its start (the deadline).
        bound = 64 * 1024
        cases = [
            ("exactly the bound", {"body": "k" * bound}, "k" * bound),
            ("one byte past the bound", {"body": "k" * (bound + 1)}, ""),
            ("one byte past the bound, no length", {"body": "k" * (bound + 1), "length": False}, ""),
            # "125.5" sent as "12" and, after the deadline, "5.5"
            ("the rest after the deadline", {"body": "125.5", "chunks": [2], "chunk_delay": 11}, ""),
        ]
        for label, reply, expected in cases:
            with self.subTest(label):
                self.account.set_reply("clientleftday.asp", **reply)
                self.assertEqual(self.post(self.account_address, 80, "clientleftday.asp", "username=u"), expected)

    def test_a_server_list_cut_by_the_bound_gives_the_built_in_servers(self):
        # Whole, the list is well formed; cut at 64 KiB it would end in "|C," and a Telecom server
        # with an empty name.
        tail = "#127.0.0.21,127.0.0.22|C,"
        head = "list:127.0.0.11|"
        whole = head + "N" * (64 * 1024 - len(head) - len(tail)) + tail + "D" * 1000
        self.assertEqual(whole.encode("gbk")[:64 * 1024].decode("gbk")[-len(tail):], tail)
        self.account.set_reply("serverlistnew.asp", port=443, body=whole)
        out = self.tool("list", "115", self.account_address, self.backup_address)
        self.assertEqual(out, ["reply", "x", "builtin"])

    def test_a_server_that_holds_its_answer_past_the_deadline(self):
        # Each holds out for 60 s, far past the deadline, and then answers: the client gave up
        # before, and closed the connection first. A server that trickles its header lines keeps
        # a blocked call of WinINet reading; Windows ends that call when the deadline closes its
        # handle, Wine's WinINet reads on until the head ends, and the answer that then comes is
        # not taken.
        cases = [
            ("silent", {"mode": "silent"}, True),
            ("a body that trickles", {"mode": "trickle", "chunk_delay": 0.5}, True),
            ("a head that trickles", {"mode": "trickle_head", "chunk_delay": 2}, False),
        ]
        for label, reply, closes_first in cases:
            with self.subTest(label):
                self.setUp()
                self.account.set_reply("clientversion.asp", hold=60, body="20121001", **reply)
                self.assertEqual(self.post(self.account_address, 443, "clientversion.asp"), "")
                req = self.only_request(self.account)
                if closes_first:
                    rig.poll(lambda: req.ended, 60, "the stand-in to see the end of the request")
                    self.assertEqual(req.ended, "client")

    # -- the six exchanges -----------------------------------------------------------------------
    def test_version_query_and_reach_code(self):
        cases = [
            # (account reply, backup reply, verdict, reach code, backup asked)
            ({"body": "20121001"}, None, 0, "115", False),
            ({"body": "20121002"}, None, 1, "", False),
            ({"mode": "close"}, {"body": "20121001"}, 0, "218", True),
            ({"status": 500, "body": "<html>error</html>"}, {"body": "20121001"}, 0, "218", True),
            ({"body": "0"}, {"body": "20121002"}, 2, "", True),
            ({"mode": "close"}, {"status": 404, "body": "not here"}, 0, "101", True),
        ]
        for account_reply, backup_reply, verdict, reach, asks_backup in cases:
            with self.subTest(account=account_reply, backup=backup_reply):
                self.setUp()
                self.account.set_reply("clientversion.asp", port=443, **account_reply)
                if backup_reply:
                    self.backup.set_reply("clientversion.asp", port=99, **backup_reply)
                out = self.tool("version", self.account_address, self.backup_address)
                self.assertEqual(out[0:2], ["verdict", str(verdict)])
                self.assertEqual(unhex(out[3]), reach)
                req = self.only_request(self.account)
                self.assertEqual((req.port, req.request_line, req.body), (443, "POST /clientversion.asp HTTP/1.0", b""))
                if asks_backup:
                    req = self.only_request(self.backup)
                    self.assertEqual((req.port, req.request_line, req.body), (99, "POST /clientversion.asp HTTP/1.0", b""))
                else:
                    self.assert_no_requests(self.backup)

    def test_server_list_by_reach_code(self):
        good = "list:192.0.2.10,192.0.2.11|联通 1,联通 2#198.51.100.20|电信 1"
        self.account.set_reply("serverlistnew.asp", port=443, body=good)
        self.backup.set_reply("serverlistnew.asp", port=99, body=good.replace("192.0.2.11", "192.0.2.12"))

        out = self.tool("list", "115", self.account_address, self.backup_address)
        self.assertEqual((unhex(out[1]), out[2:]), (good, ["servers", "2", "1"]))
        self.assertEqual(self.only_request(self.account).port, 443)
        self.assert_no_requests(self.backup)

        self.setUp()
        self.backup.set_reply("serverlistnew.asp", port=99, body=good.replace("192.0.2.11", "192.0.2.12"))
        out = self.tool("list", "218", self.account_address, self.backup_address)
        self.assertEqual(out[2:], ["servers", "2", "1"])
        self.assertIn("192.0.2.12", unhex(out[1]))
        req = self.only_request(self.backup)
        self.assertEqual((req.port, req.request_line, req.body), (99, "POST /serverlistnew.asp HTTP/1.0", b""))
        self.assert_no_requests(self.account)

        self.setUp()
        out = self.tool("list", "101", self.account_address, self.backup_address)
        self.assertEqual(out, ["reply", "x", "builtin"])
        self.assert_no_requests(self.account, self.backup)

        # A reply that is not a well-formed list counts as no list.
        self.setUp()
        self.account.set_reply("serverlistnew.asp", port=443, body="list:192.0.2.10|U1")
        out = self.tool("list", "115", self.account_address, self.backup_address)
        self.assertEqual(out[2], "builtin")

    def test_name_cut_inside_a_character_keeps_the_separator_after_it(self):
        # A name whose last character lost its second byte (a list cut at a byte count): the lone
        # lead byte becomes "?", and the "," or "#" after it still separates, so the list is read.
        def gbk(text):
            return text.encode("gbk")
        cut = gbk("联")[:1]
        cases = [
            ("before a comma",
             b"list:192.0.2.10,192.0.2.11|" + gbk("联通1号") + cut + b"," + gbk("联通2号") + b"#198.51.100.20|" + gbk("电信1号"),
             "list:192.0.2.10,192.0.2.11|联通1号?,联通2号#198.51.100.20|电信1号"),
            ("before the group's end",
             b"list:192.0.2.10,192.0.2.11|" + gbk("联通1号,联通2号") + cut + b"#198.51.100.20|" + gbk("电信1号") + cut,
             "list:192.0.2.10,192.0.2.11|联通1号,联通2号?#198.51.100.20|电信1号?"),
            ("before a line end",
             b"list:192.0.2.10,192.0.2.11|" + gbk("联通1号,联通2号") + cut + b"\r\n#198.51.100.20|" + gbk("电信1号") + b"\r\n",
             "list:192.0.2.10,192.0.2.11|联通1号,联通2号?\r\n#198.51.100.20|电信1号\r\n"),
            # "|" (0x7C) can be a second byte: there the two bytes are one character.
            ("a whole character ending in the byte of |",
             b"list:192.0.2.10,192.0.2.11|" + gbk("联通1号,亅") + b"#198.51.100.20|" + gbk("电信1号"),
             "list:192.0.2.10,192.0.2.11|联通1号,亅#198.51.100.20|电信1号"),
        ]
        for label, wire, text in cases:
            with self.subTest(label):
                self.setUp()
                self.account.set_reply("serverlistnew.asp", port=443, body_hex=wire.hex())
                out = self.tool("list", "115", self.account_address, self.backup_address)
                self.assertEqual(unhex(out[1]), text)
                self.assertEqual(out[2:], ["servers", "2", "1"])

    def test_remaining_hours(self):
        cases = [(" 120 ", "1"), ("12.5", "1"), ("<html>error</html>", "0"), ("", "0")]
        for reply, number in cases:
            with self.subTest(reply=reply):
                self.setUp()
                self.account.set_reply("clientleftday.asp", port=80, body=reply)
                out = self.tool("hours", self.account_address, hexarg("会员 a&b"))
                self.assertEqual((unhex(out[1]), out[3]), (reply, number))
                req = self.only_request(self.account)
                self.assertEqual(req.port, 80)
                self.assertEqual(req.request_line, "POST /clientleftday.asp HTTP/1.0")
                self.assertEqual(req.body, "username=会员 a&b".encode("gbk"))
                self.assert_no_requests(self.backup)

    def test_notices_and_accounting_report(self):
        cases = [
            (("online", self.account_address, hexarg("vip user"), "192.0.2.10"),
             "clientrequest.asp", "type=online&username=vip user&ServerIP=192.0.2.10"),
            (("offline", self.account_address, hexarg("vip&1"), "201293857120.7055475"),
             "clientrequest.asp", "type=offline&username=vip&1&SessionID=201293857120.7055475"),
            (("accounting", self.account_address, hexarg("张三"), hexarg("2012-9-3 8:5:7"), "3725", "123456",
              "7654321", "99999", "192.0.2.10", "1"),
             "clientaccounting.asp",
             "username=张三&StartDate=2012-9-3n8:5:7&KeepTime=3725&BytesSend=123456&BytesReceived=7654321"
             "&MaxSpeed=99999&ServerIP=192.0.2.10&intWill=1"),
        ]
        for args, page, body in cases:
            with self.subTest(args[0]):
                self.setUp()
                out = self.tool(*args)
                self.assertEqual(unhex(out[1]), "ok")
                req = self.only_request(self.account)
                self.assertEqual(req.port, 80)
                self.assertEqual(req.request_line, f"POST /{page} HTTP/1.0")
                self.assertEqual(req.header("User-Agent"), "http generic")
                self.assertEqual(req.header_all("Content-Type"), [CONTENT_TYPE])
                wire = body.encode("gbk")
                self.assertEqual(req.body, wire)
                self.assertEqual(req.header("Content-Length"), str(len(wire)))
                self.assert_no_requests(self.backup)


if __name__ == "__main__":
    rig.main_unittest()
