"""A small driver for headless Chromium over its DevTools protocol, on a pipe (no sockets, no
third-party modules): start the browser, open pages, send commands, read events."""

import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


def find_chromium():
    """Chromium from $KC_CHROMIUM, else the first of its usual names on PATH."""
    named = os.environ.get("KC_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    # The browser's own connections (updates, sync, field trials) are off: the page under test is
    # the only traffic, on loopback.
    FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync"]

    def __init__(self, executable, extra_flags=(), window=(1280, 720)):
        self.profile = tempfile.mkdtemp(prefix="kc-chromium-")
        flags = list(self.FLAGS) + [f"--user-data-dir={self.profile}",
                                    f"--window-size={window[0]},{window[1]}",
                                    "--remote-debugging-pipe", *extra_flags]
        # Chromium's sandbox refuses to start as root; an ordinary user keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def wire_pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.log = open(os.path.join(self.profile, "browser.log"), "wb")
        self.process = subprocess.Popen([executable, *flags, "about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log, pass_fds=(3, 4),
                                        preexec_fn=wire_pipes)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 1
        self.events = []

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def browser_log(self):
        with open(os.path.join(self.profile, "browser.log"), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer from the browser in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser closed its pipe:\n" + self.browser_log()[-3000:])
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=None, timeout=30):
        """Sends one command and returns its result; events read meanwhile are kept."""
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._next_id += 1
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == message["id"]:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def pump(self, seconds):
        """Reads events for a while."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                reply = self._read_message(deadline)
                if "method" in reply:
                    self.events.append(reply)
        except BrowserError as e:
            if "in time" not in str(e):
                raise

    def new_context(self):
        """A browser context of its own: a profile's storage, cache and service workers that no
        other context sees, as a fresh browser would have."""
        return self.call("Target.createBrowserContext", {"disposeOnDetach": False})[
            "browserContextId"]

    def open_page(self, url, viewport=None, scale=1, mobile=False, context=None,
                  before_load=None, network=None, safe_area=None):
        """A new tab on `url`, attached, its page `viewport` (width, height) CSS pixels large at
        `scale` device pixels per CSS pixel, in browser context `context` (the default one when
        None). `before_load` is JavaScript run in the page before its own scripts; `network` the
        conditions of Network.emulateNetworkConditions; `safe_area` the insets (top, right,
        bottom, left) of a phone's notch and home indicator, in CSS pixels."""
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.call("Target.createTarget", params)["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(f"{domain}.enable", session=session)
        if viewport:
            self.call("Emulation.setDeviceMetricsOverride",
                      {"width": viewport[0], "height": viewport[1], "deviceScaleFactor": scale,
                       "mobile": mobile}, session=session)
        if safe_area:
            top, right, bottom, left = safe_area
            self.call("Emulation.setSafeAreaInsetsOverride",
                      {"insets": {"top": top, "right": right, "bottom": bottom, "left": left}},
                      session=session)
        if before_load:
            self.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_load},
                      session=session)
        if network:
            self.call("Network.emulateNetworkConditions", network, session=session)
        self.call("Page.navigate", {"url": url}, session=session)
        return Page(self, session, target)

    def console_lines(self):
        """Every page's console lines so far, for a failure's report."""
        lines = []
        for e in self.events:
            if e["method"] == "Runtime.consoleAPICalled":
                p = e["params"]
                lines.append(p.get("type", "") + ": " + " ".join(
                    str(a.get("value", a.get("description"))) for a in p.get("args", [])))
        return lines


class Page:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, session=self.session, timeout=timeout)

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})

    def transferred(self):
        """Bytes that came over the network for this page (compressed as sent) by URL."""
        sizes = {}
        urls = {}
        for e in self.browser.events:
            if e.get("sessionId") != self.session:
                continue
            p = e.get("params", {})
            if e["method"] == "Network.responseReceived":
                urls[p["requestId"]] = (p["response"]["url"],
                                        p["response"].get("fromServiceWorker", False))
            elif e["method"] == "Network.loadingFinished" and p["requestId"] in urls:
                url, cached = urls[p["requestId"]]
                if not cached:
                    sizes[url] = sizes.get(url, 0) + p.get("encodedDataLength", 0)
        return sizes

    def warnings(self):
        """The browser's own warnings about this page (WebGL's among them)."""
        return [p["entry"].get("text", "") for e in self.browser.events
                if e.get("sessionId") == self.session and e["method"] == "Log.entryAdded"
                for p in [e["params"]] if p["entry"].get("level") == "warning"]

    def evaluate(self, expression, timeout=30):
        """The JSON value of a JavaScript expression (a promise is awaited)."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError(f"{expression}: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, poll=0.1):
        """Waits until the expression is truthy and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"waited {timeout} s for {expression}")
            self.browser.pump(poll)

    def errors(self):
        """Console errors, uncaught exceptions and failed loads of this page so far."""
        found = []
        for e in self.browser.events:
            if e.get("sessionId") != self.session:
                continue
            p = e.get("params", {})
            if e["method"] == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
                found.append("console: " + " ".join(str(a.get("value", a.get("description")))
                                                    for a in p.get("args", [])))
            elif e["method"] == "Runtime.exceptionThrown":
                d = p.get("exceptionDetails", {})
                found.append("exception: " + (d.get("exception", {}).get("description")
                                              or d.get("text", "")))
            elif e["method"] == "Log.entryAdded" and p.get("entry", {}).get("level") == "error":
                found.append("log: " + p["entry"].get("text", ""))
        return found

    def console(self):
        """Every console line of this page so far, as (type, text)."""
        lines = []
        for e in self.browser.events:
            if e.get("sessionId") == self.session and e["method"] == "Runtime.consoleAPICalled":
                p = e["params"]
                lines.append((p.get("type"), " ".join(str(a.get("value", a.get("description")))
                                                      for a in p.get("args", []))))
        return lines
