#!/usr/bin/env python3
"""Checks that includes between the rooms of src/ only run downward and that no two files
include each other (directly or round a longer loop).

The rooms, lowest first; a file may include files of its own room and of any room below it.
Rooms on one line share a level and may not include each other. docs/ARCHITECTURE.md says what
each room holds.
"""
import os
import re
import sys

LEVELS = [
    ["ui", "net"],      # control types; bytes on the wire and replies as documents
    ["rows"],           # the list row types
    ["window"],         # the window's state and what it is given from outside
    ["sync"],           # the reply processor, the data sections, the poll cycle
    ["ops"],            # the investor's commands and their exchange
    ["session"],        # sign-in, registration, sign-out
    ["app"],            # the window's event map, start-up, screen map, navigation, links
    ["view"],           # the QML view and the executable
]
RANK = {room: level for level, rooms in enumerate(LEVELS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(path):
    first = path.split("/", 1)[0]
    if "/" not in path or first == "qml":
        return "view"
    return first


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    files = {}
    for top, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp", ".def")):
                full = os.path.join(top, name)
                rel = os.path.relpath(full, src)
                with open(full, encoding="utf-8") as f:
                    files[rel] = INCLUDE.findall(f.read())
    problems = []
    for rel, includes in sorted(files.items()):
        room = room_of(rel)
        if room not in RANK:
            problems.append(f"{rel}: room '{room}' is not in the list of rooms")
            continue
        for inc in includes:
            if inc not in files:
                continue  # generated or outside src/
            target = room_of(inc)
            if target == room:
                continue
            if target not in RANK:
                problems.append(f"{rel} -> {inc}: room '{target}' is not in the list of rooms")
            elif RANK[target] >= RANK[room]:
                problems.append(f"{rel} -> {inc}: '{room}' may not include '{target}'")
    # Loops between files (a file including itself round a loop).
    graph = {rel: [i for i in incs if i in files] for rel, incs in files.items()}
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph[node]:
            if state.get(nxt) == 1:
                loop = stack[stack.index(nxt):] + [nxt]
                problems.append("include loop: " + " -> ".join(loop))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
