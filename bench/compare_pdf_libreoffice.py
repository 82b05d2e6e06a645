#!/usr/bin/python3
"""Whole runs side by side: `quillory-cli build DATA -o OUT.pdf --all` against
LibreOffice converting Quillory's .docx of the same résumé to PDF
(`soffice --headless --convert-to pdf`), the path a user without the PDF
export would take. Each run is a fresh process, on the shipped sample and on
the generated 2,000-item résumé, in each design.

    /usr/bin/python3 bench/compare_pdf_libreoffice.py build/release/bin/quillory-cli [--runs N] [--office-runs N]
                                                      [--design NAME ...]

LibreOffice runs with a profile of its own, made by one untimed run first, so
the timed runs do not pay for creating it. Reports the median wall time and the
speed-up against the target (50x, as whole processes). Documents are written
into /dev/shm unless --output-dir says otherwise.
"""

import argparse
import json
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

from compare_generator_python_docx import SAMPLE, large_master_resume, run_once

TARGET = 50.0
DESIGNS = ["Classic", "Modern", "Compact"]


def check_pdf(path):
    with open(path, "rb") as f:
        if f.read(5) != b"%PDF-":
            raise SystemExit(f"{path} is not a PDF")


def median_ms(command, runs):
    run_once(command)  # warm the page cache (and, for LibreOffice, its profile)
    return statistics.median(run_once(command) for _ in range(runs)) * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("quillory_cli", type=Path, help="path of the quillory-cli binary")
    parser.add_argument("--runs", type=int, default=20, help="timed runs of quillory-cli (default 20)")
    parser.add_argument("--office-runs", type=int, default=3, help="timed runs of LibreOffice (default 3)")
    parser.add_argument("--sample", type=Path, default=SAMPLE, help="the shipped sample")
    parser.add_argument("--output-dir", type=Path, default=None, help="where the documents go (default /dev/shm)")
    parser.add_argument("--design", action="append", choices=DESIGNS,
                        help="measure only this design (may be given more than once; default: all)")
    arguments = parser.parse_args()

    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if soffice is None:
        raise SystemExit("soffice not found: scripts/setup.sh bench installs libreoffice-writer-nogui")
    output_root = arguments.output_dir or (Path("/dev/shm") if Path("/dev/shm").is_dir() else None)

    with tempfile.TemporaryDirectory(prefix="quillory-pdf-") as folder, \
            tempfile.TemporaryDirectory(prefix="quillory-pdf-out-", dir=output_root) as out_folder:
        scratch, outputs = Path(folder), Path(out_folder)
        large = scratch / "large.json"
        large.write_text(json.dumps(large_master_resume(), ensure_ascii=True, indent=4), encoding="utf-8")
        profile = (scratch / "office-profile").as_uri()

        print(f"{'document':<12} {'design':<8} {'tool':<26} {'median ms':>10}")
        ok = True
        for design in arguments.design or DESIGNS:
            for label, data in {"sample": arguments.sample, "2,000 items": large}.items():
                docx = outputs / "resume.docx"
                look = ["--design", design]
                run_once([str(arguments.quillory_cli), "build", "--all", *look, str(data), "-o", str(docx)])
                ours = [str(arguments.quillory_cli), "build", "--all", *look, str(data), "-o",
                        str(outputs / "quillory.pdf")]
                office = [soffice, "--headless", "--norestore", f"-env:UserInstallation={profile}", "--convert-to",
                          "pdf", "--outdir", str(outputs / "office"), str(docx)]
                quillory_ms = median_ms(ours, arguments.runs)
                office_ms = median_ms(office, arguments.office_runs)
                check_pdf(outputs / "quillory.pdf")
                check_pdf(outputs / "office" / "resume.pdf")
                speedup = office_ms / quillory_ms
                met = speedup >= TARGET
                ok = ok and met
                print(f"{label:<12} {design:<8} {'quillory-cli build -o .pdf':<26} {quillory_ms:>10.1f}")
                print(f"{label:<12} {design:<8} {'soffice --convert-to pdf':<26} {office_ms:>10.1f}   "
                      f"{speedup:.0f}x faster (target {TARGET:.0f}x: {'met' if met else 'NOT met'})")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
