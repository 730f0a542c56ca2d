#!/usr/bin/python3
"""Runs two commands in turn (A B A B ...) and prints, for each, the median,
minimum and maximum of its wall time and of its peak memory (largest
resident set of the process and its children), and the median of the
pair-by-pair ratio A/B. Interleaving keeps the ratio fair while the
machine's speed drifts; the spread shows how noisy it was.

  compare.py [--runs N] [--warmup N] [--setup 'SHELL'] --a 'SHELL' --b 'SHELL'

Each command is one shell line (sh -c), its output thrown away unless it
redirects it; --setup runs before every run of either (e.g. emptying the
directory images go to) and is not timed. Peak memory is read in three
further runs of each under GNU time."""
import argparse
import os
import statistics
import subprocess
import sys
import time


def peak_mib(command, setup):
    """Peak resident memory of the command alone, as GNU time reads it: a
    child of this Python process would start from Python's own peak."""
    if setup:
        subprocess.run(["sh", "-c", setup], check=True)
    out = subprocess.run(["/usr/bin/time", "-f", "%M", "sh", "-c", command + " >/dev/null"],
                         stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    return int(out.stderr.strip().splitlines()[-1]) / 1024.0


def run_once(command, setup):
    if setup:
        subprocess.run(["sh", "-c", setup], check=True)
    devnull = os.open(os.devnull, os.O_RDWR)
    start = time.perf_counter()
    pid = os.posix_spawn("/bin/sh", ["sh", "-c", command], os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 0),
                                       (os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(pid, 0)
    wall = time.perf_counter() - start
    os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("command failed (status %d): %s" % (os.waitstatus_to_exitcode(status), command))
    return wall


def spread(values, unit, scale=1.0):
    v = [x * scale for x in values]
    return "%9.2f %s  (min %.2f, max %.2f)" % (statistics.median(v), unit, min(v), max(v))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--runs", type=int, default=21)
    p.add_argument("--warmup", type=int, default=2)
    p.add_argument("--setup", default="")
    p.add_argument("--a", required=True)
    p.add_argument("--b", required=True)
    p.add_argument("--name-a", default="A")
    p.add_argument("--name-b", default="B")
    p.add_argument("--goal", default="", help="printed beside the ratio")
    args = p.parse_args()
    for _ in range(args.warmup):
        run_once(args.a, args.setup)
        run_once(args.b, args.setup)
    a_wall, b_wall, ratios = [], [], []
    for _ in range(args.runs):
        wa = run_once(args.a, args.setup)
        wb = run_once(args.b, args.setup)
        a_wall.append(wa)
        b_wall.append(wb)
        ratios.append(wa / wb)
    a_mem = [peak_mib(args.a, args.setup) for _ in range(3)]
    b_mem = [peak_mib(args.b, args.setup) for _ in range(3)]
    load = os.getloadavg()[0]
    print("%d interleaved runs each, %d cores, load %.1f" % (args.runs, os.cpu_count(), load))
    print("  %-28s wall %s   peak %s" % (args.name_a, spread(a_wall, "ms", 1000), spread(a_mem, "MiB")))
    print("  %-28s wall %s   peak %s" % (args.name_b, spread(b_wall, "ms", 1000), spread(b_mem, "MiB")))
    print("  time %s / %s: median %.2f (min %.2f, max %.2f)   peak ratio %.2f   %s" % (
        args.name_a, args.name_b, statistics.median(ratios), min(ratios), max(ratios),
        statistics.median(a_mem) / statistics.median(b_mem), args.goal))


if __name__ == "__main__":
    main()
