#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine, as any static web server would.

    serve_web.py [--root DIR] [--host ADDR] [--port N]

The default address is the loopback one, http://127.0.0.1:8080/; --host 0.0.0.0 lets a phone on
the same network open it (over plain http, which browsers treat as less trusted: the page then
tells a second tab apart by a record in local storage instead of a lock, and does not keep an
offline copy).

A file with a compressed copy beside it (NAME.br, NAME.gz, written by the build) is sent as that
copy to a browser that takes its encoding, brotli first, with the file's own type.
"""

import argparse
import email.utils
import functools
import http.server
import os
import sys

# Encodings by preference, with the suffix of their copies.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The encodings an Accept-Encoding header takes (those not refused with q=0)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and q[2:].strip() in ("0", "0.0", "0.00", "0.000"):
            continue
        taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it comes with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".json": "application/json",
                      ".webmanifest": "application/manifest+json"}

    def end_headers(self):
        # A rebuilt page is picked up at the next reload (the offline copy revalidates too).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) or not os.path.isfile(path):
            return super().send_head()
        taken = accepted(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            copy = path + suffix
            if encoding in taken and os.path.isfile(copy) and \
                    os.path.getmtime(copy) >= os.path.getmtime(path):
                return self.send_copy(path, copy, encoding)
        return super().send_head()

    def send_copy(self, path, copy, encoding):
        """The compressed copy of `path`, with the file's type and a 304 when unchanged."""
        stat = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        if since and not self.headers.get("If-None-Match"):
            try:
                when = email.utils.parsedate_to_datetime(since)
                if int(stat.st_mtime) <= when.timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        f = open(copy, "rb")
        try:
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def make_server(root, host="127.0.0.1", port=8080, quiet=False, handler=None):
    """A threaded server of `root`, not yet serving; port 0 takes a free one. `handler` is a
    subclass of Handler to serve with instead (a test's)."""
    server = http.server.ThreadingHTTPServer((host, port),
                                             functools.partial(handler or Handler, directory=root))
    server.quiet = quiet
    return server


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serves Kick Chain's browser build.")
    parser.add_argument("--root", default=os.path.join(here, "..", "build", "web"))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"serve_web: no page in {root}: build it first (./web --build)")
    server = make_server(root, args.host, args.port, quiet=True)
    host = "127.0.0.1" if args.host == "0.0.0.0" else args.host
    print(f"Kick Chain is served at http://{host}:{server.server_port}/ (Ctrl-C stops it)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
