#!/usr/bin/env python3
"""A local, read-only FTP server (python3-pyftpdlib) for the update-server tests and the demo.

Serves the folder ROOT on 127.0.0.1 and prints "PORT <n>" once it accepts connections. The
accounts come from an UpdateServer.ini (sections [Account1] .. [Account4], keys User and
Password), so no password ever appears on a command line; --accounts picks which sets the
server takes. Every account may only list and read. With --tls CERT KEY the control and data
connections must be protected (explicit FTPS, AUTH TLS). Stops on SIGTERM, or by itself after
--lifetime seconds so that a forgotten demo server leaves nothing running; with --lifeline it
stops instead when its standard input ends, that is when the test that started it has gone,
however long the test took and however it ended.
"""
import argparse
import configparser
import logging
import os
import signal
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer


def read_accounts(ini_path, wanted):
    parser = configparser.ConfigParser(interpolation=None, inline_comment_prefixes=None)
    parser.optionxform = str
    with open(ini_path, encoding="utf-8") as f:
        parser.read_file(f)
    accounts = []
    for k in wanted:
        section = "Account%d" % k
        if not parser.has_section(section):
            continue
        user = parser.get(section, "User", fallback="").strip()
        password = parser.get(section, "Password", fallback="").strip()
        if user and (user, password) not in accounts:
            accounts.append((user, password))
    return accounts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--ini", required=True)
    parser.add_argument("--accounts", default="1,2,3,4", help="account sets taken, e.g. 3 or 1,2 (empty: none)")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--lifetime", type=float, default=300)
    parser.add_argument("--lifeline", action="store_true", help="stop when standard input ends, not by time")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING if args.quiet else logging.INFO)
    wanted = [int(a) for a in args.accounts.split(",") if a.strip()]
    authorizer = DummyAuthorizer()
    # The same user name in two sets with different passwords cannot be told apart by pyftpdlib;
    # the first set named wins.
    seen = set()
    for user, password in read_accounts(args.ini, wanted):
        if user in seen:
            continue
        seen.add(user)
        authorizer.add_user(user, password, os.path.abspath(args.root), perm="elr")

    if args.tls:
        from pyftpdlib.handlers import TLS_FTPHandler

        class Handler(TLS_FTPHandler):
            pass

        Handler.certfile = args.tls[0]
        Handler.keyfile = args.tls[1]
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    else:
        from pyftpdlib.handlers import FTPHandler

        class Handler(FTPHandler):
            pass

    Handler.authorizer = authorizer
    Handler.banner = "Zephal update server ready."
    # Failed logins answer at once: the client's time-outs are what the tests look at.
    Handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", args.port), Handler)
    port = server.socket.getsockname()[1]
    print("PORT %d" % port, flush=True)

    stop = threading.Event()

    def finish(*_):
        stop.set()
        server.close_all()

    signal.signal(signal.SIGTERM, finish)
    signal.signal(signal.SIGINT, finish)

    def end_by_signal():
        os.kill(os.getpid(), signal.SIGTERM)

    if args.lifeline:
        def watch():
            # The bare descriptor: a daemon thread blocked in sys.stdin would hold its lock when
            # the interpreter shuts down on SIGTERM.
            while os.read(0, 4096):
                pass
            end_by_signal()

        threading.Thread(target=watch, daemon=True).start()
    else:
        timer = threading.Timer(args.lifetime, end_by_signal)
        timer.daemon = True
        timer.start()
    try:
        server.serve_forever(handle_exit=False)
    except (OSError, ValueError):
        pass  # the sockets closed under the loop at shutdown
    return 0


if __name__ == "__main__":
    sys.exit(main())
