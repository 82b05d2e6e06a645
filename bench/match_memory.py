#!/usr/bin/env python3
"""Time and peak memory of `quillory-cli match` on large and hostile ads, against the ad's size.

    python3 bench/match_memory.py build/release/bin/quillory-cli

Each case runs as a whole process under GNU time, which reports the process's own peak
resident memory, set against the ad's size. Matching should stay under a second and
within four times the ad for each; an ad over 5 MB is refused. Python's standard
library and /usr/bin/time (Debian's "time").
"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RESUME = os.path.join(HERE, "match-quality", "resumes", "software.json")
AD = os.path.join(HERE, "match-quality", "ads", "payments-backend-en", "ad.txt")


def case_variants():
    word = "reconciliations"
    forms = []
    for v in range(160_000):
        forms.append("".join(c.upper() if (v >> (k % 17)) & 1 else c for k, c in enumerate(word)))
        forms.append("\n" if v % 12 == 11 else " ")
    return "".join(forms)


def repeated_competency(words, ad_words):
    competency = " ".join(f"term{i % 997}" for i in range(words))
    return competency, "\n".join([competency] * (ad_words // words)) + "\n"


def realistic(size):
    """The payments ad over and over, cut at a space to at most `size` bytes of UTF-8."""
    with open(AD, encoding="utf-8") as f:
        text = f.read().encode("utf-8")
    whole = (text * (size // len(text) + 1))[:size]
    return whole[: whole.rfind(b" ")].decode("utf-8", errors="ignore")


def measure(cli, resume, ad_text):
    with tempfile.TemporaryDirectory() as folder:
        ad = os.path.join(folder, "ad.txt")
        with open(ad, "w", encoding="utf-8") as f:
            f.write(ad_text)
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", cli, "match", resume, ad, "--json"], capture_output=True)
        elapsed = time.perf_counter() - start
        lines = done.stderr.decode(errors="replace").strip().splitlines()
        peak_kb = int(lines[-1]) if lines and lines[-1].isdigit() else 0
        return done.returncode, elapsed, peak_kb * 1024, " ".join(lines[:-1])


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: match_memory.py PATH/TO/quillory-cli")
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        long_resume = os.path.join(folder, "long.json")
        competency, repeated_small = repeated_competency(2_000, 20_000)
        _, repeated_large = repeated_competency(2_000, 200_000)
        with open(long_resume, "w", encoding="utf-8") as f:
            f.write('[{"title": "Core Competencies", "content": ["%s", "Kafka"]}]' % competency)
        cases = [
            ("a realistic ad, 3 KB", RESUME, realistic(3_000)),
            ("a 2,000-word competency, the ad repeating it to 20,000 words", long_resume, repeated_small),
            ("a 2,000-word competency, the ad repeating it to 200,000 words", long_resume, repeated_large),
            ("160,000 case variants of one missing word", RESUME, case_variants()),
            ("a realistic ad repeated to 5 MB", RESUME, realistic(5 * 1024 * 1024 - 64)),
            ("a realistic ad repeated to 6 MB (refused)", RESUME, realistic(6 * 1024 * 1024)),
        ]
        print(f"{'case':62} {'ad':>9} {'time':>8} {'peak RSS':>9} {'x ad':>6} {'extra x ad':>10}")
        status, elapsed, baseline, _ = measure(cli, RESUME, "")
        print(f"{'an empty ad: the program alone':62} {0:7.2f}MB {elapsed * 1000:6.0f}ms {baseline / 1e6:7.1f}MB")
        for name, resume, text in cases:
            size = len(text.encode("utf-8"))
            status, elapsed, peak, err = measure(cli, resume, text)
            ratio = peak / size if size else 0
            # Over the program alone: what the ad costs.
            extra = (peak - baseline) / size if size else 0
            note = "" if status == 0 else f"  exit {status}: {err}"
            print(f"{name:62} {size / 1e6:7.2f}MB {elapsed * 1000:6.0f}ms {peak / 1e6:7.1f}MB {ratio:6.1f} {extra:10.1f}{note}")


if __name__ == "__main__":
    main()
