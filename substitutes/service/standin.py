#!/usr/bin/env python3
"""A stand-in of the service's pages, for the tests and the demo.

It listens on one or more loopback addresses and the ports the client uses (the account server's 443 and 80,
the backup server's 99), answers the five pages with scripted replies and records every request.

Used from a test:

    sys.path.insert(0, os.path.join(os.environ["CORVANE_SOURCE"], "substitutes", "service"))
    import standin
    with standin.StandIn("127.1.2.3") as s:
        s.set_reply("clientversion.asp", body="20121001")
        s.set_reply("serverlistnew.asp", port=99, mode="close")
        ... run the client ...
        req = s.wait_requests(1)[0]        # request line, headers, raw body bytes, port

Run by hand (the demo, or a test that wants a separate process):

    python3 substitutes/service/standin.py --address 127.0.0.5 --ports 80,443,99 \
        --script replies.json --record /tmp/requests

It prints "ready <address> <ports>" once it listens, ends on SIGTERM or SIGINT, and ends by itself
when the process that started it ends.

A reply is a dict (in a script file: the values of "pages"), every key optional:
    status        HTTP status code, 200 by default; any other status still carries its body
    reason        reason phrase ("OK", "Not Found", ... by default)
    body          reply text, sent in `encoding`
    body_hex      the reply's raw bytes as hex (instead of body)
    encoding      "gbk" (the client's ANSI code page 936, the default) or any Python codec
    headers       further response headers, {"Name": "value"}
    mode          "answer" (default); "close": accept, read the request, close without a reply;
                  "silent": accept, read the request and never answer (until stop)
    chunks        byte counts: the body is sent in segments of these sizes (the rest in the last)
    chunk_delay   seconds between two segments (default 0.2), so that they arrive apart
    chunked       true: "Transfer-Encoding: chunked" (an HTTP/1.1 reply) instead of Content-Length
    length        false: no Content-Length, the body ends when the connection closes
Replies are looked up as "<port>/<page>", then "<page>", then "<port>/*", then "*"; a page
without a reply gets 404. A script file: {"pages": {key: reply, ...}, "refuse": [ports]}; a
refused port is not listened on, so a connection to it is refused.
"""

import argparse
import binascii
import json
import os
import signal
import socket
import sys
import threading
import time

DEFAULT_PORTS = (80, 443, 99)
PAGES = ("clientversion.asp", "serverlistnew.asp", "clientleftday.asp", "clientrequest.asp",
         "clientaccounting.asp")

# What the service says when nothing else was scripted.
DEFAULT_REPLIES = {
    "clientversion.asp": {"body": "20121001"},
    "serverlistnew.asp": {"body": "list:127.0.0.11,127.0.0.12|联通一号,联通二号#127.0.0.21|电信一号"},
    "clientleftday.asp": {"body": "120"},
    "clientrequest.asp": {"body": "ok"},
    "clientaccounting.asp": {"body": "ok"},
}

REASONS = {200: "OK", 302: "Found", 400: "Bad Request", 403: "Forbidden", 404: "Not Found",
           500: "Internal Server Error", 503: "Service Unavailable"}

MAX_HEAD = 64 * 1024
MAX_BODY = 16 * 1024 * 1024


class Request:
    """One request as it came over the wire."""

    def __init__(self, address, port, head, body):
        self.address = address
        self.port = port
        self.head = head  # the raw request head, bytes, without the blank line
        lines = head.decode("latin-1").split("\r\n")
        self.request_line = lines[0]
        parts = self.request_line.split(" ")
        self.method = parts[0] if parts else ""
        self.target = parts[1] if len(parts) > 1 else ""
        self.version = parts[2] if len(parts) > 2 else ""
        self.headers = []
        for line in lines[1:]:
            if ":" in line:
                name, value = line.split(":", 1)
                self.headers.append((name.strip(), value.strip()))
        self.body = body  # raw bytes

    @property
    def page(self):
        return self.target.lstrip("/").split("?", 1)[0]

    def header(self, name, default=None):
        """The last value of a header, by name without regard to case."""
        found = default
        for k, v in self.headers:
            if k.lower() == name.lower():
                found = v
        return found

    def header_all(self, name):
        return [v for k, v in self.headers if k.lower() == name.lower()]

    def to_json(self):
        return {"address": self.address, "port": self.port, "request_line": self.request_line,
                "headers": self.headers, "body_hex": self.body.hex()}

    @staticmethod
    def from_json(d):
        head = (d["request_line"] + "".join(f"\r\n{k}: {v}" for k, v in d["headers"])).encode("latin-1")
        return Request(d["address"], d["port"], head, bytes.fromhex(d["body_hex"]))

    def __repr__(self):
        return f"<Request {self.port} {self.request_line!r} body={self.body!r}>"


