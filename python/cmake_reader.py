"""The solver's build as the project's CMake files state it, for setup.py.

The package compiles the library's own sources, with the options that keep
every operation binary64, and carries the project's version. All three are
written once, in CMake: project(VERSION ...) in the top CMakeLists.txt, the
options on kvadratna_strict_fp and kvadratna_warnings in cmake/, and the
sources, features and the solver's own options on kvadratna_solver in
solver/. A user's machine may have no CMake, so this reads those files
itself: the commands they use, if() on the facts of the platform at hand,
and foreach(). Whatever else touches the targets it reads, it refuses with
the file and line, rather than build a solver CMake would not.

The hardening options are the platform's concern, not the arithmetic's:
Python's own flags harden an extension as the platform hardens Python, so
kvadratna_hardening gives the package nothing.

python/tests/reader_matches_cmake.py holds this reading to CMake's own, on
every route the project's tests are configured for.

Run as a script, it prints what it read as JSON; --fact NAME=VALUE sets a
fact of the platform (CMAKE_SYSTEM_PROCESSOR and so on) in place of this
Python's.
"""

import ctypes.util
import json
import os
import platform
import re
import shlex
import struct
import subprocess
import sys
import sysconfig

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGETS = ("kvadratna_strict_fp", "kvadratna_warnings", "kvadratna_solver")
PLATFORMS_OWN = ("kvadratna_hardening",)
SOLVER = "kvadratna_solver"


class ReadError(Exception):
    pass


def _where(path, line):
    return "%s:%d" % (os.path.relpath(path, ROOT), line)


# --- CMake's command syntax ---------------------------------------------

_TOKEN = re.compile(r"""
    (?P<space>[ \t\r]+) | (?P<newline>\n)
  | (?P<comment>\#\[(?P<ceq>=*)\[.*?\](?P=ceq)\] | \#[^\n]*)
  | (?P<bracket>\[(?P<beq>=*)\[.*?\](?P=beq)\])
  | (?P<quoted>"(?:\\.|[^"\\])*")
  | (?P<open>\() | (?P<close>\))
  | (?P<unquoted>(?:\\.|\$\{[^}]*\}|[^\s()#"\\])+)
""", re.VERBOSE | re.DOTALL)


def commands(path):
    """(name, [(argument, quoted)], line) for each command in the file."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pos, line, out = 0, 1, []
    name = args = None
    depth = 0
    while pos < len(text):
        m = _TOKEN.match(text, pos)
        if not m:
            raise ReadError("%s: cannot read %r" % (_where(path, line), text[pos:pos + 20]))
        kind, value = m.lastgroup, m.group()
        pos = m.end()
        if name is None:
            if kind == "unquoted" and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", value):
                name, args, start, expect_open = value.lower(), [], line, True
            elif kind not in ("space", "newline", "comment"):
                raise ReadError("%s: unexpected %r" % (_where(path, line), value))
        elif expect_open:
            if kind == "open":
                expect_open, depth = False, 1
            elif kind != "space":
                raise ReadError("%s: %s without (" % (_where(path, line), name))
        elif kind == "open":
            depth += 1
            args.append(("(", False))
        elif kind == "close":
            depth -= 1
            if depth == 0:
                out.append((name, args, start))
                name = None
            else:
                args.append((")", False))
        elif kind == "quoted":
            args.append((value[1:-1].replace('\\"', '"').replace("\\\\", "\\"), True))
        elif kind == "bracket":
            body = value[len(m.group("beq")) + 2:-len(m.group("beq")) - 2]
            args.append((body[1:] if body.startswith("\n") else body, True))
        elif kind == "unquoted":
            args.append((value, False))
        line += value.count("\n")
    if name is not None:
        raise ReadError("%s: %s not closed" % (_where(path, start), name))
    return out


# --- the platform ---------------------------------------------------------

def compiler_id(command):
    """CMake's CMAKE_CXX_COMPILER_ID for a compiler command."""
    words = shlex.split(command)
    if not words:
        raise ReadError("no C++ compiler is known to this Python")
    if os.path.basename(words[0]).lower() in ("cl", "cl.exe"):
        return "MSVC"
    try:
        version = subprocess.run(words + ["--version"], capture_output=True, text=True, check=False).stdout
    except OSError as e:
        raise ReadError("cannot run the compiler %s: %s" % (words[0], e)) from e
    if "clang" in version.lower():
        return "Clang"
    if "Free Software Foundation" in version or re.search(r"\b(gcc|g\+\+)\b", version):
        return "GNU"
    raise ReadError("cannot tell which compiler %s is" % words[0])


