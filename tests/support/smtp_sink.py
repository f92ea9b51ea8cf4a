#!/usr/bin/env python3
"""A local SMTP server for the mail tests.

Listens on 127.0.0.1 on a free port, prints "PORT <n>" once it accepts connections, and writes
every message it receives into the folder given: <n>.eml (the bytes as received) and <n>.json
(envelope and the message as Python's own MIME parser reads it; each attachment's bytes in
<n>.att<i>). The json file appears last, so a test that sees it finds the rest complete.
With --starttls CERT KEY it offers STARTTLS with that certificate.
Stops on SIGTERM, or by itself after --lifetime seconds; with --lifeline instead when its standard
input ends, that is when the test that started it has gone, however long it took and however it
ended.
"""
import argparse
import email
import email.policy
import json
import os
import signal
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.lock = threading.Lock()

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            n = self.count
        base = os.path.join(self.folder, str(n))
        raw = envelope.original_content or envelope.content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "from": str(msg.get("From", "")),
            "to": str(msg.get("To", "")),
            "cc": str(msg.get("Cc", "")),
            "bcc": str(msg.get("Bcc", "")),
            "subject": str(msg.get("Subject", "")),
            "content_type": msg.get_content_type(),
            "body": None,
            "attachments": [],
            "defects": [str(d) for d in msg.defects],
        }
        for part in msg.walk():
            if part.is_multipart():
                continue
            filename = part.get_filename()
            if filename is None and part.get_content_type() == "text/plain" and record["body"] is None:
                record["body"] = part.get_payload(decode=True).decode(part.get_content_charset() or "ascii")
            elif filename is not None:
                i = len(record["attachments"])
                with open("%s.att%d" % (base, i), "wb") as f:
                    f.write(part.get_payload(decode=True))
                record["attachments"].append({"filename": filename, "content_type": part.get_content_type(),
                                              "file": "%s.att%d" % (base, i)})
        with open(base + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(base + ".tmp", base + ".json")
        return "250 Message accepted for delivery"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--lifetime", type=float, default=300)
    parser.add_argument("--lifeline", action="store_true", help="stop when standard input ends, not by time")
    parser.add_argument("--starttls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    extra = {}
    if args.starttls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.starttls[0], args.starttls[1])
        extra["tls_context"] = context
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    for attempt in range(5):
        port = free_port()
        controller = Controller(Sink(args.folder), hostname="127.0.0.1", port=port, **extra)
        try:
            controller.start()
            break
        except Exception:  # the port was taken in between; try another
            if attempt == 4:
                raise
    print("PORT %d" % port, flush=True)
    if args.lifeline:
        def watch():
            # The bare descriptor: a daemon thread blocked in sys.stdin would hold its lock when
            # the interpreter shuts down on SIGTERM.
            while os.read(0, 4096):
                pass
            stop.set()

        threading.Thread(target=watch, daemon=True).start()
        stop.wait()
    else:
        stop.wait(args.lifetime)
    controller.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
