#!/usr/bin/python3
"""Medians of the step timings a tallyfold-bench command prints.

Runs the command RUNS times (default 5) and prints, for every key of its "timingsMs" object, the median, the
smallest and the largest value in milliseconds, one line each. Whole-process time and peak memory are measured
from outside the process instead (farm-bench, or /usr/bin/time); this script reads what the program itself timed,
such as the engine alone.

usage: step_medians.py [--runs RUNS] -- tallyfold-bench COMMAND ARGS...
"""

import argparse
import json
import statistics
import subprocess


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        parser.error("no command given")

    timings = {}
    for _ in range(options.runs):
        output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        for step, ms in json.loads(output)["timingsMs"].items():
            timings.setdefault(step, []).append(ms)

    print(f"{options.runs} runs of: {' '.join(command)}")
    for step, values in timings.items():
        print(f"{step:>10}: median {statistics.median(values):9.1f} ms   min {min(values):9.1f}   max {max(values):9.1f}")


if __name__ == "__main__":
    main()
