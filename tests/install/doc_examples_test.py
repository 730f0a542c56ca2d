#!/usr/bin/python3
"""doc_examples_test.py BIN_DIR DOC...

The examples of the documentation, run as they are written and compared with
what they show. An example is an indented block: "$ COMMAND" lines, each
followed by what it prints; "$ cat FILE" followed by lines makes FILE for
the commands after it; a command with a comment ("# run as a user") says
where it runs, not here. Commands run in a scratch directory on a terminal
(script), as a reader runs them: messages and output lines come in the order
a terminal shows them. ean128 is the one in BIN_DIR."""

import os
import re
import subprocess
import sys
import tempfile

# What a machine without a system bus adds to zbarimg's output.
NOISE = re.compile(r"^Connection (Error|Null)")


def blocks(text):
    """The indented blocks of a Markdown page, blank lines inside kept; not
    those after a line "<!-- not run: WHY -->" (documents the test does not
    have, say)."""
    lines = text.split("\n")
    found, block, fenced, skipped = [], [], False, False
    for k, line in enumerate(lines):
        if line.startswith("```"):
            fenced = not fenced
            continue
        indented = line.startswith("    ") and not fenced
        inside = block and line == "" and k + 1 < len(lines) and lines[k + 1].startswith("    ")
        if indented or inside:
            block.append(line[4:])
            continue
        if block and not skipped:
            found.append(block)
        if block or line.strip():
            skipped = line.startswith("<!-- not run")
        block = []
    if block and not skipped:
        found.append(block)
    return found


def examples(block):
    """(command, shown lines) in the order of the block."""
    found = []
    for line in block:
        if line.startswith("$ "):
            found.append((line[2:], []))
        elif found:
            found[-1][1].append(line)
    return found


def trimmed(lines):
    lines = list(lines)
    while lines and lines[-1] == "":
        lines.pop()
    return lines


def run(command, cwd, env):
    done = subprocess.run(["script", "-qec", command, "/dev/null"], cwd=cwd, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    text = done.stdout.decode("utf-8", "replace").replace("\r", "")
    return [line for line in text.split("\n") if not NOISE.match(line)]


def main():
    bin_dir, docs = sys.argv[1], sys.argv[2:]
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
    failed, ran = 0, 0
    for doc in docs:
        with tempfile.TemporaryDirectory() as scratch:
            for block in blocks(open(doc, encoding="utf-8").read()):
                for command, shown in examples(block):
                    made = re.fullmatch(r"cat (\S+)", command)
                    if made:
                        with open(os.path.join(scratch, made.group(1)), "w", encoding="utf-8") as f:
                            f.write("\n".join(trimmed(shown)) + "\n")
                        continue
                    # "# run as a user", "# installed from the package": shown
                    # as they run elsewhere.
                    if not command.startswith(("ean128", "zbarimg")) or re.search(r"\s#\s", command):
                        continue
                    ran += 1
                    got = trimmed(run(command, scratch, env))
                    if got != trimmed(shown):
                        failed += 1
                        print(f"{doc}: $ {command}")
                        print("  shown:", *trimmed(shown), sep="\n    ")
                        print("  runs: ", *got, sep="\n    ")
    print(f"{ran} examples run, {failed} not as shown")
    return 1 if failed or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
