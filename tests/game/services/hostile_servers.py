#!/usr/bin/env python3
"""Both programs against hostile configuration servers on the loopback, and against FIFOs and
devices where a configuration file is expected.

    hostile_servers.py SIM GAME ASSETS

Each server answer is a script: drip for ever, an endless chunked body, a gzip bomb, 100 Continue
for ever, endless headers, wrong types, a redirect. The simulator must report the built-in pacing
(2, 10, 1) and exit 0; the game must quit by itself after its frames and, told to quit while a
fetch drips with a deadline ten minutes away, quit at once. The programs read a copy of the assets
whose services.json shortens the fetch's deadline, so the script does not wait for it. Time
bounds here are hang guards only."""

import json
import os
import signal
import socket
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import zlib

GUARD = 60  # seconds: a program still running then has hung
DEFAULTS = {"cf_inter_level_show": 2, "cf_inter_time_delay_inter": 10.0, "cf_aoa_time_delay_inter": 1.0}
OK = b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


def gzip_bomb():
    """A gzip body of about 1 MB that unpacks to 1 GiB of zeros."""
    z = zlib.compressobj(9, zlib.DEFLATED, 31)
    zeros = bytes(1 << 20)
    return b"".join(z.compress(zeros) for _ in range(1024)) + z.flush()


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.lock = threading.Lock()
        self.seen = []  # paths asked for, in order
        self.hung_up = {}  # path -> the client hung up before the script was done
        self.stopping = threading.Event()
        self.bomb = gzip_bomb()


