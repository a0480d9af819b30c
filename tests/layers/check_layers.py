#!/usr/bin/env python3
"""Keeps the module layers of src/ one-way.

Reads the #include "module/..." lines of every source under src/ and fails when a
module includes one it may not (see notes/architecture.md) or when the modules
include each other in a cycle. Run by ctest as layers_check; a module folder that
is not in the table below fails too, so a new module is placed on purpose.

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


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    problems = check(os.path.join(argv[1], "src"))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("layers: every module include goes down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