def platform_facts(compiler=None):
    """The facts the project's if() reads, for the Python running this."""
    windows = sys.platform == "win32"
    if compiler is None:  # the one setuptools compiles C++ sources with
        compiler = "cl" if windows and not sysconfig.get_config_var("CC") else (
            os.environ.get("CC") or sysconfig.get_config_var("CC") or "c++")
    ident = compiler_id(compiler)
    system = {"win32": "Windows", "darwin": "Darwin", "emscripten": "Emscripten"}.get(
        sys.platform, platform.system())
    return {
        "CMAKE_CXX_COMPILER_ID": ident,
        "CMAKE_SIZEOF_VOID_P": str(struct.calcsize("P")),
        "CMAKE_SYSTEM_PROCESSOR": platform.machine(),
        "CMAKE_SYSTEM_NAME": system,
        "MSVC": ident == "MSVC",
        "MINGW": windows and ident != "MSVC",
        "WIN32": windows,
        "UNIX": not windows,
        "APPLE": sys.platform == "darwin",
        "EMSCRIPTEN": sys.platform == "emscripten",
        "CMAKE_CROSSCOMPILING": False,
    }


# --- if(), as CMake reads it ------------------------------------------------

_FALSE = {"", "0", "OFF", "NO", "FALSE", "N", "IGNORE", "NOTFOUND"}
_TRUE = {"1", "ON", "YES", "TRUE", "Y"}


def _truth(value):
    if isinstance(value, bool):
        return value
    up = value.upper()
    return not (up in _FALSE or up.endswith("-NOTFOUND"))


