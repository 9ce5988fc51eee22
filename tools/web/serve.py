#!/usr/bin/env python3
"""Serves the browser build's page (tools/web/page_files.py lists its files) and nothing else, plus a
folder of scripts for ?script=/scripts/NAME when asked. Prints the address to open.

A file with compressed copies beside it (NAME.br, NAME.gz) is sent as the copy the browser accepts, with
its Content-Encoding. Addresses with the build's version (NAME?v=...) never change, so browsers may keep
them; everything else is checked again on each use (answered 304 when unchanged)."""

import argparse
import email.utils
import http.server
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_files import PAGE  # noqa: E402

ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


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
        protocol_version = "HTTP/1.1"

        def do_HEAD(self):
            self.head_only = True
            self.do_GET()

        def do_GET(self):
            path, _, query = self.path.partition("?")
            if path == "/":
                self.send_response(302)
                self.send_header("Location", "/fairyday.html")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            name = path.lstrip("/")
            if name in PAGE:
                fixed = any(p.startswith("v=") for p in query.split("&"))
                self.send_file(os.path.join(options.dir, name), PAGE[name], fixed)
            elif options.scripts and path.startswith("/scripts/"):
                # One plain name inside the folder: no subfolders, nothing outside it.
                script = path[len("/scripts/"):]
                if script and "/" not in script and not script.startswith("."):
                    self.send_file(os.path.join(options.scripts, script), "text/plain; charset=utf-8", False)
                else:
                    self.send_error(404)
            else:
                self.send_error(404)

        def send_file(self, file, kind, fixed):
            if not os.path.isfile(file):
                self.send_error(404)
                return
            allowed = accepted(self.headers.get("Accept-Encoding"))
            body, coding = file, None
            for name, suffix in ENCODINGS:
                if name in allowed and os.path.isfile(file + suffix):
                    body, coding = file + suffix, name
                    break
            stat = os.stat(body)
            tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
            if not fixed and self.headers.get("If-None-Match") == tag:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(stat.st_size))
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            self.send_header("Cache-Control", "public, max-age=31536000, immutable" if fixed else "no-cache")
            self.end_headers()
            if getattr(self, "head_only", False):
                return
            with open(body, "rb") as f:
                shutil.copyfileobj(f, self.wfile)

        def log_message(self, fmt, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            # A browser that goes away mid-answer (a reload, a closed tab) is no error of the server's.
            if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
                return
            super().handle_error(request, client_address)

    server = Server((options.bind, options.port), Handler)
    server.daemon_threads = True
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
