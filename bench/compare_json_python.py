#!/usr/bin/env python3
"""Reads and rewrites the benchmark's large master résumé with Python's json module
and with Quillory's reader and writer, side by side, and checks that both write
exactly the same bytes.

    python3 bench/compare_json_python.py build/release/bin/json_bench

The sample comes from `json_bench --write-sample`; Quillory's figures come from
json_bench itself (--benchmark_format=json); the byte comparison rewrites a copy
of the sample with `quillory-cli fmt` found beside json_bench (or given by --cli).
"""

import argparse
import io
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Benchmark name in json_bench -> what it measures, in the order of the report.
OPERATIONS = [
    ("BM_Parse", "parse"),
    ("BM_Write", "write"),
    ("BM_ReadAndRewrite", "read and rewrite"),
]


def time_python(data, repetitions):
    """Median seconds for json.load, json.dumps and both, over the repetitions."""
    loads, dumps, both = [], [], []
    text = None
    for _ in range(repetitions):
        start = time.perf_counter()
        document = json.load(io.BytesIO(data))
        middle = time.perf_counter()
        text = json.dumps(document, indent=4, ensure_ascii=True)
        end = time.perf_counter()
        loads.append(middle - start)
        dumps.append(end - middle)
        both.append(end - start)
    seconds = {
        "parse": statistics.median(loads),
        "write": statistics.median(dumps),
        "read and rewrite": statistics.median(both),
    }
    return seconds, text


def run_ours(bench):
    """Bytes per second for each operation, from json_bench's JSON report."""
    result = subprocess.run(
        [bench, "--benchmark_format=json", "--benchmark_filter=" + "|".join(name for name, _ in OPERATIONS)],
        check=True, capture_output=True, text=True)
    report = json.loads(result.stdout)
    rates = {}
    for entry in report["benchmarks"]:
        for name, operation in OPERATIONS:
            if entry["name"] == name:
                rates[operation] = entry["bytes_per_second"]
    return rates


def first_difference(ours, theirs):
    """A short description of where two texts part."""
    ours_lines = ours.split(b"\n")
    theirs_lines = theirs.split(b"\n")
    for number, (a, b) in enumerate(zip(ours_lines, theirs_lines), start=1):
        if a != b:
            return f"line {number}:\n  quillory: {a[:200]!r}\n  python:   {b[:200]!r}"
    return f"one text is longer: quillory {len(ours_lines)} lines, python {len(theirs_lines)} lines"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("json_bench", help="path to the json_bench program")
    parser.add_argument("--cli", help="path to quillory-cli (default: beside json_bench)")
    parser.add_argument("--repetitions", type=int, default=5, help="Python runs to take the median of")
    args = parser.parse_args()

    cli = args.cli or os.path.join(os.path.dirname(os.path.abspath(args.json_bench)), "quillory-cli")
    folder = tempfile.mkdtemp(prefix="quillory_bench_")
    try:
        sample = os.path.join(folder, "sample.json")
        subprocess.run([args.json_bench, "--write-sample", sample], check=True, stdout=subprocess.DEVNULL)
        with open(sample, "rb") as file:
            data = file.read()

        python_seconds, python_text = time_python(data, args.repetitions)
        ours = run_ours(args.json_bench)

        megabyte = 1e6
        print(f"sample: {len(data) / megabyte:.1f} MB; Python {sys.version.split()[0]}, "
              f"median of {args.repetitions} runs; MB = 10^6 bytes of the input file")
        print(f"{'operation':<18} {'quillory MB/s':>14} {'python MB/s':>12} {'ratio':>8}")
        for _, operation in OPERATIONS:
            python_rate = len(data) / python_seconds[operation] / megabyte
            our_rate = ours[operation] / megabyte
            print(f"{operation:<18} {our_rate:>14.1f} {python_rate:>12.1f} {our_rate / python_rate:>7.1f}x")
        whole_ratio = ours["read and rewrite"] / (len(data) / python_seconds["read and rewrite"])
        print(f"target: read and rewrite at least 10x Python's -> {'met' if whole_ratio >= 10 else 'NOT met'}")

        if not os.path.exists(cli):
            print(f"byte comparison skipped: no quillory-cli at {cli} (pass --cli)")
            return 0 if whole_ratio >= 10 else 1
        rewritten = os.path.join(folder, "rewritten.json")
        shutil.copyfile(sample, rewritten)
        subprocess.run([cli, "fmt", rewritten], check=True, stdout=subprocess.DEVNULL)
        with open(rewritten, "rb") as file:
            our_bytes = file.read()
        python_bytes = python_text.encode("ascii")
        if our_bytes == python_bytes:
            print(f"byte comparison: identical ({len(our_bytes)} bytes)")
            return 0 if whole_ratio >= 10 else 1
        print("byte comparison: DIFFERENT at " + first_difference(our_bytes, python_bytes))
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