class _Reading:
    def __init__(self, facts):
        # GNUInstallDirs' default; read only inside $<INSTALL_INTERFACE:...>,
        # which the package drops.
        self.vars = {"CMAKE_INSTALL_INCLUDEDIR": "include", **facts}
        self.targets = {}      # name -> {"options": [...], "sources": [...], ...}
        self.where = None

    def fail(self, what):
        raise ReadError("%s: %s" % (self.where, what))

    def value(self, name):
        if name not in self.vars:
            self.fail("the reader does not know %s (python/cmake_reader.py)" % name)
        v = self.vars[name]
        return ("ON" if v else "OFF") if isinstance(v, bool) else v

    def expand(self, text):
        return re.sub(r"\$\{([A-Za-z0-9_]+)\}", lambda m: self.value(m.group(1)), text)

    def arguments(self, args):
        """Arguments after ${} and, unquoted, split at ';', as CMake passes them."""
        out = []
        for text, quoted in args:
            text = self.expand(text)
            if quoted:
                out.append(text)
            else:
                out.extend(x for x in text.split(";") if x)
        return out

    # if() and elseif(): operands unquoted may name variables; NOT binds
    # tighter than AND, AND than OR; comparisons tighter than all three.
    def condition(self, args):
        tokens = [(self.expand(t), q) for t, q in args]
        pos = 0

        def operand():
            nonlocal pos
            text, quoted = tokens[pos]
            pos += 1
            if not quoted and text in self.vars:
                return self.value(text), True
            if not quoted and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", text) and \
                    text.upper() not in _TRUE | _FALSE:
                self.fail("the reader does not know %s (python/cmake_reader.py)" % text)
            return text, quoted

        def primary():
            nonlocal pos
            if pos >= len(tokens):
                self.fail("if() ends early")
            text, quoted = tokens[pos]
            if not quoted and text == "(":
                pos += 1
                v = disjunction()
                pos += 1
                return v
            if not quoted and text == "NOT":
                pos += 1
                return not primary()
            if not quoted and text == "DEFINED":
                pos += 2
                return tokens[pos - 1][0] in self.vars
            left, named = operand()
            if pos < len(tokens) and not tokens[pos][1] and tokens[pos][0] in (
                    "MATCHES", "STREQUAL", "EQUAL", "LESS", "GREATER"):
                op = tokens[pos][0]
                pos += 1
                right, _ = operand()
                if op == "MATCHES":
                    return re.search(right, left) is not None
                if op == "STREQUAL":
                    return left == right
                try:
                    a, b = float(left), float(right)
                except ValueError:
                    self.fail("%s %s %s: not numbers" % (left, op, right))
                return {"EQUAL": a == b, "LESS": a < b, "GREATER": a > b}[op]
            if not named:
                if quoted or left.upper() not in _TRUE | _FALSE:
                    self.fail("the reader does not know %s (python/cmake_reader.py)" % left)
            return _truth(left)

        def conjunction():
            nonlocal pos
            v = primary()
            while pos < len(tokens) and tokens[pos] == ("AND", False):
                pos += 1
                w = primary()
                v = v and w
            return v

        def disjunction():
            nonlocal pos
            v = conjunction()
            while pos < len(tokens) and tokens[pos] == ("OR", False):
                pos += 1
                w = conjunction()
                v = v or w
            return v

        v = disjunction()
        if pos != len(tokens):
            self.fail("if() not understood after %r" % tokens[pos][0])
        return v

    # --- the commands --------------------------------------------------

    def target(self, name):
        if name not in self.targets:
            self.fail("%s is not a target here" % name)
        return self.targets[name]

    def run(self, path):
        here = os.path.dirname(os.path.abspath(path))
        self.vars["CMAKE_CURRENT_SOURCE_DIR"] = here
        self.vars["PROJECT_SOURCE_DIR"] = ROOT
        self.block(commands(path), path, here)

    def block(self, cmds, path, here):
        i = 0
        while i < len(cmds):
            name, args, line = cmds[i]
            self.where = _where(path, line)
            if name in ("if", "foreach"):
                j, parts = self.nested(cmds, i, path)
                if name == "if":
                    for head, body in parts:
                        if head[0] == "else" or self.condition(head[1]):
                            self.block(body, path, here)
                            break
                else:
                    self.where = _where(path, line)
                    words = self.arguments(args)
                    var, items = words[0], words[1:]
                    if items[:2] == ["IN", "ITEMS"]:
                        items = items[2:]
                    elif items[:1] == ["IN"]:
                        self.fail("foreach() of this form is not understood")
                    saved = self.vars.get(var)
                    for item in items:
                        self.vars[var] = item
                        self.block(parts[0][1], path, here)
                    if saved is None:
                        self.vars.pop(var, None)
                    else:
                        self.vars[var] = saved
                i = j
            else:
                self.command(name, args, here)
            i += 1

    def nested(self, cmds, i, path):
        """Index of the matching end, and [(head, body)] for each branch."""
        opener = cmds[i][0]
        closer = "end" + opener
        parts, head, body, depth = [], (opener, cmds[i][1]), [], 0
        for j in range(i + 1, len(cmds)):
            name, args, _ = cmds[j]
            if name in ("if", "foreach", "function", "macro", "while"):
                depth += 1
            elif name in ("endif", "endforeach", "endfunction", "endmacro", "endwhile"):
                if depth == 0:
                    if name != closer:
                        break
                    parts.append((head, body))
                    return j, parts
                depth -= 1
            elif depth == 0 and opener == "if" and name in ("elseif", "else"):
                parts.append((head, body))
                head, body = (name, args), []
                continue
            body.append(cmds[j])
        raise ReadError("%s: %s() not closed" % (_where(path, cmds[i][2]), opener))

    def command(self, name, args, here):
        words = self.arguments(args)
        mine = [w for w in words if w in self.targets or w in TARGETS]
        if name == "add_library":
            target, kind = words[0], words[1]
            if kind == "ALIAS":
                return
            if kind not in ("INTERFACE", "STATIC"):
                self.fail("add_library(%s %s) is not understood" % (target, kind))
            self.targets[target] = {"options": [], "sources": [], "definitions": [], "features": [],
                                    "includes": [], "libraries": [], "dir": here}
            self.targets[target]["sources"] += [os.path.join(here, s) for s in words[2:]]
        elif name in ("target_compile_options", "target_sources", "target_compile_definitions",
                      "target_compile_features", "target_include_directories", "target_link_libraries"):
            t = self.target(words[0])
            items = [w for w in words[1:] if w not in ("PRIVATE", "PUBLIC", "INTERFACE", "BEFORE")]
            key = {"target_compile_options": "options", "target_sources": "sources",
                   "target_compile_definitions": "definitions", "target_compile_features": "features",
                   "target_include_directories": "includes", "target_link_libraries": "libraries"}[name]
            if key == "sources":
                items = [os.path.join(here, s) for s in items]
            elif key == "includes":
                items = [self.interface(x) for x in items]
                items = [os.path.join(here, x) for x in items if x]
            t[key] += items
        elif name == "set_target_properties":
            harmless = {"EXPORT_NAME", "OUTPUT_NAME", "POSITION_INDEPENDENT_CODE"}
            props = words[words.index("PROPERTIES") + 1::2]
            if not set(props) <= harmless:
                self.fail("set_target_properties(%s) is not understood" % " ".join(props))
        elif name == "target_link_options":
            if words[0] == SOLVER:
                self.fail("target_link_options(%s) is not understood" % SOLVER)
        elif name == "set":
            self.vars[words[0]] = ";".join(words[1:])
        elif name == "include":
            if "/" in words[0] or words[0].endswith(".cmake"):
                self.fail("include(%s) is not understood" % words[0])
        elif name == "check_library_exists":
            self.vars.setdefault(words[3], ctypes.util.find_library(words[0]) is not None)
        elif name in ("check_cxx_compiler_flag", "check_linker_flag"):
            self.vars[words[-1]] = "UNKNOWN-NOTFOUND"
        elif name == "message":
            pass
        elif mine:
            self.fail("%s() on %s is not understood" % (name, mine[0]))
        else:
            self.fail("%s() is not understood" % name)

    def interface(self, item):
        m = re.fullmatch(r"\$<(BUILD|INSTALL)_INTERFACE:(.*)>", item)
        if not m:
            return item
        return m.group(2) if m.group(1) == "BUILD" else ""

    def options(self, name):
        """A target's options, $<TARGET_PROPERTY:...> resolved."""
        out = []
        for item in self.targets[name]["options"]:
            m = re.fullmatch(r"\$<TARGET_PROPERTY:([A-Za-z0-9_]+),INTERFACE_COMPILE_OPTIONS>", item)
            if m and m.group(1) in PLATFORMS_OWN:
                continue
            if m:
                out += self.options(m.group(1))
            elif "$<" in item:
                raise ReadError("%s: the option %s is not understood" % (name, item))
            else:
                out.append(item)
        return out


