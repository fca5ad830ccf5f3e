#!/usr/bin/env python3
"""Draws which folder of src/ includes which, as a Mermaid graph in a Markdown page.

Every folder that holds sources is a node, sub-folders included (frame/Popup apart from
frame); an arrow A --> B says some file in A includes a file in B, labelled with how many
includes do. Folders that include each other round a loop are listed as cycles, since a
loop is what the build's one-library-per-folder layering cannot hold.

    python3 scripts/layer_graph.py --out docs/layers-after.md --title "..." [--table build/layers.tsv]

With --table (the build's table of layers, written by src/CMakeLists.txt) the page also draws
the libraries and the dependencies each declares.
"""
import argparse
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def folder_of(path, src):
    return path.parent.relative_to(src).as_posix()


def include_edges(src):
    """Counts of (including folder, included folder) over every quoted include in src."""
    edges = collections.Counter()
    unresolved = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        here = folder_of(path, src)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = (src / match.group(1)).resolve()
            if not target.is_file():
                target = (path.parent / match.group(1)).resolve()
            if not target.is_file() or src not in target.parents:
                unresolved.append(f"{path.relative_to(src)}:{number}: {match.group(1)}")
                continue
            there = target.parent.relative_to(src).as_posix()
            if there != here:
                edges[(here, there)] += 1
    return edges, unresolved


def cycles(nodes, edges):
    """The strongly connected components of more than one folder (Tarjan's algorithm)."""
    graph = collections.defaultdict(list)
    for a, b in edges:
        graph[a].append(b)
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for succ in graph[node]:
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(found)


def node_id(folder):
    return folder.replace("/", "_")


def render(title, src, edges, unresolved):
    nodes = sorted({f for edge in edges for f in edge} |
                   {folder_of(p, src) for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES})
    loops = cycles(nodes, edges)
    in_loop = {f for loop in loops for f in loop}
    lines = [f"# {title}", "",
             "Made by `scripts/layer_graph.py` from the quoted includes of `src/`: an arrow A --> B",
             "says files in A include files in B (the label counts the includes).",
             "Folders that sit on an include loop are drawn in red.", "",
             "```mermaid", "graph TD"]
    for folder in nodes:
        lines.append(f'  {node_id(folder)}["{folder}"]')
    for (a, b), count in sorted(edges.items()):
        lines.append(f"  {node_id(a)} -->|{count}| {node_id(b)}")
    if in_loop:
        lines.append("  classDef loop fill:#fdd,stroke:#c00")
        lines.append("  class " + ",".join(node_id(f) for f in sorted(in_loop)) + " loop")
    lines += ["```", "", "## Include loops", ""]
    if loops:
        for loop in loops:
            members = set(loop)
            inner = [f"{a} -> {b} ({c})" for (a, b), c in sorted(edges.items())
                     if a in members and b in members]
            lines.append(f"- {', '.join(loop)}: " + "; ".join(inner))
    else:
        lines.append("None: every arrow points one way.")
    lines += ["", f"{len(nodes)} folders, {len(edges)} arrows, "
              f"{sum(edges.values())} includes between folders."]
    if unresolved:
        lines += ["", "## Includes that name no file under src/", ""]
        lines += [f"- `{u}`" for u in unresolved]
    return "\n".join(lines) + "\n"


def library_section(table_path):
    """The libraries of the build's table and the folders each declares, as a second graph."""
    rows = []
    for line in table_path.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        fields = (line.split("\t") + [""] * 6)[:6]
        rows.append((fields[0], fields[1], fields[2] == "1", fields[5].split()))
    lines = ["", "## Libraries and their declared dependencies", "",
             "From the build's table of layers: an arrow A --> B says A's library declares B's;",
             "A may include the folders it reaches through such arrows and no others.", "",
             "```mermaid", "graph TD"]
    for folder, library, _, _ in rows:
        lines.append(f'  {node_id(folder)}["{library}"]')
    for folder, _, _, deps in rows:
        for dep in deps:
            lines.append(f"  {node_id(folder)} --> {node_id(dep)}")
    lines += ["```", "", "| folder | library | declares |", "|---|---|---|"]
    for folder, library, built, deps in rows:
        note = "" if built else " (not built in this configuration)"
        lines.append(f"| {folder} | {library}{note} | {' '.join(deps) or '-'} |")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--src", type=pathlib.Path, default=root / "src")
    parser.add_argument("--out", type=pathlib.Path, help="the Markdown page (default: stdout)")
    parser.add_argument("--title", default="Includes between the folders of src/")
    parser.add_argument("--table", type=pathlib.Path, help="the build's layers.tsv")
    args = parser.parse_args()
    src = args.src.resolve()
    edges, unresolved = include_edges(src)
    page = render(args.title, src, edges, unresolved)
    if args.table:
        page += library_section(args.table)
    if args.out:
        args.out.parent.mkdir(parents=True, exist_ok=True)
        args.out.write_text(page, encoding="utf-8")
    else:
        sys.stdout.write(page)


if __name__ == "__main__":
    main()
