#!/usr/bin/python3
"""The PDF of hostile data files, each a whole `quillory-cli build --all DATA -o
OUT.pdf` run: its wall and processor time (medians), its peak memory and
whether it made a PDF.

    /usr/bin/python3 bench/hostile_pdf.py build/release/bin/quillory-cli [--runs N] [--limit-mb N]

The cases are text the .docx writer takes in its stride: control characters
and a lone surrogate escape, a name taller than a page, one word of a
million characters, a name of 100 KB, 20,000 contact tokens. Targets: each
under 2 s and under 300 MB. With --limit-mb the runs get that much address
space at most, and must fail with "not enough memory" instead of aborting
(exit status 2 and one line on standard error).
"""

import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TARGET_SECONDS = 2.0
TARGET_MB = 300.0


def resume(name, contacts, projects=()):
    return [{"title": "Personal Information", "content": [name, *contacts]},
            {"title": "Technical Projects", "content": list(projects)}]


def cases():
    sentence = "Built the billing pipeline for the team, cutting latency by a third across two regions."
    return {
        "control characters, lone surrogate": resume("Ada \ud800 Lovelace", ["ada@example.com", "nul\u0000here"],
                                                     [sentence]),
        "name taller than a page (3,000 chars)": resume(" ".join(["Adalovelace"] * 250), ["ada@example.com"],
                                                        [sentence] * 20),
        "one word of 1,000,000 chars": resume("Ada Lovelace", ["ada@example.com"], ["x" * 1_000_000]),
        "name of 100 KB": resume("A" * 100_000, ["ada@example.com"], [sentence] * 20),
        "20,000 contact tokens": resume("Ada Lovelace", [f"user{i}@example.com" for i in range(20_000)],
                                        [sentence]),
    }


def run(command, limit_bytes):
    """Wall seconds, peak resident MB, exit status and standard error of one run."""
    def limit():
        if limit_bytes:
            resource.setrlimit(resource.RLIMIT_AS, (limit_bytes, limit_bytes))

    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, preexec_fn=limit)
    err = child.stderr.read()
    child.stderr.close()
    # Waited for here, not by Popen, for the child's own resource usage.
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    cpu = usage.ru_utime + usage.ru_stime
    return seconds, cpu, usage.ru_maxrss / 1024.0, child.returncode, err.decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("quillory_cli", type=Path)
    parser.add_argument("--runs", type=int, default=3, help="runs per case (default 3)")
    parser.add_argument("--limit-mb", type=int, default=0, help="address space limit of each run, in MB")
    arguments = parser.parse_args()

    ok = True
    with tempfile.TemporaryDirectory(prefix="quillory-hostile-") as folder:
        scratch = Path(folder)
        print(f"{'case':<40} {'wall s':>7} {'cpu s':>6} {'peak MB':>8} {'result':<}")
        for name, document in cases().items():
            data = scratch / "data.json"
            data.write_text(json.dumps(document, ensure_ascii=True), encoding="utf-8")
            out = scratch / "out.pdf"
            command = [str(arguments.quillory_cli), "build", "--all", str(data), "-o", str(out)]
            times, cpus, peaks, outcome = [], [], [], ""
            for _ in range(arguments.runs):
                if out.exists():
                    out.unlink()
                seconds, cpu, peak, status, err = run(command, arguments.limit_mb * 1024 * 1024)
                times.append(seconds)
                cpus.append(cpu)
                peaks.append(peak)
                if status == 0 and out.exists() and out.read_bytes().startswith(b"%PDF-"):
                    outcome = "PDF"
                elif status == 2 and "not enough memory" in err and err.count("\n") == 1:
                    outcome = "not enough memory (clean)"
                else:
                    outcome = f"FAILED (exit {status}): {err.strip()[:80]}"
            median = statistics.median(times)
            peak = max(peaks)
            met = median < TARGET_SECONDS and peak < TARGET_MB and not outcome.startswith("FAILED")
            ok = ok and met
            print(f"{name:<40} {median:>7.2f} {statistics.median(cpus):>6.2f} {peak:>8.0f} "
                  f"{outcome}{'' if met else '   NOT met'}")
    print(f"targets: under {TARGET_SECONDS:g} s and under {TARGET_MB:g} MB each")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
