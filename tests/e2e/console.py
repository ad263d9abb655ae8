#!/usr/bin/env python3
"""The Windows program started as a double-click starts it, under Wine: in a
console window of its own, on an X display of the test's own (Xvfb), typed
into with xdotool, its screen read back by console_launcher.exe. There it
shows the answer and waits for Enter; started any other way it ends by
itself.

usage: console.py [--wine32 WINE32_SH --spawn-shim SO] WINE64 LAUNCHER PROGRAM
  WINE64       cmake/wine64.sh, which runs the launcher (64-bit on both
               routes, as Explorer is on 64-bit Windows) under Wine's 64-bit
               loader
  LAUNCHER     console_launcher.exe
  PROGRAM      kvadratna.exe
  --wine32     cmake/wine32.sh, for a 32-bit PROGRAM: it runs the program
               where the test starts it itself, and says which way 32-bit
               Wine runs
  --spawn-shim wine32_spawn.so, which lets Wine start 32-bit programs
               where the kernel cannot run them (wine32.sh's qemu-i386 route)

Every step is bounded in time. Each case starts the program afresh, in a
new console.
"""
import argparse
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

PROMPT = "Unesite 3 koeficijenta kvadratne jednacine: "
TWO_ROOTS = "Jednacina ima 2 resenja: (x1 = 2) (x2 = 1)."
BAD_INPUT = "Greska: potrebna su 3 broja (a, b i c); decimalni separator je tacka."
WAIT_MESSAGE = "Pritisnite Enter za kraj."

# A new prefix's first console window can take tens of seconds on a loaded
# machine; later ones take about a second, some more under qemu-i386.
FIRST_WINDOW = 300
STEP = 60
# "Still waiting" is what a person would see: the window stays.
STILL_WAITING_AFTER = 1.0


def fail(why):
    print(f"FAILED: {why}", flush=True)
    sys.exit(1)


def log(what):
    print(f"[{time.monotonic() - START:6.1f}s] {what}", flush=True)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Launcher:
    """console_launcher.exe and the program it started in a new console."""

    def __init__(self, ctx, options, program_args, display=True):
        env = ctx.env(display)
        self.p = subprocess.Popen([ctx.wine64, ctx.launcher, *options, *program_args], env=env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.pending = b""
        self.expect("started", STEP)

    def line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.p.stdout], [], [], left)[0]:
                fail("the launcher did not answer in time")
            chunk = os.read(self.p.stdout.fileno(), 4096)
            if not chunk:
                try:
                    status = self.p.wait(timeout=STEP)
                except subprocess.TimeoutExpired:
                    status = "none yet"
                fail(f"the launcher ended (status {status}) before it answered")
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode("ascii", "replace").rstrip("\r")

    def ask(self, command, seconds):
        self.p.stdin.write(command.encode() + b"\n")
        self.p.stdin.flush()
        return self.line(time.monotonic() + seconds)

    def expect(self, want, seconds):
        got = self.line(time.monotonic() + seconds)
        if got != want:
            fail(f"the launcher said {got!r}, not {want!r}")

    def window(self, seconds):
        """The console window's X id, once it is there."""
        got = self.ask(f"window {int(seconds * 1000)}", seconds + STEP)
        if not got.startswith("window "):
            fail(f"no console window within {seconds:.0f} s: {got}")
        return got.split()[1]

    def screen(self):
        """The console's lines, or None before it shows output. A line
        longer than the console is wide goes on in the next row: a full row
        is joined to the next."""
        head = self.ask("screen", STEP).split()
        if head == ["screen", "none"]:
            return None
        if len(head) != 3 or head[0] != "screen":
            fail(f"the launcher said {' '.join(head)!r} to screen")
        deadline = time.monotonic() + STEP
        rows = [self.line(deadline) for _ in range(int(head[1]))]
        lines = []
        wrapped = False
        for row in rows:
            if wrapped:
                lines[-1] += row
            else:
                lines.append(row)
            wrapped = len(row) == int(head[2])
        return lines

    def screen_until(self, want, seconds):
        deadline = time.monotonic() + seconds
        got = None
        while time.monotonic() < deadline:
            got = self.screen()
            if got == want:
                return
            time.sleep(0.1)
        fail(f"the console did not show {want} within {seconds:.0f} s; it showed {got}")

    def status(self, seconds=0):
        """"running", or the exit status."""
        got = self.ask(f"wait {int(seconds * 1000)}", seconds + STEP)
        if got == "running":
            return got
        if not got.startswith("exited "):
            fail(f"the launcher said {got!r} to wait")
        return int(got.split()[1])

    def close(self):
        try:
            self.ask("kill", STEP)
            self.p.stdin.close()
            self.p.wait(timeout=STEP)
        except (OSError, subprocess.TimeoutExpired):
            self.p.kill()
            self.p.wait()


