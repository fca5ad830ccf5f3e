#!/usr/bin/env python3
"""A stand-in for the version server, for headless runs of the app.

Serves GET <prefix>/get_version.asp on 127.0.0.1 with the answer chosen by
--answer and prints each request line it gets (the query as sent, so that
its escaping shows). Point the app at it with
    --server http://127.0.0.1:PORT/PREFIX   or   SCOREBOARD_SERVER_URL=...

    version_server.py [--port N] [--prefix /api] [--answer KIND] [--page URL]
                      [--version V] [--allow-lower V] [--notice TEXT]
                      [--delay SECONDS]

KIND: none (no alert, no page), offer (a newer version), forced (the app's
version is no longer allowed), maintenance (the notice), page (a what's-new
page), bonus (a bonus page). --port 0 picks a free port; the chosen one is
printed first as "listening on http://127.0.0.1:PORT". --delay holds each
answer back that long, as a slow server would.
"""

import argparse
import http.server
import sys
import time

APP_VERSION = "2021.2.0"


def answer(args):
    version, allow_lower = APP_VERSION, "2021.1.0"
    maintenance, bonus, whats_new = "NO", "NO", "NO"
    if args.answer == "offer":
        version = "2021.3.0"
    elif args.answer == "forced":
        version = allow_lower = "2021.3.0"
    elif args.answer == "maintenance":
        maintenance = args.notice
    elif args.answer == "page":
        whats_new = args.page
    elif args.answer == "bonus":
        bonus = args.page
    version = args.version or version
    allow_lower = args.allow_lower or allow_lower
    pieces = [
        "VERSION=" + version,
        "ALLOW_LOWER=" + allow_lower,
        "SERVER_MAINTENANCE=" + maintenance,
        "AD_PRIORITY1=1",
        "AD_PRIORITY2=2",
        "AD_PRIORITY3=3",
        "AD_PRIORITY4=4",
        "BONUS_PAGE=" + bonus,
        "WHATS_NEW=" + whats_new,
        "",
    ]
    return "<BR>".join(pieces)


def handler(args):
    body = answer(args).encode("utf-8")

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            print(self.requestline, flush=True)
            time.sleep(args.delay)
            path = self.path.split("?", 1)[0]
            if path != args.prefix + "/get_version.asp":
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *unused):
            pass  # the request line is printed once, above

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--prefix", default="/api")
    parser.add_argument(
        "--answer",
        default="none",
        choices=["none", "offer", "forced", "maintenance", "page", "bonus"],
    )
    parser.add_argument("--page", default="http://127.0.0.1/whatsnew.html")
    parser.add_argument("--version", default="")
    parser.add_argument("--allow-lower", default="")
    parser.add_argument("--notice", default="The server is down for maintenance until 10:00.")
    parser.add_argument("--delay", type=float, default=0.0)
    args = parser.parse_args()
    args.prefix = "/" + args.prefix.strip("/") if args.prefix.strip("/") else ""

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler(args))
    print("listening on http://127.0.0.1:%d%s" % (server.server_port, args.prefix), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
