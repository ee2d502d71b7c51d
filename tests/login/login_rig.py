"""What the login window's Wine tests share: the program in a folder of its own with its own
corvane.ini and dial-up scenario, the client's settings in the registry, the message window, the
login window's controls, and the stand-in of the service inside a network namespace of the test's
own (where the connect reaches the routes, so that no route of the machine is touched).

    from login_rig import *
    client = Client(address, scenario)
    p = client.start(w)
    dismiss_notice(w, "Corvo客户端过期")
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ.get("CORVANE_SOURCE",
                        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))
sys.path.insert(0, os.path.join(SOURCE, "substitutes", "service"))
import rig  # noqa: E402
import standin  # noqa: E402

SHOTS = os.path.join(rig.BUILD, "screenshots")
FORM1 = "Corvane"
NOTICE = "Corvo提示"
KEY = r"HKLM\SOFTWARE\QVLX"
FREE_USER = "mowl"
FREE_PASSWORD = "freepw"
PREFIX = "cv-"
SUBSTITUTE_USER = "subuser"
SUBSTITUTE_PASSWORD = "subpw"
TUNNEL_IP = "172.24.37.5"
UNICOM_BUILTIN = [f"127.0.1.{i}" for i in range(1, 9)]
TELECOM_BUILTIN = [f"127.0.2.{i}" for i in range(1, 9)]
LIST_HINT = "点右侧手工选择线路→"
# Wine's own WMI provider switched off for a program: every WMI query fails.
WMI_OFF = {"WINEDLLOVERRIDES": "mscoree,mshtml=;rasapi32=n,b;wbemprox="}


def ids(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"(k\w+) = (\d+),", f.read())}


ID = ids("login/login_ids.h")
ID.update(ids("ui/control_ids.h"))
SESSION_LABEL = ids("session/session_ids.h")["kForm2Label1"]


def list_text_id(n):
    """The text area (JTexto) of XPCombo n: the control's id times 10 plus 3."""
    return ID[f"kForm1XPCombo{n}"] * 10 + 3


def hexed(text):
    return text.encode("gbk").hex()


