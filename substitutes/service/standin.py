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
                  "silent": accept, read the request and answer nothing for `hold` seconds,
                  then answer;
                  "endless": the head, then a body without end, sent as fast as it is taken,
                  until the client closes (the stand-in records that it did: `endless_closed`);
                  "trickle": the head (no length), then one "." each `chunk_delay` for `hold`
                  seconds, then the body, and the end with the connection;
                  "trickle_head": the status line, then one header line ("X-Wait: n") each
                  `chunk_delay` for `hold` seconds, then the rest of the answer
    hold          seconds that "silent", "trickle" and "trickle_head" hold out before they
                  answer; none (the default): until the client closes or the stand-in stops
    chunks        byte counts: the body is sent in segments of these sizes (the rest in the last)
    chunk_delay   seconds between two segments (default 0.2), so that they arrive apart
    chunked       true: "Transfer-Encoding: chunked" (an HTTP/1.1 reply) instead of Content-Length
    length        false: no Content-Length, the body ends when the connection closes
A request records how a held answer ended (`Request.ended`): "client" when the client closed the
connection first, "answered" once the answer went out whole.
Each page has its places, the server and port that the client asks it on: the version query and
the server list on the account server's 443 and the backup server's 99, the other three pages on
the account server's 80. A stand-in plays the account server, the backup server, or both (`role`,
"both" by default: one address for both servers, told apart by the port). Replies are looked up as
"<port>/<page>", then "<page>" (only at one of the page's places), then the default reply (only at
the page's places), then "<port>/*", then "*"; a request with no reply gets 404, so a request sent
to the wrong server or port fails. `misplaced()` lists the requests that came to a wrong place.

A script file: {"pages": {key: reply, ...}, "refuse": [ports], "stall": [ports]}; a refused port
is not listened on, so a connection to it is refused; a stalled port listens but never accepts,
with its queue kept full, so a connection to it is never completed.
"""

import argparse
import binascii
import contextlib
import json
import os
import select
import signal
import socket
import sys
import threading
import time

DEFAULT_PORTS = (80, 443, 99)
PAGES = ("clientversion.asp", "serverlistnew.asp", "clientleftday.asp", "clientrequest.asp",
         "clientaccounting.asp")

ACCOUNT, BACKUP = "account", "backup"
ROLES = {"both": (ACCOUNT, BACKUP), ACCOUNT: (ACCOUNT,), BACKUP: (BACKUP,)}

# Where the client asks each page: (server, port).
PLACES = {
    "clientversion.asp": ((ACCOUNT, 443), (BACKUP, 99)),
    "serverlistnew.asp": ((ACCOUNT, 443), (BACKUP, 99)),
    "clientleftday.asp": ((ACCOUNT, 80),),
    "clientrequest.asp": ((ACCOUNT, 80),),
    "clientaccounting.asp": ((ACCOUNT, 80),),
}

# What the service says when nothing else was scripted, by page.
DEFAULT_BODIES = {
    "clientversion.asp": "20121001",
    "serverlistnew.asp": "list:127.0.0.11,127.0.0.12|联通一号,联通二号#127.0.0.21|电信一号",
    "clientleftday.asp": "120",
    "clientrequest.asp": "ok",
    "clientaccounting.asp": "ok",
}


def places_of(role):
    """The (port, page) pairs that a stand-in of this role serves."""
    servers = ROLES[role]
    return {(port, page) for page, places in PLACES.items() for server, port in places if server in servers}


def default_replies(role="both"):
    """The default replies of a role, keyed "<port>/<page>" at the pages' places only."""
    return {f"{port}/{page}": {"body": DEFAULT_BODIES[page]} for port, page in sorted(places_of(role))}


DEFAULT_REPLIES = default_replies()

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
        self.ended = None  # of a held answer: "client" (closed by the client first) or "answered"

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
                 defaults=True, role="both", stall=()):
        # One address, or several (a list, or a text with commas): every one gets every port.
        if isinstance(address, str):
            address = [a.strip() for a in address.split(",") if a.strip()]
        self.addresses = list(address)
        self.address = self.addresses[0]
        self.ports = [int(p) for p in ports]
        self.refuse = {int(p) for p in refuse}
        self.stall = {int(p) for p in stall}
        self.record_dir = record_dir
        if role not in ROLES:
            raise ValueError(f"unknown role {role}")
        self.role = role
        self._places = places_of(role)
        self._defaults = default_replies(role) if defaults else {}
        self._replies = dict(replies or {})
        self.endless_closed = 0  # endless replies that the client closed
        self._requests = []
        self._lock = threading.Lock()
        self._changed = threading.Condition(self._lock)
        self._stopping = threading.Event()
        self._listeners = []
        self._by_port = {}  # (address, port) -> listening socket
        self._threads = []
        self._conns = set()
        self._fillers = []  # connections that keep a stalled port's queue full

    # -- lifetime --------------------------------------------------------------------------------
    def start(self):
        if self.record_dir:
            os.makedirs(self.record_dir, exist_ok=True)
        try:
            for address in self.addresses:
                for port in self.ports:
                    if port in self.refuse:
                        continue
                    if port in self.stall:
                        self._stall(address, port)
                    else:
                        self._listen(address, port)
        except OSError:
            self.stop()
            raise
        return self

    def _bind(self, address, port, backlog):
        """A listening socket on `address`:`port`, kept among the listeners of that port."""
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind((address, port))
        s.listen(backlog)
        self._listeners.append(s)
        self._by_port[(address, port)] = s
        return s

    def _listen(self, address, port):
        s = self._bind(address, port, 16)
        t = threading.Thread(target=self._accept_loop, args=(s, address, port), daemon=True)
        self._threads.append(t)
        t.start()

    def _stall(self, address, port):
        """Listens without ever accepting, and fills the queue with connections of our own: the
        system then drops further connection requests, so a client's connect never completes."""
        self._bind(address, port, 0)
        for _ in range(8):
            c = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            c.setblocking(False)
            c.connect_ex((address, port))
            self._fillers.append(c)
        time.sleep(0.2)

    def refuse_port(self, port):
        """From now on connections to `port` are refused (on every address)."""
        port = int(port)
        for key in [k for k in self._by_port if k[1] == port]:
            s = self._by_port.pop(key)
            self._listeners.remove(s)
            with contextlib.suppress(OSError):
                s.shutdown(socket.SHUT_RDWR)
            s.close()
        self.refuse.add(port)

    def accept_port(self, port):
        """Listens on `port` again after refuse_port()."""
        port = int(port)
        self.refuse.discard(port)
        for address in self.addresses:
            if (address, port) not in self._by_port:
                self._listen(address, port)

    def stop(self):
        self._stopping.set()
        for c in self._fillers:
            c.close()
        self._fillers = []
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
        self._by_port = {}
        self._threads = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # -- script ----------------------------------------------------------------------------------
    def set_reply(self, page, port=None, **reply):
        """Scripts the reply of a page ("*" for every page), on one port or at the page's places."""
        key = f"{port}/{page}" if port is not None else page
        with self._lock:
            self._replies[key] = reply

    def reset(self):
        """Back to the default replies, with no records."""
        with self._lock:
            self._replies = {}
            self._requests.clear()
            self.endless_closed = 0

    def placed(self, port, page):
        """Whether the page belongs on this port of this stand-in's server(s)."""
        return (int(port), page) in self._places

    def _reply_for(self, port, page):
        placed = [page] if self.placed(port, page) else []
        with self._lock:
            for replies, key in [(self._replies, f"{port}/{page}")] + [(self._replies, k) for k in placed] + [
                    (self._defaults, f"{port}/{page}"), (self._replies, f"{port}/*"), (self._replies, "*")]:
                if key in replies:
                    return dict(replies[key])
        return {"status": 404, "body": "not found"}

    # -- records ---------------------------------------------------------------------------------
    @property
    def requests(self):
        with self._lock:
            return list(self._requests)

    def clear(self):
        with self._lock:
            self._requests.clear()

    def misplaced(self):
        """The requests that came to a server or port where their page does not belong."""
        return [r for r in self.requests if not self.placed(r.port, r.page)]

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
        if mode in ("endless",):
            self._endless(conn, mode, float(reply.get("chunk_delay", 0.2)))
            return
        hold = reply.get("hold")
        until = None if hold is None else time.monotonic() + float(hold)
        delay = float(reply.get("chunk_delay", 0.2))
        body = reply_bytes(reply)
        status = int(reply.get("status", 200))
        reason = reply.get("reason", REASONS.get(status, "Status"))
        chunked = bool(reply.get("chunked", False))
        headers = [("Content-Type", "text/html"), ("Connection", "close")]
        if chunked:
            headers.append(("Transfer-Encoding", "chunked"))
        elif reply.get("length", True) and mode != "trickle":
            headers.append(("Content-Length", str(len(body))))
        headers += list(reply.get("headers", {}).items())
        version = "HTTP/1.1" if chunked else "HTTP/1.0"
        status_line = f"{version} {status} {reason}\r\n".encode("latin-1")
        header_lines = ("".join(f"{k}: {v}\r\n" for k, v in headers) + "\r\n").encode("latin-1")

        if mode == "silent":
            if not self._hold(conn, req, until, delay, lambda n: None):
                return
        elif mode == "trickle":
            conn.sendall(status_line + header_lines)
            if not self._hold(conn, req, until, delay, lambda n: conn.sendall(b".")):
                return
            conn.sendall(body)
            self._ended(req, "answered")
            with contextlib.suppress(OSError):
                conn.shutdown(socket.SHUT_WR)
            return
        elif mode == "trickle_head":
            conn.sendall(status_line)
            if not self._hold(conn, req, until, delay, lambda n: conn.sendall(b"X-Wait: %d\r\n" % n)):
                return
            status_line = b""

        segments = []
        rest = body
        for n in reply.get("chunks", []):
            segments.append(rest[:int(n)])
            rest = rest[int(n):]
        segments.append(rest)
        segments = [p for p in segments if p] or [b""]

        conn.sendall(status_line + header_lines)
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
        if mode != "answer":
            self._ended(req, "answered")
        try:
            conn.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    def _ended(self, req, how):
        with self._changed:
            req.ended = how
            self._changed.notify_all()

    def _hold(self, conn, req, until, delay, step):
        """Holds the answer back until `until` (for ever when None), calling `step(n)` every `delay`
        seconds (n = 1, 2, ...); true when the answer may go on, false when the client closed the
        connection first (recorded) or the stand-in stops."""
        n = 0
        next_step = time.monotonic() + delay
        while not self._stopping.is_set():
            now = time.monotonic()
            if until is not None and now >= until:
                return True
            wait = min(t for t in (next_step, until) if t is not None) - now
            try:
                readable, _, _ = select.select([conn], [], [], max(0.0, min(wait, 0.2)))
                if readable and not conn.recv(4096):
                    raise ConnectionResetError("closed by the client")
                if time.monotonic() >= next_step:
                    n += 1
                    step(n)
                    next_step += delay
            except OSError:
                self._ended(req, "client")
                return False
        return False

    def _endless(self, conn, mode, delay):
        conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n")
        block = b"0123456789abcdef" * 4096
        try:
            while not self._stopping.is_set():
                conn.sendall(block)
        except OSError:
            with self._lock:
                self.endless_closed += 1


def load_script(path):
    with open(path, encoding="utf-8") as f:
        script = json.load(f)
    return script.get("pages", {}), script.get("refuse", []), script.get("stall", [])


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
    ap.add_argument("--script", help="JSON file: {\"pages\": {...}, \"refuse\": [...], \"stall\": [...]}")
    ap.add_argument("--record", help="folder for one JSON file per request")
    ap.add_argument("--parent-pid", type=int, default=None,
                    help="end when this process ends (default: the process that started us)")
    args = ap.parse_args(argv)

    replies, refuse, stall = load_script(args.script) if args.script else ({}, [], [])
    ports = [int(p) for p in args.ports.split(",") if p.strip()]
    server = StandIn(args.address, ports, replies=replies, refuse=refuse, record_dir=args.record, stall=stall)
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
