#!/usr/bin/env python3
"""What the program promises about its standard streams where a file fed to
it by run_case.cmake cannot show it.

usage: streams.py CASE COMMAND...
  prompt_first      the prompt arrives on a pipe before any input is written
  stdin_unreadable  standard input that cannot be read (a directory)
  stdout_closed     standard output closed: a message and status 1
  reader_gone       the reader of the output pipe has gone: SIGPIPE
  reader_gone_sigpipe_ignored
                    the same, started with SIGPIPE ignored: a message and status 1
"""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

PROMPT = b"Unesite 3 koeficijenta kvadratne jednacine: "
TWO_ROOTS = b"Jednacina ima 2 resenja: (x1 = 2) (x2 = 1).\n"
# Generous: under an emulator the program can take seconds to start.
TIMEOUT = 60


def fail(why):
    print(f"FAILED: {why}")
    sys.exit(1)


def expect(what, got, want):
    if isinstance(got, bytes):
        got = got.replace(b"\r\n", b"\n")  # Windows C libraries end lines so
    if got != want:
        fail(f"{what}: expected {want!r}, got {got!r}")


def input_file(text):
    f = tempfile.TemporaryFile()
    f.write(text)
    f.seek(0)
    return f


def prompt_first(cmd):
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    got = b""
    deadline = time.monotonic() + TIMEOUT
    while len(got) < len(PROMPT):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([p.stdout], [], [], left)[0]:
            p.kill()
            fail(f"no prompt within {TIMEOUT} s while the program waits for input; got {got!r}")
        chunk = os.read(p.stdout.fileno(), len(PROMPT) - len(got))
        if not chunk:
            break
        got += chunk
    expect("output before any input", got, PROMPT)
    out, err = p.communicate(b"1 -3 2\n", timeout=TIMEOUT)
    expect("result line", out, TWO_ROOTS)
    expect("standard error", err, b"")
    expect("exit status", p.returncode, 0)


def stdin_unreadable(cmd):
    with tempfile.TemporaryDirectory() as d:
        fd = os.open(d, os.O_RDONLY)
        try:
            r = subprocess.run(cmd, stdin=fd, capture_output=True, timeout=TIMEOUT)
        finally:
            os.close(fd)
    expect("standard output", r.stdout, PROMPT)
    expect("standard error", r.stderr, b"Greska: ulaz nije moguce procitati.\n")
    expect("exit status", r.returncode, 1)


def stdout_closed(cmd):
    with input_file(b"1 -3 2\n") as f:
        r = subprocess.run(cmd, stdin=f, stderr=subprocess.PIPE, timeout=TIMEOUT,
                           preexec_fn=lambda: os.close(1))
    expect("standard error", r.stderr, b"Greska: ispis rezultata nije uspeo.\n")
    expect("exit status", r.returncode, 1)


def run_into_gone_reader(cmd, sigpipe):
    """Runs cmd with its standard output a pipe whose reader has gone, and
    SIGPIPE set to sigpipe in the child."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    with input_file(b"1 -3 2\n") as f:
        r = subprocess.run(cmd, stdin=f, stdout=write_end, stderr=subprocess.PIPE, timeout=TIMEOUT,
                           preexec_fn=lambda: signal.signal(signal.SIGPIPE, sigpipe))
    os.close(write_end)
    return r


def reader_gone(cmd):
    # Python ignores SIGPIPE and a child inherits that; the shell's default,
    # which the convention is about, is to take it.
    r = run_into_gone_reader(cmd, signal.SIG_DFL)
    expect("exit status", r.returncode, -signal.SIGPIPE)
    expect("standard error", r.stderr, b"")


def reader_gone_sigpipe_ignored(cmd):
    # As Python itself starts a child: the write fails with EPIPE instead.
    r = run_into_gone_reader(cmd, signal.SIG_IGN)
    expect("standard error", r.stderr, b"Greska: ispis rezultata nije uspeo.\n")
    expect("exit status", r.returncode, 1)


CASES = {f.__name__: f for f in (prompt_first, stdin_unreadable, stdout_closed, reader_gone,
                                 reader_gone_sigpipe_ignored)}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    CASES[sys.argv[1]](sys.argv[2:])
    print("passed")