class Client:
    """The program in a folder of its own, with a configuration on `address` and a scenario.
    The links it opens are recorded in `pages_log` when a recorder stands in for the browser or
    for "explorer" (install_recorder() puts one in a folder)."""

    def __init__(self, address, scenario="step_delay 100\n"):
        self.dir = tempfile.mkdtemp(prefix="corvane-login-")
        for name in ("corvane.exe", "rasapi32.dll"):
            shutil.copy(rig.WineSession.bin(name), self.dir)
        unicom = "\n".join(f"UNICOM{i} = {a}" for i, a in enumerate(UNICOM_BUILTIN, 1))
        telecom = "\n".join(f"TELECOM{i} = {a}" for i, a in enumerate(TELECOM_BUILTIN, 1))
        with open(os.path.join(self.dir, "corvane.ini"), "w", encoding="utf-8-sig") as f:
            f.write(f"[service]\nACCOUNT_SERVER = {address}\nBACKUP_SERVER = {address}\nWEB_SITE = {address}\n"
                    f"PORT_CHECK_SITE = {address}\n[accounts]\nFREE_USER = {FREE_USER}\n"
                    f"FREE_PASSWORD = {FREE_PASSWORD}\nSUBSTITUTE_USER = {SUBSTITUTE_USER}\n"
                    f"SUBSTITUTE_PASSWORD = {SUBSTITUTE_PASSWORD}\n"
                    f"PASSWORD_PREFIX = {PREFIX}\n[BUILTIN_SERVERS]\n{unicom}\n{telecom}\n"
                    f"[PROBE_SITES]\nSITE1 = localhost, 127.0.3.1\nSITE2 = localhost, 127.0.3.2\n"
                    f"SITE3 = localhost, 127.0.3.3\nSITE4 = localhost, 127.0.3.4\n")
        self.scenario = os.path.join(self.dir, "scenario.txt")
        self.set_scenario(scenario)
        self.ras_log = os.path.join(self.dir, "ras.log")
        self.pages_log = os.path.join(self.dir, "pages.log")

    def set_scenario(self, scenario):
        """The substitute reads its scenario again at every dial."""
        with open(self.scenario, "w") as f:
            f.write(scenario)

    def install_recorder(self, folder, name="explorer.exe"):
        """The page recorder under `name` in `folder` (beside the program, say); gives its path."""
        path = os.path.join(folder, name)
        shutil.copy(rig.WineSession.bin("page_recorder.exe"), path)
        return path

    def start(self, w, env=None, cwd=None):
        e = {"CORVANE_RAS_SCENARIO": "Z:" + self.scenario, "CORVANE_RAS_LOG": "Z:" + self.ras_log,
             "CORVANE_PAGES_LOG": "Z:" + self.pages_log}
        e.update(env or {})
        return w.spawn([os.path.join(self.dir, "corvane.exe")], cwd=cwd or self.dir, env=e)

    def log(self):
        if not os.path.exists(self.ras_log):
            return ""
        with open(self.ras_log, encoding="latin-1") as f:
            return f.read()

    def calls(self, name):
        """The substitute's log lines of one function, in order."""
        return [line for line in self.log().splitlines() if line.split("\t", 1)[0] == name]

    def page_starts(self):
        """Every start of a recorder so far, in order: its name ("explorer" or "browser"), the
        folder it lies in (lower case, as Windows names it), the program that started it, its
        command line and its arguments."""
        if not os.path.exists(self.pages_log):
            return []
        with open(self.pages_log, encoding="utf-8") as f:
            return [dict(zip(("how", "folder", "parent", "command"), fields[:4]), args=fields[4:])
                    for fields in (line.rstrip("\n").split("\t") for line in f if line.strip())]

    def pages(self):
        """The links opened so far: (how, address) pairs, "explorer" or "browser"."""
        return [(s["how"], s["args"][0] if s["args"] else "") for s in self.page_starts()]

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def reset_settings(w, **dwords):
    """No settings (the first run), or only the DWORD values given."""
    w.run(["reg", "delete", KEY, "/f"])
    for name, value in dwords.items():
        w.run(["reg", "add", KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f"], check=True)


def set_string(w, name, value):
    w.run(["reg", "add", KEY, "/v", name, "/t", "REG_SZ", "/d", value, "/f"], check=True)


def settings(w):
    """The values under the client's key: name -> (type, data)."""
    out = w.run(["reg", "query", KEY]).stdout
    values = {}
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = (parts[1], parts[2].strip() if len(parts) > 2 else "")
    return values


def notice(w):
    """The hwnd of the visible message window, or None."""
    for x in w.windows():
        if x["caption"] == NOTICE and x["visible"]:
            return x["hwnd"]
    return None


def wait_notice(w, title, timeout=90):
    """Waits for the message window with `title`; gives its hwnd."""
    return rig.poll(lambda: (lambda h: h if h and w.text(h, ID["kForm3Label2"]) == title else None)(notice(w)),
                    timeout, f"the notice {title}")


def dismiss_notice(w, title, timeout=90):
    """Waits for the message window with `title`, closes it with its OK button."""
    win = wait_notice(w, title, timeout)
    w.click(win, ID["kForm3Image2"])
    rig.poll(lambda: w.text(NOTICE, ID["kForm3Label2"]) != title, 30, f"the notice {title} to close")


def state_line(w):
    return w.text(FORM1, ID["kForm1LblState"]) or ""


def lists_filled(w):
    return w.text(FORM1, list_text_id(1)) not in (None, "", LIST_HINT)


def enabled(w, control_id, window=FORM1):
    for child in w.children(window):
        if child["id"] == control_id:
            return child["enabled"]
    return None


def checked(w, control_id, window=FORM1):
    """Whether an option or check box is ticked."""
    return w.driver("checked", window, control_id) == "1"


def start_login(w, client, env=None, **dwords):
    """Starts the program on the settings given (as reset_settings takes them); gives the process
    and its login window once the lists are filled."""
    reset_settings(w, **dwords)
    p = client.start(w, env=env)
    win = w.wait_window(FORM1, timeout=60)
    rig.poll(lambda: lists_filled(w), 60, "the lists to be filled")
    return p, win


def type_into(w, win, control, text):
    """Clicks into a box and types `text` over its whole text. The click places the caret where it
    falls when the box has the focus already (the user box has it at start), so the text is
    selected with the keys first."""
    w.click(win, ID[control])
    w.key("End", "shift+Home")
    w.type(text)


def log_in(w, win, user, password, remember=False, redial=False):
    """Types the account as a user does."""
    type_into(w, win, "kForm1TxtUname", user)
    type_into(w, win, "kForm1TxtUpwd", password)
    rig.poll(lambda: w.text(win, ID["kForm1TxtUname"]) == user, 30, "the typed name")
    if remember:
        w.click(win, ID["kForm1Check1"])
    if redial:
        w.click(win, ID["kForm1Check2"])


def form(body):
    """A form body as a dict (the values as sent)."""
    return dict(pair.split("=", 1) for pair in body.decode("gbk").split("&") if "=" in pair)


SERVICE_ADDRESS = "127.0.0.5"
DEFAULT_PAGES = {"clientversion.asp": {"body": "20121001"},
                 "serverlistnew.asp": {"body": "list:127.0.0.11|联通一号#127.0.0.21|电信一号"},
                 "clientleftday.asp": {"body": "120"}, "clientrequest.asp": {"body": "ok"},
                 "clientaccounting.asp": {"body": "ok"}}


class NamespaceService:
    """A namespace of the test's own whose veth interface carries the tunnel address (its peer in
    a second namespace, where nothing answers), and the stand-in inside it on SERVICE_ADDRESS with
    the replies `pages`. requests() gives what it received; skips the test where no namespace can
    be made."""

    def __init__(self, test, pages=None):
        try:
            self.ns = rig.Netns()
        except (subprocess.CalledProcessError, OSError) as exc:
            test.skipTest(f"no network namespace can be made here ({exc})")
        test.addCleanup(self.ns.close)
        self.peer = rig.Netns(self.ns.name.replace("cvn", "cvp", 1))
        test.addCleanup(self.peer.close)
        tun = self.ns.veth(TUNNEL_IP + "/16", name="tun0", outside_netns=self.peer)
        self.ns.ip("route", "replace", "default", "dev", tun)
        self.address = SERVICE_ADDRESS
        work = tempfile.mkdtemp(prefix="corvane-records-")
        test.addCleanup(shutil.rmtree, work, True)
        self.records = os.path.join(work, "req")
        script = os.path.join(work, "script.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump({"pages": dict(DEFAULT_PAGES, **(pages or {}))}, f, ensure_ascii=False)
        service = subprocess.Popen(self.ns.exec_prefix() + [sys.executable, os.path.join(SOURCE, "substitutes", "service",
                                                                                           "standin.py"),
                                                             "--address", self.address, "--ports", "80,443,99",
                                                             "--script", script, "--record", self.records,
                                                             "--parent-pid", str(os.getpid())],
                                   stdout=subprocess.PIPE, text=True)
        test.addCleanup(lambda: (service.terminate(), service.wait(10), service.stdout.close()))
        test.assertTrue(service.stdout.readline().startswith("ready"))

    def requests(self):
        """What the stand-in received, in order: (standin.Request, the time it was recorded)."""
        if not os.path.isdir(self.records):
            return []
        out = []
        for name in sorted(n for n in os.listdir(self.records) if n.endswith(".json")):
            path = os.path.join(self.records, name)
            with open(path, encoding="utf-8") as f:
                out.append((standin.Request.from_json(json.load(f)), os.path.getmtime(path)))
        return out

    def sent(self, page):
        """The form bodies sent to one page, in order."""
        return [form(r.body) for r, _ in self.requests() if r.page == page]


class Watch:
    """Every text that a control shows in the top-level windows of one caption, as the driver's
    watch sees it (it looks every few milliseconds, so a text shown for a moment is seen too)."""

    def __init__(self, w, caption, control_id):
        self.p = w.spawn([w.bin("driver.exe"), "watch", caption, str(control_id)])

    def shown(self):
        """(hwnd, text) pairs in the order they were seen."""
        with open(self.p.out_path, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t", 1)) for line in f if "\t" in line]

    def texts(self):
        return [text for _, text in self.shown()]


def list_items(w, n, window=FORM1):
    """The entries of XPCombo n (its inner combo box: the control's id times 10 plus 4)."""
    out = w.driver("items", window, ID[f"kForm1XPCombo{n}"] * 10 + 4)
    return out.splitlines() if out else []
