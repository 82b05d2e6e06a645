#!/usr/bin/python3
"""The desktop program's start as a whole process, side by side with a bare Qt
program, on an X server:

    /usr/bin/python3 bench/compare_app_start.py build/release/bin [--rounds N] [--runs N] [--display :N]

Each run is timed from the start of the process until its main window is
mapped on the X server (then the process is ended), with the page faults it
took until then. Compared: `quillory` on the shipped sample and on a 2,000-item
résumé, each as its data.json in a folder of its own (local mode), against a
Qt program that shows one 1000x800 label (bare_qt_label.cpp), both built here
with g++ -O2 against the same Qt. Target: the sample within 1.25x the bare
program; the 2,000-item résumé is reported beside it.

Without --display, an Xvfb of its own is started for the measurement. The
programs take turns round after round; each figure is the median over all
runs. Exits non-zero when the target is missed.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
TARGET = 1.25


def build_helpers(work):
    """The window timer and the bare Qt program, compiled here."""
    timer, bare = work / "time_to_window", work / "bare_qt_label"
    subprocess.run(["g++", "-O2", "-o", str(timer), str(HERE / "time_to_window.cpp"), "-lX11"], check=True)
    qt = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], check=True, capture_output=True,
                        text=True).stdout.split()
    subprocess.run(["g++", "-O2", "-std=c++17", "-fPIC", "-o", str(bare), str(HERE / "bare_qt_label.cpp"), *qt],
                   check=True)
    return timer, bare


def app_folder(bin_folder, work, name, data):
    """A copy of the program in local mode, with `data` as its data.json."""
    folder = work / name
    if (bin_folder.parent / "lib").is_dir():  # the modules it loads on demand
        shutil.copytree(bin_folder.parent / "lib", folder / "lib")
    (folder / "bin").mkdir(parents=True)
    for file in ("quillory", "default_data.json", "quillory-fonts.conf"):
        if (bin_folder / file).exists():
            shutil.copy2(bin_folder / file, folder / "bin" / file)
    shutil.copyfile(data, folder / "bin" / "data.json")
    return folder / "bin" / "quillory"


def start_display(work):
    """An Xvfb of our own on a free display number; returns (display, process)."""
    for number in range(90, 130):
        if Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists():
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if Path(f"/tmp/.X11-unix/X{number}").exists():
                return f":{number}", server
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
    raise SystemExit("could not start Xvfb")


def measure(timer, program, environment):
    """(milliseconds, minor page faults, major page faults) of one start."""
    done = subprocess.run([str(timer), str(program)], capture_output=True, text=True, env=environment)
    if done.returncode != 0:
        raise SystemExit(f"{program} could not be timed: {done.stderr.strip()}")
    ms, minor, major = done.stdout.split()
    return float(ms), int(minor), int(major)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin", type=Path, help="the release build's bin folder, e.g. build/release/bin")
    parser.add_argument("--rounds", type=int, default=5, help="turns each program takes (default 5)")
    parser.add_argument("--runs", type=int, default=6, help="runs per program and round (default 6)")
    parser.add_argument("--display", default=None, help="an X server to use (default: an Xvfb of its own)")
    args = parser.parse_args()
    args.bin = args.bin.resolve()
    if not (args.bin / "quillory").is_file():
        raise SystemExit(f"no quillory in {args.bin}: build the release preset first")

    work = Path(tempfile.mkdtemp(prefix="app-start-", dir=args.bin.parent))
    server = None
    try:
        sys.path.insert(0, str(HERE))
        from compare_generator_python_docx import large_master_resume
        large = work / "large.json"
        large.write_text(json.dumps(large_master_resume(), ensure_ascii=True, indent=4), encoding="utf-8")
        timer, bare = build_helpers(work)
        programs = [("bare Qt label", bare),
                    ("quillory, shipped sample", app_folder(args.bin, work, "sample",
                                                            ROOT / "resources" / "default_data.json")),
                    ("quillory, 2,000 items", app_folder(args.bin, work, "large", large))]
        display = args.display
        if display is None:
            display, server = start_display(work)
        home = work / "home"
        home.mkdir(mode=0o700)
        environment = {key: value for key, value in os.environ.items() if key != "QT_QPA_PLATFORM"}
        environment.update(DISPLAY=display, HOME=str(home), XDG_RUNTIME_DIR=str(home), QT_QPA_PLATFORM="xcb")

        for _, program in programs:
            measure(timer, program, environment)  # warms the page cache and checks that it runs
        samples = [[] for _ in programs]
        for _ in range(args.rounds):
            for index, (_, program) in enumerate(programs):
                samples[index] += [measure(timer, program, environment) for _ in range(args.runs)]

        print(f"{args.rounds} rounds of {args.runs} runs per program; medians; start to main window mapped "
              f"on {display}\n")
        medians = [tuple(statistics.median(run[i] for run in runs) for i in range(3)) for runs in samples]
        bare_ms = medians[0][0]
        ok = True
        header = ("what", "ms", "minor faults", "major faults", "vs bare Qt", "target", "")
        rows = []
        for (name, _), (ms, minor, major) in zip(programs, medians):
            ratio = ms / bare_ms
            target = TARGET if name.endswith("sample") else None
            met = target is None or ratio <= target
            ok &= met
            rows.append((name, f"{ms:.1f}", f"{minor:.0f}", f"{major:.0f}", f"{ratio:.2f}x",
                         f"<= {target:g}x" if target else "", ("met" if met else "NOT met") if target else ""))
        widths = [max(len(row[i]) for row in [header] + rows) for i in range(len(header))]
        for row in [header] + rows:
            print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
        return 0 if ok else 1
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