class Handler(socketserver.BaseRequestHandler):
    def send(self, data):
        """False once the client has gone."""
        try:
            self.request.sendall(data)
            return not self.server.stopping.is_set()
        except OSError:
            return False

    def flood(self, head, unit, total=64 << 20):
        if not self.send(head):
            return True
        sent = 0
        while sent < total:
            if not self.send(unit):
                return True
            sent += len(unit)
        return False

    def drip(self, data, pace=0.05, seconds=GUARD):
        end = time.monotonic() + seconds
        i = 0
        while time.monotonic() < end:
            if not self.send(data[i % len(data):i % len(data) + 1]):
                return True
            i += 1
            if self.server.stopping.wait(pace):
                return False
        return False

    def handle(self):
        self.request.settimeout(GUARD)
        request = b""
        while b"\r\n\r\n" not in request and len(request) < 16384:
            chunk = self.request.recv(1024)
            if not chunk:
                return
            request += chunk
        path = request.split(b" ")[1].decode() if request.count(b" ") >= 2 else "?"
        with self.server.lock:
            self.server.seen.append(path)
        hung_up = self.answer(path)
        with self.server.lock:
            self.server.hung_up[path] = hung_up

    def answer(self, path):
        body = lambda b: OK + b"Content-Length: %d\r\n\r\n" % len(b) + b
        if path == "/good":
            return not self.send(body(b'{"cf_inter_time_delay_inter": 30}'))
        if path == "/drip":
            return self.drip(OK + b"X-Slow: " + b"a" * 4000)
        if path == "/endless":
            return self.flood(OK + b"Transfer-Encoding: chunked\r\n\r\n", b"400\r\n" + b" " * 1024 + b"\r\n")
        if path == "/gzip":
            head = OK + b"Content-Encoding: gzip\r\nContent-Length: %d\r\n\r\n" % len(self.server.bomb)
            return not self.send(head + self.server.bomb)
        if path == "/continue":
            return self.flood(b"", b"HTTP/1.1 100 Continue\r\n\r\n")
        if path == "/headers":
            return self.flood(OK, b"X-Pad: " + b"a" * 100 + b"\r\n")
        if path == "/types":
            return not self.send(body(b'{"cf_inter_level_show": "0x10", "cf_inter_time_delay_inter": "nan", '
                                      b'"cf_aoa_time_delay_inter": true, "other": 1e11}'))
        if path == "/ranges":
            return not self.send(body(b'{"cf_inter_level_show": 2.5, "cf_inter_time_delay_inter": 1e11, '
                                      b'"cf_aoa_time_delay_inter": -5}'))
        if path == "/redirect":
            return not self.send(b"HTTP/1.1 302 Found\r\nLocation: /good\r\nContent-Length: 0\r\n\r\n")
        return not self.send(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")


def assets_with_deadline(real, where, seconds):
    """The real assets, with services.json's fetch deadline set to `seconds`."""
    os.makedirs(where)
    for name in os.listdir(real):
        if name != "services.json":
            os.symlink(os.path.join(real, name), os.path.join(where, name))
    with open(os.path.join(real, "services.json")) as f:
        settings = json.load(f)
    settings["remoteConfig"]["timeout"] = seconds
    with open(os.path.join(where, "services.json"), "w") as f:
        json.dump(settings, f)
    return where


def run(args, env):
    try:
        p = subprocess.run(args, env=env, capture_output=True, text=True, timeout=GUARD)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return None, "", "still running after %d s" % GUARD


def main():
    sim, game, real_assets = (os.path.abspath(a) for a in sys.argv[1:4])
    require_gl = os.environ.get("GV_REQUIRE_GL", "0") == "1"
    env = dict(os.environ, GV_LOG_LEVEL="info")
    server = Server()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d" % server.server_address[1]
    with tempfile.TemporaryDirectory(prefix="gv-hostile-") as tmp:
        env["XDG_STATE_HOME"] = os.path.join(tmp, "state")  # the game's log file, not the user's
        short = assets_with_deadline(real_assets, os.path.join(tmp, "short"), 0.5)
        far = assets_with_deadline(real_assets, os.path.join(tmp, "far"), 600)
        cases = [  # path, the pacing the simulator reports, what its log says
            ("/good", dict(DEFAULTS, cf_inter_time_delay_inter=30.0), "Remote configuration applied"),
            ("/drip", DEFAULTS, "no whole answer within 0.5 s"),
            ("/endless", DEFAULTS, "at most 8192 are taken"),
            ("/gzip", DEFAULTS, "the body is compressed (gzip)"),
            ("/continue", DEFAULTS, "interim (1xx) answers"),
            ("/headers", DEFAULTS, "headers are over 8192 bytes"),
            ("/types", DEFAULTS, 'cf_inter_level_show of "0x10" is not a whole number'),
            ("/ranges", DEFAULTS, "cf_inter_time_delay_inter of 100000000000 is not a number from 0 to 3600"),
            ("/redirect", DEFAULTS, "redirects are not followed"),
        ]
        for path, pacing, says in cases:
            code, out, err = run([sim, "--assets", short, "--level", "1", "--remote-config", url + path], env)
            if code != 0:
                fail("gulliver-sim against %s: exit %s: %s" % (path, code, err.strip()[-500:]))
                continue
            got = json.loads(out).get("pacing")
            if got != pacing:
                fail("gulliver-sim against %s reported pacing %s, not %s" % (path, got, pacing))
            if says not in err:
                fail("gulliver-sim against %s does not say \"%s\": %s" % (path, says, err.strip()[-500:]))
        for path in ("/drip", "/endless", "/continue", "/headers"):
            if not server.hung_up.get(path):
                fail("gulliver-sim waited for the server at %s to give up" % path)

        # The same servers for the game: it quits after its frames, whatever the fetch is doing,
        # and whatever it applies is the built-in pacing.
        game_runs = require_gl
        for path in [c[0] for c in cases[1:]]:
            data = os.path.join(tmp, "data")
            code, out, err = run([game, "--assets", short, "--data-dir", data, "--mute", "--frames", "30",
                                  "--remote-config", url + path], env)
            if code == 1 and "no window" in err and not require_gl:
                print("no OpenGL window: the game's part is not checked", file=sys.stderr)
                game_runs = False
                break
            if code != 0:
                fail("gulliver against %s: exit %s: %s" % (path, code, err.strip()[-500:]))
            for line in err.splitlines():
                if "Remote configuration applied" in line and "cf_inter_time_delay_inter 10," not in line:
                    fail("gulliver against %s applied %s" % (path, line))

        # Told to quit while the fetch drips, its deadline ten minutes away: it quits at once.
        if game_runs:
            with server.lock:
                asked = server.seen.count("/drip")
            p = subprocess.Popen([game, "--assets", far, "--data-dir", os.path.join(tmp, "data"), "--mute",
                                  "--remote-config", url + "/drip"], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE, text=True)
            end = time.monotonic() + GUARD
            while time.monotonic() < end and p.poll() is None:
                with server.lock:
                    if server.seen.count("/drip") > asked:
                        break
                time.sleep(0.05)
            if p.poll() is not None:
                fail("gulliver stopped before it fetched: %s" % p.stderr.read()[-500:])
            else:
                p.send_signal(signal.SIGTERM)
                try:
                    code = p.wait(timeout=GUARD)
                    if code != 0:
                        fail("gulliver told to quit during a fetch exited %d: %s" % (code, p.stderr.read()[-500:]))
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
                    fail("gulliver told to quit during a dripping fetch was still running after %d s" % GUARD)
            p.stderr.close()

        # FIFOs and devices where a file is expected: refused at once, exit 2.
        fifo = os.path.join(tmp, "fifo")
        os.mkfifo(fifo)
        refusals = [
            ([sim, "--assets", short, "--remote-config", fifo], "is not a regular file"),
            ([sim, "--assets", short, "--remote-config", "/dev/zero"], "is not a regular file"),
            ([game, "--assets", short, "--remote-config", fifo], "is not a regular file"),
            ([game, "--assets", short, "--remote-config", "/dev/zero"], "is not a regular file"),
            ([game, "--assets", short, "--screenshot", fifo], "is not a regular file"),
        ]
        for args, says in refusals:
            code, out, err = run(args, env)
            if code != 2 or says not in err:
                fail("%s: exit %s, not 2 with \"%s\": %s" % (" ".join(args[3:]), code, says, err.strip()[-300:]))

    server.stopping.set()
    server.shutdown()
    server.server_close()
    if failures:
        print("%d failed" % len(failures), file=sys.stderr)
        return 1
    print("hostile servers: both programs kept the built-in pacing and quit")
    return 0


if __name__ == "__main__":
    sys.exit(main())
