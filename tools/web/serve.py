#!/usr/bin/env python3
"""Serves the browser build's page from a folder, on 127.0.0.1 unless told another host, on the
port given or a free one, and prints the address. A file with a .gz copy beside it goes out
compressed to browsers that take gzip, so a phone downloads the packed assets at a fraction of
their size."""

import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".skw": "text/plain"}

    def send_head(self):
        path = self.translate_path(self.path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if wants_gzip and os.path.isfile(path) and os.path.isfile(path + ".gz"):
            with open(path + ".gz", "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return _Body(body)
        return super().send_head()

    def end_headers(self):
        # A new build must reach the page; the browser still revalidates cheaply.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        if self.server.verbose:
            super().log_message(*args)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--verbose", action="store_true")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    server.verbose = options.verbose
    port = server.server_address[1]
    shown = "127.0.0.1" if options.host in ("127.0.0.1", "localhost") else options.host
    print(f"serving the game at http://{shown}:{port}/", flush=True)
    if options.host == "0.0.0.0":
        print("open http://<this computer's address>:%d/ on a phone in the same network" % port,
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
