#!/usr/bin/env python3
"""Folder-level include graph of src/: prints each edge and exits 1 when the
folders' #include "..." lines form a cycle."""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent / "src"
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
edges = {}
for path in root.rglob("*"):
    if path.suffix not in {".h", ".cpp", ".c", ".y", ".l"}:
        continue
    folder = path.relative_to(root).parts[0]
    for target in include.findall(path.read_text(errors="replace")):
        parts = pathlib.PurePosixPath(target).parts
        if len(parts) > 1 and (root / parts[0]).is_dir() and parts[0] != folder:
            edges.setdefault(folder, set()).add(parts[0])

for folder in sorted(edges):
    print(f"{folder} -> {' '.join(sorted(edges[folder]))}")

# Depth-first search for a back edge.
state = {}
def visit(node, path):
    state[node] = "open"
    for nxt in sorted(edges.get(node, ())):
        if state.get(nxt) == "open":
            print("cycle: " + " -> ".join(path[path.index(nxt):] + [nxt]))
            return True
        if nxt not in state and visit(nxt, path + [nxt]):
            return True
    state[node] = "done"
    return False

if any(visit(n, [n]) for n in sorted(edges) if n not in state):
    sys.exit(1)
print("no cycle")
