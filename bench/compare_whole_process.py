#!/usr/bin/python3
"""Whole processes side by side, as people run them, with one line per target:

    /usr/bin/python3 bench/compare_whole_process.py build/release/bin [--rounds N] [--runs N] [--work-dir DIR]

  fmt      `quillory-cli fmt FILE` against python_json_fmt.py (Python's json
           module doing the same job) on 10 MB files: one already formatted,
           and two that need rewriting (the typical sample with its UTF-8, and
           the escape-heavy generated one). Each rewriting run starts from a
           fresh copy, flushed to disk before the run so that no write-back of
           the copy is left to slow the run down. Target: 10x.
  build    `quillory-cli build DATA -o OUT.docx --all` against python-docx
           composing the same document (the code in
           compare_generator_python_docx.py), on the shipped sample and on a
           2,000-item résumé. Targets: 15x and 40x.
  pdf      `quillory-cli build DATA -o OUT.pdf --all --design NAME` in each
           design, on the shipped sample (target: under 12 ms) and the
           2,000-item résumé, beside the same command writing the .docx.
  startup  `quillory-cli --help` against a trivial C++ program built here with
           g++ -O2, and /bin/true. Target: within 2x the trivial program
           (a ratio, as page faults cost more on some machines than others).

The build and startup lines also give the minor page faults of each side (the
median of a few runs): what the program maps and touches before it is done.

Everything is written to a folder on a normal disk (by default one made
beside the build folder), not to /dev/shm: quillory-cli flushes what it saves
to disk, as it must. Run it with Debian's /usr/bin/python3, for which
python3-docx is installed. The tools take turns: each round times every
command once more (with hyperfine when it is on PATH, else here), and each
figure is the median over all rounds. Exits non-zero when a target is missed or
quillory-cli's fmt output differs from Python's.
"""

import argparse
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
PYTHON = sys.executable
DOCX_SCRIPT = HERE / "compare_generator_python_docx.py"
FMT_SCRIPT = HERE / "python_json_fmt.py"
TRIVIAL_SOURCE = '#include <iostream>\nint main() { std::cout << ""; }\n'


class Timer:
    """Wall times of whole commands: hyperfine when there is one, else subprocess."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.hyperfine = shutil.which("hyperfine")

    def times(self, command, runs, prepare=None):
        """Seconds of each of `runs` runs; `prepare` (a command) runs untimed before each."""
        if self.hyperfine:
            export = self.scratch / "hyperfine.json"
            options = [self.hyperfine, "-N", "--runs", str(runs), "--export-json", str(export)]
            if prepare:
                options += ["--prepare", shlex.join(prepare)]
            subprocess.run(options + [shlex.join(command)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return json.loads(export.read_text())["results"][0]["times"]
        samples = []
        for _ in range(runs):
            if prepare:
                subprocess.run(prepare, check=True, stdout=subprocess.DEVNULL)
            start = time.perf_counter()
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
            samples.append(time.perf_counter() - start)
        return samples


def page_faults(command, runs=9):
    """Median minor page faults of `runs` runs of `command`."""
    faults = []
    for _ in range(runs):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
        _, _, usage = os.wait4(process.pid, 0)
        faults.append(usage.ru_minflt)
    return statistics.median(faults)


def take_turns(timer, commands, rounds, runs):
    """Median milliseconds of each (command, prepare), the commands taking turns round after round."""
    for command, prepare in commands:
        timer.times(command, 1, prepare)  # warms the page cache and checks that it runs
    samples = [[] for _ in commands]
    for _ in range(rounds):
        for index, (command, prepare) in enumerate(commands):
            samples[index] += timer.times(command, runs, prepare)
    return [statistics.median(times) * 1000.0 for times in samples]


def fresh_copy(source, target):
    """A command that copies `source` over `target` and flushes it to disk."""
    return ["sh", "-c", f'cp "$0" "$1" && sync "$1"', str(source), str(target)]


class Report:
    def __init__(self):
        self.rows = []
        self.ok = True

    def ratio(self, name, ours, theirs, other, target, faults=None):
        met = theirs / ours >= target
        self.ok &= met
        self.rows.append((name, f"{ours:.1f}", f"{theirs:.1f} ({other})", f"{theirs / ours:.1f}x",
                          f">= {target:g}x", "met" if met else "NOT met", self.faults(faults)))

    def within(self, name, ours, theirs, other, target, faults=None):
        """Our time at most `target` times the other's."""
        met = ours / theirs <= target
        self.ok &= met
        self.rows.append((name, f"{ours:.2f}", f"{theirs:.2f} ({other})", f"{ours / theirs:.2f}x",
                          f"<= {target:g}x", "met" if met else "NOT met", self.faults(faults)))

    @staticmethod
    def faults(pair):
        return "" if pair is None else f"{pair[0]:.0f} / {pair[1]:.0f}"

    def limit(self, name, ours, theirs, other, target_ms):
        """An absolute target for our time; the other command is shown beside it."""
        met = target_ms is None or ours < target_ms
        self.ok &= met
        self.rows.append((name, f"{ours:.1f}", f"{theirs:.1f} ({other})", "",
                          "" if target_ms is None else f"< {target_ms:g} ms",
                          "" if target_ms is None else ("met" if met else "NOT met")))

    def note(self, name, ours, theirs, other):
        self.rows.append((name, f"{ours:.2f}", f"{theirs:.2f} ({other})", f"+{ours - theirs:.2f} ms", "", ""))

    def print(self):
        header = ("what", "quillory ms", "other ms", "compared", "target", "", "page faults, ours / other")
        self.rows = [row + ("",) * (len(header) - len(row)) for row in self.rows]
        widths = [max(len(row[i]) for row in [header] + self.rows) for i in range(len(header))]
        for row in [header] + self.rows:
            print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


