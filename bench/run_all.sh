#!/usr/bin/env bash
# Runs every benchmark of a build folder and the side-by-side comparisons.
#   bash bench/run_all.sh build/release
set -euo pipefail
build=${1:-build/release}
bin="$build/bin"
cd "$(dirname "${BASH_SOURCE[0]}")/.."

echo "== Reading and writing the data file (in process)"
"$bin/json_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
echo "== The same side by side with Python's json module"
/usr/bin/python3 bench/compare_json_python.py "$bin/json_bench"
echo
echo "== Generating the document, and the same as text and Markdown (in process)"
"$bin/docx_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
echo "== Whole processes side by side with python-docx"
/usr/bin/python3 bench/compare_generator_python_docx.py "$bin/quillory-cli"
echo
echo "== The PDF and the preview's page rendering (in process)"
"$bin/render_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
echo "== Whole processes side by side with LibreOffice converting the .docx to PDF, in each design"
/usr/bin/python3 bench/compare_pdf_libreoffice.py "$bin/quillory-cli"
echo
echo "== The PDF of hostile data files, whole processes: time and memory"
/usr/bin/python3 bench/hostile_pdf.py "$bin/quillory-cli"
echo
echo "== Matching a job ad against the resume (in process), hostile ads included"
"$bin/matching_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
echo "== Matching large and hostile ads as whole processes: time and peak memory against the ad's size"
/usr/bin/python3 bench/match_memory.py "$bin/quillory-cli"
echo
echo "== How well matching picks the items and the missing skills (bench/match-quality)"
/usr/bin/python3 bench/match-quality/score.py bench/match-quality --cli "$bin/quillory-cli"
echo
echo "== Importing from JSON Resume and LinkedIn archives, exporting to JSON Resume (in process)"
"$bin/exchange_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
echo "== Whole processes on a normal disk, against the targets: fmt, build and startup"
/usr/bin/python3 bench/compare_whole_process.py "$bin"
if [ -x "$bin/gui_bench" ]; then
    echo
    echo "== Building and refreshing the main window (offscreen)"
    QT_QPA_PLATFORM=offscreen "$bin/gui_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
fi
if [ -x "$bin/document_bench" ]; then
    echo
    echo "== One section edit committed and undone, with the history and the rebuild (offscreen)"
    QT_QPA_PLATFORM=offscreen "$bin/document_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
fi
if [ -x "$bin/editors_bench" ]; then
    echo
    echo "== Opening and saving the editor windows (offscreen)"
    QT_QPA_PLATFORM=offscreen "$bin/editors_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
fi