class Context:
    def __init__(self, args, work):
        self.wine64 = args.wine64
        self.launcher = args.launcher
        self.program = windows_path(args.program)
        self.work = work
        self.display = None
        # How the test runs the program itself: as the other end-to-end
        # tests do.
        self.runner = [args.wine32] if args.wine32 else [args.wine64]
        self.spawn_shim = None
        # Preloaded into processes that run elsewhere: absolute paths.
        if args.wine32 and qemu_route(args.wine32):
            self.spawn_shim = os.path.abspath(args.spawn_shim)
        self.wine32 = args.wine32 and os.path.abspath(args.wine32)

    def env(self, display=True, launched=True):
        """The environment of Wine processes: with the test's display or
        none, and, for the launcher and what it starts, the shim that lets
        them start 32-bit programs."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        if display:
            env["DISPLAY"] = self.display
        if self.spawn_shim and launched:
            env["LD_PRELOAD"] = self.spawn_shim
            env["KVADRATNA_WINE32"] = self.wine32
        return env

    def xdotool(self, *args):
        try:
            r = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display),
                               capture_output=True, timeout=STEP)
        except subprocess.TimeoutExpired:
            fail(f"xdotool {' '.join(args)} took more than {STEP} s")
        if r.returncode != 0:
            fail(f"xdotool {' '.join(args)}: {r.stderr.decode(errors='replace')}")

    def focus(self, window):
        """Gives the window the focus, as a click would: the console shows
        its caret only then."""
        self.xdotool("windowfocus", "--sync", window)

    def type_into(self, window, *keys):
        """Types into the window as a person would. Each of keys is text to
        type or, as ("key", NAME), a key."""
        self.focus(window)
        for k in keys:
            if isinstance(k, tuple):
                self.xdotool("key", "--clearmodifiers", k[1])
            else:
                self.xdotool("type", "--delay", "20", k)

    def input_file(self, text):
        path = os.path.join(self.work, "input.txt")
        with open(path, "w", newline="") as f:
            f.write(text)
        return path


def qemu_route(wine32):
    """Whether 32-bit Wine runs under qemu-i386 here, as wine32.sh decides."""
    try:
        r = subprocess.run([wine32, "--setup"], capture_output=True, text=True, timeout=600,
                           stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        fail("wine32.sh --setup took more than 600 s")
    if r.returncode != 0:
        fail(f"wine32.sh --setup: {r.stderr.strip()}")
    log(r.stdout.strip())
    return "under qemu-i386" in r.stdout


def start_xvfb():
    """Xvfb on a display number it finds free, and that number."""
    read_end, write_end = os.pipe()
    # -noreset: by default Xvfb resets when its last client goes, as each
    # case's windows close, and drops a client that connects meanwhile; the
    # next case's launcher then dies with "X connection broken".
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp", "-screen", "0",
                             "1024x768x24"], pass_fds=[write_end], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + STEP
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            xvfb.kill()
            fail(f"Xvfb did not start within {STEP} s")
        chunk = os.read(read_end, 16)
        if not chunk:
            fail("Xvfb ended at start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


# The cases. Each names what it shows.

def double_click_enter(ctx):
    """A double-click: the answer and the wait message stay on screen, the
    program waits, and Enter ends it with the dialogue's status."""
    run = Launcher(ctx, [], [ctx.program])
    try:
        window = run.window(STEP)
        run.screen_until([PROMPT.rstrip()], STEP)
        ctx.type_into(window, "1 -3 2", ("key", "Return"))
        shown = [PROMPT + "1 -3 2", TWO_ROOTS, WAIT_MESSAGE]
        run.screen_until(shown, STEP)
        time.sleep(STILL_WAITING_AFTER)
        if run.status() != "running":
            fail("the program did not wait for Enter")
        # What is typed now counts, on the line after the message's own.
        ctx.type_into(window, "x")
        run.screen_until(shown + ["x"], STEP)
        if run.status() != "running":
            fail("a key other than Enter ended the wait")
        ctx.type_into(window, ("key", "Return"))
        status = run.status(STEP)
        if status != 0:
            fail(f"exit status {status} after Enter, not 0")
    finally:
        run.close()


