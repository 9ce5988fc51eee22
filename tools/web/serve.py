#!/usr/bin/env python3
"""Serves the browser build's page (fairyday.html, .js, .wasm, .data) and nothing else, plus a folder
of scripts for ?script=/scripts/NAME when asked. Prints the address to open."""

import argparse
import http.server
import os
import shutil
import sys

PAGE = {
    "fairyday.html": "text/html; charset=utf-8",
    "fairyday.js": "text/javascript",
    "fairyday.wasm": "application/wasm",
    "fairyday.data": "application/octet-stream",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", default="build-web", help="folder holding the page (default build-web)")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8000, help="port (default 8000; 0 picks a free one)")
    parser.add_argument("--scripts", help="folder served at /scripts/ for ?script=/scripts/NAME")
    options = parser.parse_args()
    missing = [name for name in PAGE if not os.path.isfile(os.path.join(options.dir, name))]
    if missing:
        sys.exit(f"serve: {', '.join(missing)} missing in {options.dir}: build the web preset first")

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_HEAD(self):
            self.head_only = True
            self.do_GET()

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if path == "/":
                self.send_response(302)
                self.send_header("Location", "/fairyday.html")
                self.end_headers()
                return
            name = path.lstrip("/")
            if name in PAGE:
                self.send_file(os.path.join(options.dir, name), PAGE[name])
            elif options.scripts and path.startswith("/scripts/"):
                # One plain name inside the folder: no subfolders, nothing outside it.
                script = path[len("/scripts/"):]
                if script and "/" not in script and not script.startswith("."):
                    self.send_file(os.path.join(options.scripts, script), "text/plain; charset=utf-8")
                else:
                    self.send_error(404)
            else:
                self.send_error(404)

        def send_file(self, file, kind):
            if not os.path.isfile(file):
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(os.path.getsize(file)))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if getattr(self, "head_only", False):
                return
            with open(file, "rb") as f:
                shutil.copyfileobj(f, self.wfile)

        def log_message(self, fmt, *args):
            pass

    server = http.server.ThreadingHTTPServer((options.bind, options.port), Handler)
    port = server.server_address[1]
    shown = "127.0.0.1" if options.bind in ("0.0.0.0", "") else options.bind
    url = f"http://{shown}:{port}/fairyday.html"
    print(f"Fairy Day is at {url}", flush=True)
    if options.bind in ("0.0.0.0", ""):
        print(f"On a phone on the same network: http://<this computer's address>:{port}/fairyday.html", flush=True)
    for browser in ("chromium", "xdg-open"):
        if shutil.which(browser):
            print(f"Open it with: {browser} {url}", flush=True)
            break
    print("Stop with Ctrl+C.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
