#!/usr/bin/env python3
"""Starts Linux programs for Windows test programs run under Wine.

Wine starts a Linux program without the pipes a Windows program asks for and
without a process handle to wait on, so a test could not read what the
program prints nor learn when it ends. This runner starts them instead, on
request over a loopback connection (tests/support/host_process.h), and
relays their output and exit code.

    host-runner.py --allow PROGRAM [--allow PROGRAM ...]

Prints "PORT TOKEN" on its first line, then serves until it is killed. Only
the programs allowed on its command line run, and only for a client that
knows the token.

Protocol: the client sends one line of JSON {"token", "program",
"arguments"}. The runner sends frames of one type byte and a 4-byte
big-endian length or value: b"O" + length + standard output, b"E" + length +
standard error, and at the end b"X" + exit code (a negative code: killed by
that signal). The client sends b"T" to ask the program to terminate; closing
the connection kills it.
"""
import argparse
import json
import os
import secrets
import shutil
import signal
import socket
import struct
import subprocess
import sys
import threading


def relay(stream, kind, connection, lock):
    while True:
        chunk = stream.read1(65536) if hasattr(stream, "read1") else stream.read(65536)
        if not chunk:
            return
        with lock:
            try:
                connection.sendall(kind + struct.pack(">I", len(chunk)) + chunk)
            except OSError:
                return


def stop(process, grace):
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()


def serve(connection, allowed, token):
    with connection:
        request = b""
        while not request.endswith(b"\n"):
            chunk = connection.recv(65536)
            if not chunk:
                return
            request += chunk
        try:
            order = json.loads(request)
        except ValueError:
            return
        program = os.path.realpath(shutil.which(order.get("program", "")) or "")
        if not secrets.compare_digest(str(order.get("token", "")), token) or program not in allowed:
            connection.sendall(b"X" + struct.pack(">i", 127))
            return
        process = subprocess.Popen([program] + [str(a) for a in order.get("arguments", [])],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, start_new_session=True)
        lock = threading.Lock()
        readers = [threading.Thread(target=relay, args=(process.stdout, b"O", connection, lock)),
                   threading.Thread(target=relay, args=(process.stderr, b"E", connection, lock))]
        for reader in readers:
            reader.start()

        def watch_client():
            while True:
                try:
                    data = connection.recv(1)
                except OSError:
                    data = b""
                if data == b"T":
                    stop(process, 60)
                elif not data:
                    stop(process, 5)
                    return

        threading.Thread(target=watch_client, daemon=True).start()
        code = process.wait()
        for reader in readers:
            reader.join()
        with lock:
            try:
                connection.sendall(b"X" + struct.pack(">i", code))
                connection.shutdown(socket.SHUT_WR)
            except OSError:
                pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--allow", action="append", default=[])
    options = parser.parse_args()
    allowed = {os.path.realpath(p) for p in (shutil.which(a) for a in options.allow) if p}
    token = secrets.token_hex(16)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(64)
    print(server.getsockname()[1], token, flush=True)
    while True:
        connection, _ = server.accept()
        threading.Thread(target=serve, args=(connection, allowed, token), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
