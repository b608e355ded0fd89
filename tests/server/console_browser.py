#!/usr/bin/env python3
"""Drives the operator console in a real headless Chromium over the DevTools protocol.

Signs in with a wrong password (refused), then the right one, checks the pending cash-out and its
risk flags, posts its approve form with the CSRF token taken out (refused), approves it for real
and reads the ledger and the audit log. Screenshots of each page go to --out.

Standard library only: a minimal WebSocket client carries the protocol's JSON messages.
"""
import argparse
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class WebSocket:
    """A client for one ws:// connection: text frames out (masked), text frames in."""

    def __init__(self, url, timeout):
        check(url.startswith("ws://"), "not a ws:// address: " + url)
        hostport, path = url[len("ws://"):].split("/", 1)
        host, port = hostport.rsplit(":", 1)
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += self._recv()
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        check(b" 101 " in head.split(b"\r\n")[0], "the browser refused the WebSocket: " + head.decode(errors="replace"))

    def _recv(self):
        chunk = self.sock.recv(1 << 16)
        if not chunk:
            raise Failure("the browser closed the DevTools connection")
        return chunk

    def _read(self, n):
        while len(self.buffer) < n:
            self.buffer += self._recv()
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def _frame(self, opcode, data):
        header = bytearray([0x80 | opcode])
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(bytes(header) + mask + masked)

    def send(self, text):
        self._frame(0x1, text.encode())

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            opcode, length = first & 0x0F, second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if second & 0x80 else None
            payload = self._read(length)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            if opcode == 0x8:
                raise Failure("the browser closed the DevTools connection")
            if opcode == 0x9:
                self._frame(0xA, payload)
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()


class Page:
    """One browser tab, driven through DevTools calls, with the statuses of the documents it loaded."""

    def __init__(self, ws, timeout):
        self.ws, self.timeout, self.next_id, self.events = ws, timeout, 0, []
        self.call("Page.enable")
        self.call("Network.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == self.next_id:
                check("error" not in message, f"{method} failed: {message.get('error')}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, event):
        deadline = time.monotonic() + self.timeout
        while True:
            for message in self.events:
                if message.get("method") == event:
                    return message
            check(time.monotonic() < deadline, "timed out waiting for " + event)
            self.events.append(json.loads(self.ws.receive()))

    def document_status(self):
        """The HTTP status of the last document loaded since the action began."""
        statuses = [m["params"]["response"]["status"] for m in self.events
                    if m.get("method") == "Network.responseReceived" and m["params"].get("type") == "Document"]
        return statuses[-1] if statuses else None

    def loading(self, action):
        self.events.clear()
        action()
        self.wait_for("Page.loadEventFired")
        return self.document_status()

    def go(self, url):
        return self.loading(lambda: self.call("Page.navigate", url=url))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        check("exceptionDetails" not in result, f"script failed: {expression}: {result.get('exceptionDetails')}")
        return result["result"].get("value")

    def text(self):
        return self.evaluate("document.body.innerText")

    def click(self, selector):
        """A real mouse click at the middle of the element."""
        box = self.evaluate(f"(() => {{ const e = document.querySelector({json.dumps(selector)}); if (!e) return null;"
                            " e.scrollIntoView(); const r = e.getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        check(box is not None, "no element " + selector + " on the page")
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)

    def type_into(self, selector, text):
        self.evaluate(f"document.querySelector({json.dumps(selector)}).focus()")
        self.call("Input.insertText", text=text)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))


def start_browser(chromium, profile, timeout):
    args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--window-size=1280,900", "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"]
    # Chromium's sandbox cannot start as root; the project's users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.monotonic() + timeout
    while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
        check(browser.poll() is None, f"chromium exited with {browser.returncode}")
        check(time.monotonic() < deadline, "chromium did not open its DevTools port")
        time.sleep(0.1)
    port = int(open(port_file).read().split("\n")[0])
    return browser, port


