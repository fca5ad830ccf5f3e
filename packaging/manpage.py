#!/usr/bin/env python3
"""Writes the manual page of scoreboard from its own --help text, so that
`man scoreboard` and `scoreboard --help` say the same.

    manpage.py BINARY VERSION OUT.1
"""
import re
import subprocess
import sys


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def bold(text):
    return "\\fB" + roff(text) + "\\fR"


def option_entry(line):
    """'  --frames N          run N frames' -> ('--frames N', 'run N frames')."""
    m = re.match(r"^  (-\S.*?)(?:\s{2,}(.*))?$", line)
    return (m.group(1), m.group(2) or "") if m else None


def convert(help_text, version):
    out = [f'.TH SCOREBOARD 1 "" "scoreboard {version}" "User Commands"',
           ".SH NAME", "scoreboard \\- keeps the road charts of a baccarat shoe",
           ".SH SYNOPSIS"]
    blocks = help_text.split("\nUsage: ")
    for block in blocks:
        lines = block.splitlines()
        usages = [lines[0]] + [l.strip() for l in lines[1:] if l.startswith("       scoreboard")]
        for usage in usages:
            out += [bold(usage), ".br"]
    for i, block in enumerate(blocks):
        lines = block.splitlines()
        title = "DESCRIPTION" if i == 0 else None
        out.append(f".SH {title}" if title else f".SS {roff(' '.join(lines[0].split()[:2]))}")
        in_option = False
        nofill = False
        indent = 0
        for line in lines[1:]:
            was, indent = indent, len(line) - len(line.lstrip())
            if not line.strip():
                in_option = False
                if nofill:
                    out.append(".fi")
                    nofill = False
                out.append(".PP")
                continue
            entry = option_entry(line)
            if entry:
                out += [".TP", bold(entry[0])]
                if entry[1]:
                    out.append(roff(entry[1]))
                in_option = True
            elif in_option and (indent > 22 or was > 22):
                out += [".br", roff(line.strip())]
            elif line.startswith("       scoreboard") and not in_option:
                continue  # a second usage line, already in the synopsis
            elif indent > 0 and not in_option:
                # an indented table: kept line for line as it is laid out
                if not nofill:
                    out.append(".nf")
                    nofill = True
                out.append(roff(line[2:]))
                continue
            else:
                out.append(roff(line.strip()))
            if nofill and out[-1] != ".nf":
                out.insert(len(out) - 1, ".fi")
                nofill = False
        if nofill:
            out.append(".fi")
    return "\n".join(out) + "\n"


def main():
    binary, version, target = sys.argv[1:4]
    text = subprocess.run([binary, "--help"], check=True, capture_output=True,
                          text=True).stdout
    text = text.removeprefix("Usage: ")
    with open(target, "w", encoding="utf-8") as f:
        f.write(convert(text, version))


if __name__ == "__main__":
    main()