def version():
    """The project's version, from project(VERSION ...) in the top CMakeLists.txt."""
    path = os.path.join(ROOT, "CMakeLists.txt")
    found = [args for name, args, _ in commands(path) if name == "project"]
    words = [a for a, _ in found[0]] if len(found) == 1 else []
    if "VERSION" not in words:
        raise ReadError("%s: no one project(... VERSION ...)" % os.path.relpath(path, ROOT))
    return words[words.index("VERSION") + 1]


def solver_build(facts=None):
    """The solver's sources, options and the rest, as CMake builds it here."""
    r = _Reading(platform_facts() if facts is None else facts)
    for d in ("cmake", "solver"):
        r.run(os.path.join(ROOT, d, "CMakeLists.txt"))
    if SOLVER not in r.targets:
        raise ReadError("solver/CMakeLists.txt defines no %s" % SOLVER)
    t = r.targets[SOLVER]
    return {
        "version": version(),
        "sources": t["sources"],
        "options": r.options(SOLVER),
        "definitions": t["definitions"],
        "features": t["features"],
        "includes": t["includes"],
        "libraries": t["libraries"],
    }


def main(argv):
    facts = None
    if "--fact" in argv:
        facts = platform_facts_from(argv)
    print(json.dumps(solver_build(facts), indent=1))


def platform_facts_from(argv):
    facts = {}
    for i, a in enumerate(argv):
        if a == "--fact":
            k, _, v = argv[i + 1].partition("=")
            facts[k] = v
    return facts


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except ReadError as e:
        sys.exit("cmake_reader: %s" % e)