def double_click_error_ctrl_z(ctx):
    """An error stays on screen too, and Ctrl-Z then Enter ends the wait
    with the dialogue's status 1."""
    run = Launcher(ctx, [], [ctx.program])
    try:
        window = run.window(STEP)
        run.screen_until([PROMPT.rstrip()], STEP)
        ctx.type_into(window, "1 -3 2,5", ("key", "Return"))
        shown = [PROMPT + "1 -3 2,5", BAD_INPUT, WAIT_MESSAGE]
        run.screen_until(shown, STEP)
        time.sleep(STILL_WAITING_AFTER)
        if run.status() != "running":
            fail("the program did not wait for Enter after an error")
        ctx.type_into(window, ("key", "ctrl+z"), ("key", "Return"))
        status = run.status(STEP)
        if status != 1:
            fail(f"exit status {status} after Ctrl-Z and Enter, not 1")
    finally:
        run.close()


def ends_by_itself(run, want_status, what):
    status = run.status(STEP)
    if status == "running":
        fail(f"{what}: still running {STEP} s on; it waits where it must not")
    if status != want_status:
        fail(f"{what}: exit status {status}, not {want_status}")


def shared_console_typed(ctx):
    """cmd.exe shares the console, as a shell opened by hand does: typed
    input, and the program ends by itself."""
    run = Launcher(ctx, [], ["cmd.exe", "/c", ctx.program])
    try:
        window = run.window(STEP)
        ctx.type_into(window, "1 -3 2", ("key", "Return"))
        ends_by_itself(run, 0, "cmd /c, typed")
    finally:
        run.close()


def shared_console_redirected(ctx):
    """cmd /c with standard input redirected to a file."""
    infile = windows_path(ctx.input_file("1 -3 2\r\n"))
    run = Launcher(ctx, [], ["cmd.exe", "/c", f"{ctx.program} <{infile}"])
    try:
        ends_by_itself(run, 0, "cmd /c with a redirection")
    finally:
        run.close()


def own_console_input_nul(ctx):
    """An own console, but standard input is NUL: a character device, which
    _isatty would take for a console."""
    run = Launcher(ctx, ["--stdin=nul"], [ctx.program])
    try:
        ends_by_itself(run, 1, "own console, input from NUL")
    finally:
        run.close()


def own_console_input_pipe(ctx):
    """An own console, but standard input is a pipe. The launcher has
    attached before the answer, so the console outlives the program and
    shows that no wait message came."""
    run = Launcher(ctx, ["--stdin=pipe"], [ctx.program])
    try:
        window = run.window(STEP)
        ctx.focus(window)
        run.screen_until([PROMPT.rstrip()], STEP)
        if run.ask("input 1 -3 2", STEP) != "sent":
            fail("the launcher could not write into the pipe")
        ends_by_itself(run, 0, "own console, input a pipe")
        run.screen_until([PROMPT + TWO_ROOTS], STEP)
    finally:
        run.close()


def own_console_output_nul(ctx):
    """An own console, typed into, but standard output is NUL."""
    run = Launcher(ctx, ["--stdout=nul"], [ctx.program])
    try:
        window = run.window(STEP)
        ctx.type_into(window, "1 -3 2", ("key", "Return"))
        ends_by_itself(run, 0, "own console, output to NUL")
    finally:
        run.close()


