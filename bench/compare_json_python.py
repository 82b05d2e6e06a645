#!/usr/bin/env python3
"""Reads and rewrites the benchmark's two 10 MB master résumés with Python's json
module and with Quillory's reader and writer, side by side, and checks that both
write exactly the same bytes.

    python3 bench/compare_json_python.py build/release/bin/json_bench
    /usr/bin/python3 bench/compare_json_python.py build/release/bin/json_bench

The samples come from `json_bench --write-sample NAME`; Quillory's figures come
from json_bench itself (--benchmark_format=json). The two tools take turns, round
after round, so that a busy machine slows both alike; each figure is the median
over the rounds. Python runs in this process: the interpreter that runs the
script is the one measured. The byte comparison rewrites a copy of each sample
with `quillory-cli fmt` found beside json_bench (or given by --cli).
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

SAMPLES = ["generated", "typical"]

# Benchmark name in json_bench -> what it measures, in the order of the report.
OPERATIONS = [
    ("BM_Parse", "parse"),
    ("BM_Write", "write"),
    ("BM_ReadAndRewrite", "read and rewrite"),
]

TARGET_RATIO = 10


def time_python(data, repetitions):
    """Bytes per second of json.load, json.dumps and both, median over the repetitions, and the text."""
    loads, dumps, both = [], [], []
    document = text = None
    for _ in range(repetitions):
        # Replacing the document and the text of the round before frees them
        # inside the timed span, as a reload does.
        start = time.perf_counter()
        document = json.load(io.BytesIO(data))
        middle = time.perf_counter()
        text = json.dumps(document, indent=4, ensure_ascii=True)
        end = time.perf_counter()
        loads.append(middle - start)
        dumps.append(end - middle)
        both.append(end - start)
    seconds = {"parse": loads, "write": dumps, "read and rewrite": both}
    return {operation: len(data) / statistics.median(times) for operation, times in seconds.items()}, text


def run_ours(bench, sample):
    """Bytes per second of each operation on one sample, from json_bench's JSON report."""
    names = "|".join(name for name, _ in OPERATIONS)
    result = subprocess.run(
        [bench, "--benchmark_format=json", f"--benchmark_filter=^({names})/{sample}$"],
        check=True, capture_output=True, text=True)
    report = json.loads(result.stdout)
    rates = {}
    for entry in report["benchmarks"]:
        for name, operation in OPERATIONS:
            if entry["name"] == f"{name}/{sample}":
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


def compare_bytes(cli, folder, sample_path, python_text):
    """Whether quillory-cli fmt writes what Python wrote; prints the verdict."""
    if not os.path.exists(cli):
        print(f"byte comparison skipped: no quillory-cli at {cli} (pass --cli)")
        return True
    rewritten = os.path.join(folder, "rewritten.json")
    shutil.copyfile(sample_path, rewritten)
    subprocess.run([cli, "fmt", rewritten], check=True, stdout=subprocess.DEVNULL)
    with open(rewritten, "rb") as file:
        our_bytes = file.read()
    python_bytes = python_text.encode("ascii")
    if our_bytes == python_bytes:
        print(f"byte comparison: identical ({len(our_bytes)} bytes)")
        return True
    print("byte comparison: DIFFERENT at " + first_difference(our_bytes, python_bytes))
    return False


def compare_sample(args, folder, sample):
    """Prints the side-by-side figures for one sample; true when the target is met and the bytes agree."""
    path = os.path.join(folder, f"{sample}.json")
    subprocess.run([args.json_bench, "--write-sample", sample, path], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as file:
        data = file.read()

    python_rounds, our_rounds = [], []
    python_text = None
    for _ in range(args.rounds):
        rates, python_text = time_python(data, args.repetitions)
        python_rounds.append(rates)
        our_rounds.append(run_ours(args.json_bench, sample))

    megabyte = 1e6
    print(f"\nsample {sample}: {len(data) / megabyte:.1f} MB; Python {sys.version.split()[0]} ({sys.executable}); "
          f"median of {args.rounds} rounds of {args.repetitions} Python runs and one json_bench run each; "
          f"MB = 10^6 bytes of the input file")
    print(f"{'operation':<18} {'quillory MB/s':>14} {'python MB/s':>12} {'ratio':>8}")
    ratios = {}
    for _, operation in OPERATIONS:
        ours = statistics.median(rates[operation] for rates in our_rounds) / megabyte
        python = statistics.median(rates[operation] for rates in python_rounds) / megabyte
        ratios[operation] = ours / python
        print(f"{operation:<18} {ours:>14.1f} {python:>12.1f} {ratios[operation]:>7.1f}x")
    met = ratios["read and rewrite"] >= TARGET_RATIO
    print(f"target: read and rewrite at least {TARGET_RATIO}x Python's -> {'met' if met else 'NOT met'}")
    same = compare_bytes(args.cli, folder, path, python_text)
    return met and same


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("json_bench", help="path to the json_bench program")
    parser.add_argument("--cli", help="path to quillory-cli (default: beside json_bench)")
    parser.add_argument("--rounds", type=int, default=5, help="turns each tool takes")
    parser.add_argument("--repetitions", type=int, default=3, help="Python runs per round")
    parser.add_argument("--sample", choices=SAMPLES, action="append", help="a sample to compare (default: both)")
    args = parser.parse_args()
    args.cli = args.cli or os.path.join(os.path.dirname(os.path.abspath(args.json_bench)), "quillory-cli")

    folder = tempfile.mkdtemp(prefix="quillory_bench_")
    try:
        results = [compare_sample(args, folder, sample) for sample in args.sample or SAMPLES]
        return 0 if all(results) else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
