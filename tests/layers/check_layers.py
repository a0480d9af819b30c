#!/usr/bin/env python3
"""Keeps the module layers of src/ one-way, and the tests of each module with them.

Reads the #include "module/..." lines of every source under src/ and fails when a
module includes one it may not (see notes/architecture.md) or when the modules
include each other in a cycle. Run by ctest as layers_check; a module folder that
is not in the table below fails too, so a new module is placed on purpose.

The tests of a module (tests/<module>/) may include what the module may, the
modules their test executable links besides it (TEST_USES), and test helpers (a
header under tests/ that src/ does not have; the helper is checked where it lives).
A folder of tests/ with sources that is neither a module nor in TEST_FOLDERS fails.

    check_layers.py SOURCE_DIR
"""
import os
import re
import sys

# What each module may include besides itself, lowest layer first.
ALLOWED = {
    "model": set(),
    "codec": {"model"},
    "checks": {"model"},
    "link": {"codec", "model"},
    "storage": {"codec", "model"},
    "reports": {"storage", "codec", "model"},
    "textform": {"checks", "storage", "codec", "model"},
    "sim": {"link", "codec", "model"},
    "ui": set(),
    "state": {"checks", "storage", "codec", "model"},
    "worksheets": {"state", "checks", "reports", "storage", "codec", "model", "ui"},
    "files": {"worksheets", "textform", "state", "checks", "reports", "storage", "codec", "model", "ui"},
    "ctrlunit": {"files", "worksheets", "state", "reports", "storage", "link", "codec", "model", "ui"},
    "transfer": {"ctrlunit", "files", "worksheets", "state", "storage", "link", "codec", "model", "ui"},
    "app": {"transfer", "ctrlunit", "files", "worksheets", "textform", "state", "checks", "reports", "storage",
            "link", "codec", "model", "ui"},
    "cli": {"textform", "files", "worksheets", "state", "checks", "reports", "storage", "link", "codec", "model"},
}

# Includes still allowed against the table while the screen modules move off the
# program-state globals: (including module, included header).
TRANSITIONAL: set = set()

# What a module's tests include besides what the module may: the modules its test
# executable links besides it (test_uses_<module> in CMakeLists.txt).
TEST_USES = {
    "codec": {"link"},                   # the unit link's write blocks of an encoded image
    "link": {"sim", "storage"},          # the simulators; the EEPROM map listing of a read
    "transfer": {"sim"},
    "ctrlunit": {"sim"},
    "app": {"sim"},
    "cli": {"sim", "transfer", "ui"},    # the screens' transfers beside the command line's
}

# Folders of tests/ that test no one module, and what their sources may include.
TEST_FOLDERS = {
    "fuzz": set(ALLOWED),  # a fuzz target feeds outside bytes to the reader of any module
    "e2e": set(),          # scripts only
    "layers": set(),       # this check
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"')


def module_includes(src):
    """(module, included module, included header, file, line) for every module include."""
    found = []
    for module in sorted(os.listdir(src)):
        folder = os.path.join(src, module)
        if not os.path.isdir(folder):
            continue
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if m and m.group(1) != module:
                            found.append((module, m.group(1), m.group(1) + "/" + m.group(2),
                                          os.path.relpath(path, src), number))
    return found


def find_cycle(edges):
    """One cycle of the module graph as a list of modules, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def check(src):
    problems = []
    edges = {}
    modules = {m for m in os.listdir(src) if os.path.isdir(os.path.join(src, m))}
    for m in sorted(modules - set(ALLOWED)):
        problems.append("src/%s is a module the layer table does not place" % m)
    for module, used, header, path, line in module_includes(src):
        if (module, header) in TRANSITIONAL:
            continue
        edges.setdefault(module, set()).add(used)
        if module in ALLOWED and used not in ALLOWED[module]:
            problems.append("src/%s:%d: %s may not include %s" % (path, line, module, header))
    cycle = find_cycle(edges)
    if cycle:
        problems.append("module include cycle: " + " -> ".join(cycle))
    return problems


def sources(folder):
    """Every .h and .cpp under `folder`, in a stable order."""
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(root, name)


def check_tests(root):
    """The problems of the includes under root/tests (none when there is no tests/)."""
    tests = os.path.join(root, "tests")
    src = os.path.join(root, "src")
    problems = []
    if not os.path.isdir(tests):
        return problems
    for folder in sorted(os.listdir(tests)):
        path = os.path.join(tests, folder)
        if not os.path.isdir(path):
            continue
        if folder in ALLOWED:
            may = ALLOWED[folder] | TEST_USES.get(folder, set()) | {folder}
        elif folder in TEST_FOLDERS:
            may = TEST_FOLDERS[folder]
        else:
            if any(True for _ in sources(path)):
                problems.append("tests/%s is a test folder the layer table does not place" % folder)
            continue
        for file in sources(path):
            with open(file, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = INCLUDE.match(text)
                    if not m or m.group(1) in may:
                        continue
                    header = m.group(1) + "/" + m.group(2)
                    is_helper = os.path.isfile(os.path.join(tests, header)) and \
                        not os.path.isfile(os.path.join(src, header))
                    if not is_helper:
                        problems.append("%s:%d: tests of %s may not include %s" %
                                        (os.path.relpath(file, root), number, folder, header))
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    problems = check(os.path.join(argv[1], "src")) + check_tests(argv[1])
    for p in problems:
        print(p)
    if problems:
        return 1
    print("layers: every module include goes down, in the sources and in their tests")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