def own_console_files(ctx):
    """An own console, both streams files: the output is the dialogue's."""
    infile = ctx.input_file("1 -3 2\r\n")
    outfile = os.path.join(ctx.work, "output.txt")
    run = Launcher(ctx, [f"--stdin={windows_path(infile)}", f"--stdout={windows_path(outfile)}"], [ctx.program])
    try:
        ends_by_itself(run, 0, "own console, both streams files")
    finally:
        run.close()
    with open(outfile, "rb") as f:
        got = f.read().replace(b"\r\n", b"\n")
    want = (PROMPT + TWO_ROOTS + "\n").encode()
    if got != want:
        fail(f"own console, both streams files: output {got!r}, not {want!r}")


def run_directly(ctx, stdin, what):
    try:
        r = subprocess.run([*ctx.runner, ctx.program], env=ctx.env(launched=False), stdin=stdin, capture_output=True,
                           timeout=STEP)
    except subprocess.TimeoutExpired:
        fail(f"{what}: still running after {STEP} s; it waits where it must not")
    want = (PROMPT + TWO_ROOTS + "\n").encode()
    if r.stdout.replace(b"\r\n", b"\n") != want or r.returncode != 0:
        fail(f"{what}: status {r.returncode}, output {r.stdout!r}, errors {r.stderr!r}")


def pipe(ctx):
    """Started from Linux with pipes, a display there to open windows on."""
    read_end, write_end = os.pipe()
    os.write(write_end, b"1 -3 2\n")
    os.close(write_end)
    try:
        run_directly(ctx, read_end, "standard input a pipe")
    finally:
        os.close(read_end)


def file_on_stdin(ctx):
    with open(ctx.input_file("1 -3 2\n"), "rb") as f:
        run_directly(ctx, f, "standard input a file")


def no_display(ctx):
    """Without an X display Wine makes no console window, and the program
    gets no console: no input either, so the dialogue's error status."""
    run = Launcher(ctx, [], [ctx.program], display=False)
    try:
        ends_by_itself(run, 1, "no X display")
    finally:
        run.close()


def first_window(ctx):
    """Opens the first console window of the prefix, which may take long.
    A desktop that a process without a display began a moment ago (another
    test's) can still be going away, and a program started then gets no
    window at all: so it may take more than one try."""
    deadline = time.monotonic() + FIRST_WINDOW
    while True:
        run = Launcher(ctx, [], [ctx.program])
        try:
            got = run.ask(f"window {int(max(deadline - time.monotonic(), 1) * 1000)}", FIRST_WINDOW + STEP)
        finally:
            run.close()
        if got.startswith("window "):
            return
        if not got.startswith("exited ") or time.monotonic() > deadline:
            fail(f"no first console window within {FIRST_WINDOW} s: {got}")
        time.sleep(1)


# no_display comes last: a desktop begun without a display, as it starts,
# would take the next windows with it for a moment.
CASES = [double_click_enter, double_click_error_ctrl_z, shared_console_typed, shared_console_redirected,
         own_console_input_nul, own_console_input_pipe, own_console_output_nul, own_console_files,
         pipe, file_on_stdin, no_display]


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--wine32")
    parser.add_argument("--spawn-shim")
    parser.add_argument("wine64")
    parser.add_argument("launcher")
    parser.add_argument("program")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            fail(f"{tool} is needed (Debian's xvfb and xdotool)")
    if args.wine32 and not args.spawn_shim:
        fail("a 32-bit program needs --spawn-shim")

    with tempfile.TemporaryDirectory() as work:
        ctx = Context(args, work)
        xvfb, ctx.display = start_xvfb()
        try:
            log(f"Xvfb on display {ctx.display}; a first console window, not counted")
            first_window(ctx)
            for case in CASES:
                log(case.__name__)
                case(ctx)
        finally:
            xvfb.terminate()
            try:
                xvfb.wait(timeout=STEP)
            except subprocess.TimeoutExpired:
                xvfb.kill()
    log("passed")


START = time.monotonic()
if __name__ == "__main__":
    main()
