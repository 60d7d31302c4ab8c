#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine, as any static web server would.

    serve_web.py [--root DIR] [--host ADDR] [--port N]

The default address is the loopback one, http://127.0.0.1:8080/; --host 0.0.0.0 lets a phone on
the same network open it (over plain http, which browsers treat as less trusted: the page then
tells a second tab apart by a heartbeat instead of a lock).
"""

import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it comes with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt page is picked up at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def make_server(root, host="127.0.0.1", port=8080, quiet=False):
    """A threaded server of `root`, not yet serving; port 0 takes a free one."""
    server = http.server.ThreadingHTTPServer((host, port),
                                             functools.partial(Handler, directory=root))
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