def compare_fmt(args, timer, work, report):
    samples = {}
    for name in ("typical", "generated"):
        samples[name] = work / f"{name}.json"
        subprocess.run([str(args.bin / "json_bench"), "--write-sample", name, str(samples[name])], check=True,
                       stdout=subprocess.DEVNULL)
    formatted = work / "formatted.json"
    shutil.copyfile(samples["typical"], formatted)
    subprocess.run([str(args.cli), "fmt", str(formatted)], check=True, stdout=subprocess.DEVNULL)

    # quillory-cli fmt flushes the new file and its folder before it is done,
    # so that a power cut cannot cost the file; the rewrites are also timed
    # against Python doing that same durable write.
    cases = [("fmt, 10 MB already formatted", formatted, False, []),
             ("fmt, 10 MB typical to rewrite", samples["typical"], True, []),
             ("fmt, 10 MB escape-heavy to rewrite", samples["generated"], True, []),
             ("fmt, typical, both flushing to disk", samples["typical"], True, ["--flush"]),
             ("fmt, escape-heavy, both flushing to disk", samples["generated"], True, ["--flush"])]
    identical = True
    for name, source, rewrites, python_options in cases:
        ours, theirs = work / "ours.json", work / "theirs.json"
        shutil.copyfile(source, ours)
        shutil.copyfile(source, theirs)
        commands = [([str(args.cli), "fmt", str(ours)], fresh_copy(source, ours) if rewrites else None),
                    ([PYTHON, str(FMT_SCRIPT), *python_options, str(theirs)],
                     fresh_copy(source, theirs) if rewrites else None)]
        quillory, python = take_turns(timer, commands, args.rounds, args.runs)
        report.ratio(name, quillory, python, "python json", 10)
        if ours.read_bytes() != theirs.read_bytes():
            identical = False
            print(f"{name}: quillory-cli and Python wrote DIFFERENT files")
    return identical


def compare_build(args, timer, work, report):
    sys.path.insert(0, str(HERE))
    from compare_generator_python_docx import large_master_resume

    large = work / "large.json"
    large.write_text(json.dumps(large_master_resume(), ensure_ascii=True, indent=4), encoding="utf-8")
    for name, data, target in (("build, shipped sample", ROOT / "resources" / "default_data.json", 15),
                               ("build, 2,000 items", large, 40)):
        commands = [([str(args.cli), "build", str(data), "-o", str(work / "quillory.docx"), "--all"], None),
                    ([PYTHON, str(DOCX_SCRIPT), "--compose", str(data), str(work / "python.docx")], None)]
        quillory, python = take_turns(timer, commands, args.rounds, args.runs)
        faults = (page_faults(commands[0][0]), page_faults(commands[1][0], runs=3))
        report.ratio(name, quillory, python, "python-docx", target, faults)