def page_socket(port, timeout):
    deadline = time.monotonic() + timeout
    while True:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=timeout) as reply:
            pages = [t for t in json.load(reply) if t.get("type") == "page"]
        if pages:
            return pages[0]["webSocketDebuggerUrl"]
        check(time.monotonic() < deadline, "chromium opened no page")
        time.sleep(0.1)


def drive(page, base, password, cashout, out):
    row = f"#cashout-{cashout}"
    page.go(base + "/console")
    check("Operator sign-in" in page.text(), "the console did not send us to its sign-in page")
    check(page.evaluate("document.cookie") == "", "the session cookie is visible to scripts")

    page.type_into("#password", password + "-wrong")
    status = page.loading(lambda: page.click("#sign-in"))
    check(status == 403 and "Wrong password" in page.text(), f"a wrong password was not refused ({status})")
    page.screenshot(os.path.join(out, "1-wrong-password.png"))

    page.type_into("#password", password)
    status = page.loading(lambda: page.click("#sign-in"))
    check(status == 200 and "Cash-outs: pending" in page.text(), f"signing in failed ({status}): {page.text()[:200]}")
    check(page.evaluate(f"document.querySelector('{row}')?.dataset.status") == "pending", "the cash-out is not pending")
    flags = page.evaluate(f"document.querySelector('{row} .risk').innerText")
    check("new-player" in flags, "the risk flags are missing: " + str(flags))
    page.screenshot(os.path.join(out, "2-pending.png"))

    # The approve form as a forged page would post it: everything but the token.
    page.evaluate(f"document.querySelector('#approve-{cashout}').form.querySelector('input[name=csrf]').remove()")
    status = page.loading(lambda: page.click(f"#approve-{cashout}"))
    check(status == 403 and "not sent from this console" in page.text(), f"a post without its token was taken ({status})")
    page.screenshot(os.path.join(out, "3-no-token-refused.png"))
    page.go(base + "/console/cashouts")
    check(page.evaluate(f"document.querySelector('{row}')?.dataset.status") == "pending",
          "the refused post changed the cash-out")

    status = page.loading(lambda: page.click(f"#approve-{cashout}"))
    check(status == 200 and f"Cash-out {cashout} approved." in page.text(), f"approving failed ({status})")
    page.go(base + "/console/cashouts?status=all")
    check(page.evaluate(f"document.querySelector('{row}')?.dataset.status") == "approved",
          "the ledger does not show the cash-out approved")
    check("operator" in page.evaluate(f"document.querySelector('{row}').innerText"), "the decider is not shown")
    page.screenshot(os.path.join(out, "4-ledger-approved.png"))

    page.go(base + "/console/audit")
    actions = page.evaluate("[...document.querySelectorAll('#audit .action')].map(e => e.innerText)")
    check(actions[:3] == ["approve", "sign-in", "sign-in refused"], "the audit log reads " + str(actions))
    page.screenshot(os.path.join(out, "5-audit.png"))
    page.go(base + "/console/players")
    page.screenshot(os.path.join(out, "6-players.png"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--console", required=True, help="http://127.0.0.1:PORT of the admin listener")
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--cashout", required=True, type=int)
    parser.add_argument("--out", required=True)
    parser.add_argument("--timeout", type=float, default=30)
    options = parser.parse_args()
    with open(options.password_file) as f:
        password = f.readline().rstrip("\r\n")
    os.makedirs(options.out, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="console-browser-")
    browser = None
    try:
        browser, port = start_browser(options.chromium, profile, options.timeout)
        page = Page(WebSocket(page_socket(port, options.timeout), options.timeout), options.timeout)
        drive(page, options.console, password, options.cashout, options.out)
        print("console-browser: all steps passed; screenshots in " + options.out)
        return 0
    except (Failure, OSError, ValueError, KeyError) as e:
        print("console-browser: FAIL: " + str(e), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