def read_records(directory):
    """The requests that a stand-in recorded into `directory`, in arrival order."""
    names = sorted(n for n in os.listdir(directory) if n.endswith(".json"))
    out = []
    for n in names:
        with open(os.path.join(directory, n), encoding="utf-8") as f:
            out.append(Request.from_json(json.load(f)))
    return out


def reply_bytes(reply):
    if "body_hex" in reply:
        return binascii.unhexlify(reply["body_hex"])
    return str(reply.get("body", "")).encode(reply.get("encoding", "gbk"))


class StandIn:
    """The stand-in server; start() binds every port (or raises), stop() ends it."""

    def __init__(self, address, ports=DEFAULT_PORTS, replies=None, refuse=(), record_dir=None,
                 defaults=True):
        # One address, or several (a list, or a text with commas): every one gets every port.
        if isinstance(address, str):
            address = [a.strip() for a in address.split(",") if a.strip()]
        self.addresses = list(address)
        self.address = self.addresses[0]
        self.ports = [int(p) for p in ports]
        self.refuse = {int(p) for p in refuse}
        self.record_dir = record_dir
        self._replies = dict(DEFAULT_REPLIES) if defaults else {}
        self._replies.update(replies or {})
        self._requests = []
        self._lock = threading.Lock()
        self._changed = threading.Condition(self._lock)
        self._stopping = threading.Event()
        self._listeners = []
        self._threads = []
        self._conns = set()

    # -- lifetime --------------------------------------------------------------------------------
    def start(self):
        if self.record_dir:
            os.makedirs(self.record_dir, exist_ok=True)
        try:
            for address in self.addresses:
                for port in self.ports:
                    if port in self.refuse:
                        continue
                    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                    s.bind((address, port))
                    s.listen(16)
                    self._listeners.append(s)
                    t = threading.Thread(target=self._accept_loop, args=(s, address, port), daemon=True)
                    self._threads.append(t)
        except OSError:
            self.stop()
            raise
        for t in self._threads:
            t.start()
        return self

    def stop(self):
        self._stopping.set()
        for s in self._listeners:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()
        with self._lock:
            conns = list(self._conns)
        for c in conns:
            try:
                c.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        for t in self._threads:
            t.join(5)
        self._listeners = []
        self._threads = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # -- script ----------------------------------------------------------------------------------
    def set_reply(self, page, port=None, **reply):
        """Scripts the reply of a page ("*" for every page), on one port or on all."""
        key = f"{port}/{page}" if port is not None else page
        with self._lock:
            self._replies[key] = reply

    def _reply_for(self, port, page):
        with self._lock:
            for key in (f"{port}/{page}", page, f"{port}/*", "*"):
                if key in self._replies:
                    return dict(self._replies[key])
        return {"status": 404, "body": "not found"}

    # -- records ---------------------------------------------------------------------------------
    @property
    def requests(self):
        with self._lock:
            return list(self._requests)

    def clear(self):
        with self._lock:
            self._requests.clear()

    def wait_requests(self, count, timeout=60.0):
        """Waits until at least `count` requests arrived; gives them all (or raises on time-out)."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while len(self._requests) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"{len(self._requests)} of {count} requests arrived: {self._requests}")
                self._changed.wait(left)
            return list(self._requests)

    def _record(self, req):
        with self._changed:
            index = len(self._requests)
            self._requests.append(req)
            self._changed.notify_all()
        if self.record_dir:
            path = os.path.join(self.record_dir, f"{index:05d}.json")
            with open(path + ".tmp", "w", encoding="utf-8") as f:
                json.dump(req.to_json(), f, ensure_ascii=False)
            os.replace(path + ".tmp", path)

    # -- serving ---------------------------------------------------------------------------------
    def _accept_loop(self, listener, address, port):
        while not self._stopping.is_set():
            try:
                conn, _ = listener.accept()
            except OSError:
                return
            t = threading.Thread(target=self._serve, args=(conn, address, port), daemon=True)
            t.start()

    def _serve(self, conn, address, port):
        with self._lock:
            self._conns.add(conn)
        try:
            req = self._read_request(conn, address, port)
            if req is None:
                return
            self._record(req)
            self._answer(conn, port, req)
        except OSError:
            pass
        finally:
            with self._lock:
                self._conns.discard(conn)
            try:
                conn.close()
            except OSError:
                pass

    def _read_request(self, conn, address, port):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = conn.recv(4096)
            if not chunk:
                return None
            data += chunk
            if len(data) > MAX_HEAD:
                return None
        head, rest = data.split(b"\r\n\r\n", 1)
        req = Request(address, port, head, b"")
        try:
            length = int(req.header("Content-Length", "0"))
        except ValueError:
            length = 0
        length = max(0, min(length, MAX_BODY))
        while len(rest) < length:
            chunk = conn.recv(65536)
            if not chunk:
                break
            rest += chunk
        req.body = rest[:length]
        return req

    def _answer(self, conn, port, req):
        reply = self._reply_for(port, req.page)
        mode = reply.get("mode", "answer")
        if mode == "close":
            return
        if mode == "silent":
            self._stopping.wait()
            return
        body = reply_bytes(reply)
        status = int(reply.get("status", 200))
        reason = reply.get("reason", REASONS.get(status, "Status"))
        chunked = bool(reply.get("chunked", False))
        headers = [("Content-Type", "text/html"), ("Connection", "close")]
        if chunked:
            headers.append(("Transfer-Encoding", "chunked"))
        elif reply.get("length", True):
            headers.append(("Content-Length", str(len(body))))
        headers += list(reply.get("headers", {}).items())
        version = "HTTP/1.1" if chunked else "HTTP/1.0"
        head = f"{version} {status} {reason}\r\n" + "".join(f"{k}: {v}\r\n" for k, v in headers) + "\r\n"

        segments = []
        rest = body
        for n in reply.get("chunks", []):
            segments.append(rest[:int(n)])
            rest = rest[int(n):]
        segments.append(rest)
        segments = [p for p in segments if p] or [b""]
        delay = float(reply.get("chunk_delay", 0.2))

        conn.sendall(head.encode("latin-1"))
        for i, segment in enumerate(segments):
            if i:
                # Apart in time, so that the client reads them separately.
                if self._stopping.wait(delay):
                    return
            if chunked:
                if segment:
                    conn.sendall(b"%x\r\n" % len(segment) + segment + b"\r\n")
            else:
                conn.sendall(segment)
        if chunked:
            conn.sendall(b"0\r\n\r\n")
        try:
            conn.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def load_script(path):
    with open(path, encoding="utf-8") as f:
        script = json.load(f)
    return script.get("pages", {}), script.get("refuse", [])


def _watch_parent(parent, own_parent, stop):
    while not stop.is_set():
        if (own_parent and os.getppid() != parent) or not _alive(parent):
            stop.set()
            return
        stop.wait(0.5)


def _alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def main(argv=None):
    ap = argparse.ArgumentParser(description="Stand-in of the service's pages.")
    ap.add_argument("--address", required=True,
                    help="loopback address(es) to listen on, e.g. 127.0.0.5 or 127.0.0.5,127.0.0.6")
    ap.add_argument("--ports", default=",".join(str(p) for p in DEFAULT_PORTS))
    ap.add_argument("--script", help="JSON file: {\"pages\": {...}, \"refuse\": [...]}")
    ap.add_argument("--record", help="folder for one JSON file per request")
    ap.add_argument("--parent-pid", type=int, default=None,
                    help="end when this process ends (default: the process that started us)")
    args = ap.parse_args(argv)

    replies, refuse = load_script(args.script) if args.script else ({}, [])
    ports = [int(p) for p in args.ports.split(",") if p.strip()]
    server = StandIn(args.address, ports, replies=replies, refuse=refuse, record_dir=args.record)
    server.start()

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    own_parent = args.parent_pid is None
    parent = os.getppid() if own_parent else args.parent_pid
    threading.Thread(target=_watch_parent, args=(parent, own_parent, stop), daemon=True).start()
    listening = [str(p) for p in ports if p not in {int(r) for r in refuse}]
    print(f"ready {','.join(server.addresses)} {','.join(listening)}", flush=True)
    while not stop.wait(0.5):
        pass
    server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
