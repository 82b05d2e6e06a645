#!/usr/bin/python3
"""Whole runs side by side: `quillory-cli build DATA -o OUT.docx --all` against
the same résumé composed with python-docx (Debian's python3-docx), each a fresh
process per run, on the shipped sample and on a generated 2,000-item résumé.

    /usr/bin/python3 bench/compare_generator_python_docx.py build/release/bin/quillory-cli [--runs N]

Run it with Debian's /usr/bin/python3: python3-docx is installed for that
interpreter only. Uses hyperfine when it is on PATH, else times the runs itself.
Reports the median wall time, the peak resident memory (through GNU time) and
the speed-up against the targets (10x on the sample, 30x on 2,000 items). Both
tools write into /dev/shm unless --output-dir says otherwise.

The python-docx side follows the same composition rules as Quillory's writer:
the same styles, runs, formats and contact links, every section selected with
all of its items.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SAMPLE = ROOT / "resources" / "default_data.json"
TARGETS = {"sample": 10.0, "2,000 items": 30.0}


# --- The python-docx side: composes one résumé and exits. -------------------

def compose_with_python_docx(data_file, output_file):
    from docx import Document
    from docx.enum.text import WD_ALIGN_PARAGRAPH
    from docx.opc.constants import RELATIONSHIP_TYPE
    from docx.oxml import OxmlElement
    from docx.oxml.ns import qn
    from docx.shared import Pt, RGBColor

    email = re.compile(r"^[\w\.-]+@[\w\.-]+\.\w+$")

    def single_spacing(paragraph):
        paragraph_format = paragraph.paragraph_format
        paragraph_format.line_spacing = 1.0
        paragraph_format.space_before = Pt(0)
        paragraph_format.space_after = Pt(0)

    def hyperlink(paragraph, target, text):
        relationship = paragraph.part.relate_to(target, RELATIONSHIP_TYPE.HYPERLINK, is_external=True)
        link = OxmlElement("w:hyperlink")
        link.set(qn("r:id"), relationship)
        run = OxmlElement("w:r")
        properties = OxmlElement("w:rPr")
        colour = OxmlElement("w:color")
        colour.set(qn("w:val"), "0000FF")
        underline = OxmlElement("w:u")
        underline.set(qn("w:val"), "single")
        properties.append(colour)
        properties.append(underline)
        run.append(properties)
        text_element = OxmlElement("w:t")
        text_element.text = text
        run.append(text_element)
        link.append(run)
        paragraph._p.append(link)
        paragraph.add_run()

    def contact_token(paragraph, token):
        digits = "".join(c for c in token if c.isdigit())
        lowered = token.lower()
        if email.match(token):
            hyperlink(paragraph, "mailto:" + token, token)
        elif len(digits) == 10:
            hyperlink(paragraph, "tel:" + digits, token)
        elif lowered.startswith(("http://", "https://", "www.")) or ("." in token and " " not in token):
            hyperlink(paragraph, token if lowered.startswith("http") else "http://" + token, token)
        else:
            paragraph.add_run(token)

    def bullet(document, text):
        paragraph = document.add_paragraph(text, style="List Bullet")
        paragraph.paragraph_format.left_indent = Pt(18)
        single_spacing(paragraph)

    def item_line(document, item, size):
        paragraph = document.add_paragraph()
        run = paragraph.add_run(f"{item.get('subtitle', '')} ({item.get('date', '')})")
        run.bold = True
        run.font.size = Pt(size)
        single_spacing(paragraph)
        for detail in item.get("details", []):
            bullet(document, detail)

    sections = [record for record in json.loads(Path(data_file).read_text(encoding="utf-8"))
                if isinstance(record, dict) and "title" in record and "content" in record]

    document = Document()
    normal = document.styles["Normal"]
    normal.font.name = "Arial"
    normal.font.size = Pt(11)

    name = next((s["content"][0] for s in sections if s["title"] == "Personal Information" and s["content"]), "")
    if name:
        header = document.sections[0].header
        paragraph = header.paragraphs[0] if header.paragraphs else header.add_paragraph()
        paragraph.text = ""
        run = paragraph.add_run(f"{name} - Resume")
        run.bold = True
        run.font.size = Pt(14)
        run.font.color.rgb = RGBColor(0, 0, 255)
        run.underline = True
        paragraph.alignment = WD_ALIGN_PARAGRAPH.CENTER

    for section in sections:
        title, content = section["title"], section["content"]
        if title == "Personal Information":
            if content:
                paragraph = document.add_paragraph()
                run = paragraph.add_run(content[0])
                run.bold = True
                run.font.size = Pt(14)
                paragraph.alignment = WD_ALIGN_PARAGRAPH.CENTER
                single_spacing(paragraph)
            if len(content) > 1:
                paragraph = document.add_paragraph()
                for index, token in enumerate(content[1:]):
                    if index:
                        paragraph.add_run(" \u22c4 ")
                    contact_token(paragraph, token.strip())
                single_spacing(paragraph)
            document.add_paragraph()
            continue
        heading = document.add_heading(title, level=1)
        for run in heading.runs:
            run.font.size = Pt(16)
            run.bold = True
            run.underline = True
        single_spacing(heading)
        if title == "Core Competencies":
            single_spacing(document.add_paragraph(", ".join(content) + "."))
        elif title == "Education":
            for entry in content:
                for index, line in enumerate(entry):
                    paragraph = document.add_paragraph(line)
                    if index:
                        paragraph.paragraph_format.left_indent = Pt(36)
                    single_spacing(paragraph)
        elif title == "Professional Experience":
            for item in content:
                item_line(document, item, 11)
        elif title == "Technical Projects":
            for project in content:
                bullet(document, project)
        else:
            for element in content:
                if isinstance(element, dict):
                    item_line(document, element, 12)
                else:
                    single_spacing(document.add_paragraph(element))
    document.save(output_file)


# --- The 2,000-item résumé: the same recipe as bench/docx_bench.cpp. ---

def sentence(i):
    verbs = ["Designed", "Built", "Led", "Reduced", "Automated", "Migrated", "Mentored"]
    things = ["billing pipeline", "search service", "café ordering app", "data warehouse", "release process",
              "on-call rotation"]
    return (f"{verbs[i % 7]} the {things[i % 6]} for team {i % 41}, cutting latency by {5 + i % 90}% "
            f"across Zürich and São Paulo")


def large_master_resume():
    experience = [{"subtitle": f"Engineer {i}, Company {i % 37}", "date": f"{2000 + i % 20} - {2001 + i % 20}",
                   "details": [sentence(i), sentence(i + 1), sentence(i + 2)]} for i in range(500)]
    education = [[f"Degree {i}, University {i % 13}", sentence(i + 3), sentence(i + 4)] for i in range(250)]
    return [
        {"title": "Personal Information",
         "content": ["Jordan Example", "jordan@example.com", "(555) 010-2030", "www.example.com/jordan", "Springfield"]},
        {"title": "Professional Experience", "content": experience},
        {"title": "Education", "content": education},
        {"title": "Technical Projects", "content": [sentence(i + 5) for i in range(500)]},
        {"title": "Core Competencies", "content": [f"Skill {i}" for i in range(500)]},
        {"title": "Volunteering", "content": [sentence(i + 6) for i in range(250)]},
    ]


# --- Timing. ----------------------------------------------------------------

GNU_TIME = Path("/usr/bin/time")


def run_once(command):
    """Wall time of one run in seconds."""
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=errors).returncode
        elapsed = time.perf_counter() - start
        if status != 0:
            errors.seek(0)
            raise SystemExit(f"{' '.join(command)} failed ({status}): {errors.read().decode(errors='replace')}")
    return elapsed


def peak_memory_mb(command, scratch):
    """Peak resident memory of one run, through GNU time. A child started from
    this script directly would report this script's own memory as its peak."""
    if not GNU_TIME.is_file():
        return None
    report = scratch / "time.txt"
    peaks = []
    for _ in range(3):
        subprocess.run([str(GNU_TIME), "-f", "%M", "-o", str(report), *command], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        peaks.append(int(report.read_text().split()[-1]) / 1024.0)
    return max(peaks)


def time_alternating(commands, runs):
    """Runs the commands in turn, so that a change in the machine's load falls on all of them alike."""
    for command in commands:
        run_once(command)  # warm the page cache
    times = [[] for _ in commands]
    for _ in range(runs):
        for index, command in enumerate(commands):
            times[index].append(run_once(command))
    return times


def time_with_hyperfine(commands, runs, scratch):
    export = scratch / "hyperfine.json"
    subprocess.run(["hyperfine", "--warmup", "1", "--runs", str(runs), "--shell=none", "--export-json", str(export),
                    *[subprocess.list2cmdline(command) for command in commands]], check=True,
                   stdout=subprocess.DEVNULL)
    return [result["times"] for result in json.loads(export.read_text())["results"]]


def check_package(path):
    with open(path, "rb") as f:
        if f.read(4) != b"PK\x03\x04":
            raise SystemExit(f"{path} is not a .docx package")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("quillory_cli", type=Path, help="path of the quillory-cli binary, e.g. build/release/bin/quillory-cli")
    parser.add_argument("--runs", type=int, default=20, help="timed runs per command (default 20)")
    parser.add_argument("--sample", type=Path, default=SAMPLE, help="the shipped sample (default resources/default_data.json)")
    parser.add_argument("--output-dir", type=Path, default=None,
                        help="where both tools write their documents (default: /dev/shm when it exists, so that the "
                             "disk's flush latency does not decide the result: Quillory's atomic save flushes the "
                             "file to disk, python-docx does not)")
    arguments = parser.parse_args()

    try:
        import docx  # noqa: F401
    except ImportError:
        raise SystemExit("python-docx is not importable by this interpreter: run the script with /usr/bin/python3 "
                         "(Debian's python3-docx), not " + sys.executable)

    cli = arguments.quillory_cli
    have_cli = cli.is_file() and os.access(cli, os.X_OK)
    if not have_cli:
        print(f"quillory-cli not found at {cli}: build it first (cmake --build --preset release --target quillory-cli).\n"
              f"Its `build` command may not exist yet; timing python-docx alone.\n")
    use_hyperfine = shutil.which("hyperfine") is not None
    output_root = arguments.output_dir or (Path("/dev/shm") if Path("/dev/shm").is_dir() else None)

    with tempfile.TemporaryDirectory(prefix="quillory-compare-") as folder, \
            tempfile.TemporaryDirectory(prefix="quillory-compare-out-", dir=output_root) as out_folder:
        scratch, outputs = Path(folder), Path(out_folder)
        print(f"timing with {'hyperfine' if use_hyperfine else 'alternating runs in this script'}, "
              f"{arguments.runs} runs per command, documents written to {outputs}\n")
        large = scratch / "large.json"
        large.write_text(json.dumps(large_master_resume(), ensure_ascii=True, indent=4), encoding="utf-8")
        documents = {"sample": arguments.sample, "2,000 items": large}

        print(f"{'document':<12} {'tool':<12} {'median ms':>10} {'min ms':>9} {'peak MB':>8}")
        ok = True
        for label, data in documents.items():
            tools = {"python-docx": [sys.executable, str(Path(__file__).resolve()), "--compose", str(data),
                                     str(outputs / "python.docx")]}
            if have_cli:
                tools["quillory-cli"] = [str(cli), "build", str(data), "-o", str(outputs / "quillory.docx"), "--all"]
            commands = list(tools.values())
            times = (time_with_hyperfine(commands, arguments.runs, scratch) if use_hyperfine
                     else time_alternating(commands, arguments.runs))
            medians = {}
            for (tool, command), samples in zip(tools.items(), times):
                check_package(command[-1] if tool == "python-docx" else command[-2])
                medians[tool] = statistics.median(samples) * 1000.0
                peak = peak_memory_mb(command, scratch)
                peak_text = f"{peak:>8.1f}" if peak is not None else f"{'n/a':>8}"
                line = f"{label:<12} {tool:<12} {medians[tool]:>10.1f} {min(samples) * 1000.0:>9.1f} {peak_text}"
                if tool == "quillory-cli":
                    speedup = medians["python-docx"] / medians[tool]
                    met = speedup >= TARGETS[label]
                    ok = ok and met
                    line += f"   {speedup:.1f}x faster (target {TARGETS[label]:.0f}x: {'met' if met else 'NOT met'})"
                print(line)
    return 0 if ok and have_cli else 1


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--compose":
        compose_with_python_docx(sys.argv[2], sys.argv[3])
    else:
        sys.exit(main())