def compare_pdf(args, timer, work, report):
    sys.path.insert(0, str(HERE))
    from compare_generator_python_docx import large_master_resume

    large = work / "large.json"
    if not large.exists():
        large.write_text(json.dumps(large_master_resume(), ensure_ascii=True, indent=4), encoding="utf-8")
    for design in ("Classic", "Modern", "Compact"):
        for name, data, target in (("sample", ROOT / "resources" / "default_data.json", 12),
                                   ("2,000 items", large, None)):
            look = ["--all", "--design", design]
            commands = [([str(args.cli), "build", str(data), "-o", str(work / "quillory.pdf"), *look], None),
                        ([str(args.cli), "build", str(data), "-o", str(work / "quillory.docx"), *look], None)]
            pdf, docx = take_turns(timer, commands, args.rounds, args.runs)
            report.limit(f"pdf, {name}, {design}", pdf, docx, "the .docx", target)


def compare_startup(args, timer, work, report):
    trivial = work / "trivial"
    source = work / "trivial.cpp"
    source.write_text(TRIVIAL_SOURCE)
    subprocess.run(["g++", "-O2", "-o", str(trivial), str(source)], check=True)
    commands = [([str(args.cli), "--help"], None), ([str(trivial)], None), (["/bin/true"], None)]
    # Each run is short: many more of them.
    help_ms, trivial_ms, true_ms = take_turns(timer, commands, args.rounds, args.runs * 10)
    report.within("startup, --help", help_ms, trivial_ms, "trivial C++", 2,
                  (page_faults(commands[0][0]), page_faults(commands[1][0])))
    report.note("startup, --help", help_ms, true_ms, "/bin/true")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin", type=Path, help="the release build's bin folder, e.g. build/release/bin")
    parser.add_argument("--rounds", type=int, default=5, help="turns each command takes (default 5)")
    parser.add_argument("--runs", type=int, default=6, help="timed runs per command and round (default 6)")
    parser.add_argument("--work-dir", type=Path, default=None,
                        help="a folder on the disk to measure (default: a new one beside the bin folder)")
    parser.add_argument("--only", choices=["fmt", "build", "pdf", "startup"], action="append",
                        help="measure only this (may be given more than once)")
    args = parser.parse_args()
    args.bin = args.bin.resolve()
    args.cli = args.bin / "quillory-cli"
    if not args.cli.is_file():
        raise SystemExit(f"no quillory-cli in {args.bin}: build the release preset first")
    try:
        import docx  # noqa: F401
    except ImportError:
        raise SystemExit("python-docx is not importable: run this with /usr/bin/python3 (Debian's python3-docx)")

    parent = args.work_dir or args.bin.parent
    parent.mkdir(parents=True, exist_ok=True)
    work = Path(tempfile.mkdtemp(prefix="whole-process-", dir=parent))
    try:
        timer = Timer(work)
        filesystem = subprocess.run(["stat", "-f", "-c", "%T", str(work)], capture_output=True, text=True).stdout
        print(f"{'hyperfine' if timer.hyperfine else 'timed here'}; {args.rounds} rounds of {args.runs} runs per "
              f"command ({args.runs * 10} for startup); medians; files in {work} ({filesystem.strip()})\n")
        report = Report()
        identical = True
        only = args.only or ["fmt", "build", "pdf", "startup"]
        if "fmt" in only:
            identical = compare_fmt(args, timer, work, report)
        if "build" in only:
            compare_build(args, timer, work, report)
        if "pdf" in only:
            compare_pdf(args, timer, work, report)
        if "startup" in only:
            compare_startup(args, timer, work, report)
        report.print()
        return 0 if report.ok and identical else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
