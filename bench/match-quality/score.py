#!/usr/bin/env python3
"""Scores `quillory-cli match` against a corpus of job ads whose answers were decided by reading.

    python3 bench/match-quality/score.py CORPUS [--cli PATH] [--details] [--check]

CORPUS holds resumes/ and ads/<id>/{ad.txt,expected.json} (see README.md beside this script).
For every ad it runs `quillory-cli match RESUME AD --json` and prints four figures, then the totals:

  tick    should-tick items in the top k of the tickable ranking (the competencies and projects, in
          the order the matcher ranks them), k = number of should-tick items + 1
  unrel   unrelated items found in a top k: a competency or project in the top k of the tickable
          ranking, any other item in the top k of the whole ranking (same k)
  keys    key missing skills found among all the reported missing terms
  top10   of the first ten reported missing terms, those that are real skills of the ad: a key
          missing skill or, where expected.json has "ad_skills", one of those

and, for information, should-tick items in the top k of the whole ranking (whole), the number of
competencies and projects the matcher calls a strong match, which Tick Matches would tick (strong), and
how well that strong set agrees with the should-tick items: its precision (prec, strong items that
should be ticked / strong items) and its recall (rec, should-tick items that are strong / should-tick
items).

Terms are compared by their words: case-folded, accents and punctuation dropped, a final plural "s"
dropped. A reported term finds a key skill when it has the skill's words, in order, possibly with more
around them ("PCI DSS compliance" finds "PCI DSS"; "Great" does not find "Great Expectations"). A
reported term is a real skill when it has a listed skill's words or a listed skill has all of its words.

Exit status: 0, or with --check 1 when a total misses its target (85%, none, 80%, 80%); 2 on bad input.
Python's standard library only.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import unicodedata

TICKABLE = ("Core Competencies", "Technical Projects")
TARGETS = {"tick": 0.85, "keys": 0.80, "top10": 0.80}


def words_of(text):
    decomposed = unicodedata.normalize("NFKD", text.casefold())
    plain = "".join(c for c in decomposed if not unicodedata.combining(c))
    words = re.findall(r"[\w+#]+", plain)
    return tuple(w[:-1] if len(w) > 3 and w.endswith("s") and not w.endswith("ss") else w for w in words)


def holds(longer, shorter):
    """Whether the word tuple `shorter` stands, in order and side by side, inside `longer`."""
    if not shorter or len(shorter) > len(longer):
        return False
    return any(longer[i:i + len(shorter)] == shorter for i in range(len(longer) - len(shorter) + 1))


def find_cli(given):
    if given:
        return given
    here = os.path.dirname(os.path.abspath(__file__))
    built = os.path.join(here, "..", "..", "build", "default", "bin", "quillory-cli")
    if os.path.exists(built):
        return os.path.normpath(built)
    return shutil.which("quillory-cli") or sys.exit("score.py: quillory-cli not found; give it with --cli")


def run_match(cli, resume, ad):
    done = subprocess.run([cli, "match", resume, ad, "--json"], capture_output=True)
    if done.returncode != 0:
        sys.exit(f"score.py: quillory-cli match failed for {ad}:\n{done.stderr.decode(errors='replace')}")
    return json.loads(done.stdout.decode("utf-8"))


def item_keys(resume_path):
    """Every (section, key) pair the résumé has, to check that expected.json names real items."""
    with open(resume_path, encoding="utf-8") as f:
        records = json.load(f)
    keys = set()
    for record in records:
        title = record.get("title")
        for item in record.get("content", []) if isinstance(record.get("content"), list) else []:
            if isinstance(item, str):
                keys.add((title, item))
            elif isinstance(item, dict) and isinstance(item.get("subtitle"), str):
                keys.add((title, item["subtitle"]))
            elif isinstance(item, list) and item and isinstance(item[0], str):
                keys.add((title, item[0]))
    return keys


def score_ad(corpus, ad_id, cli):
    folder = os.path.join(corpus, "ads", ad_id)
    with open(os.path.join(folder, "expected.json"), encoding="utf-8") as f:
        expected = json.load(f)
    resume = os.path.join(corpus, expected["resume"])
    known = item_keys(resume)
    for entry in expected["should_tick"] + expected["unrelated"]:
        if (entry["section"], entry["item"]) not in known:
            sys.exit(f"score.py: {ad_id}: the résumé has no item {entry['section']!r} / {entry['item']!r}")

    result = run_match(cli, resume, os.path.join(folder, "ad.txt"))
    ranking = [(item["section"], item["key"]) for item in result["items"]]
    tickable = [key for key in ranking if key[0] in TICKABLE]
    strong = [(item["section"], item["key"]) for item in result["items"]
              if item["section"] in TICKABLE and item.get("strength") == "strong"]
    should = [(e["section"], e["item"]) for e in expected["should_tick"]]
    unrelated = [(e["section"], e["item"]) for e in expected["unrelated"]]
    k = len(should) + 1

    top_tickable = set(tickable[:k])
    top_whole = set(ranking[:k])
    ticked = [key for key in should if key in top_tickable]
    unrelated_hits = [key for key in unrelated if key in (top_tickable if key[0] in TICKABLE else top_whole)]

    reported = [term["term"] for term in result["missing"]]
    reported_words = [words_of(term) for term in reported]
    keys = expected["missing_skills"]
    found = [skill for skill in keys if any(holds(words, words_of(skill)) for words in reported_words)]
    skills = [words_of(s) for s in keys + expected.get("ad_skills", [])]
    top10 = reported[:10]
    real = [t for t, w in zip(top10, reported_words) if any(holds(w, s) or holds(s, w) for s in skills)]

    return {
        "id": ad_id,
        "language": expected.get("language", "?"),
        "tick": (len(ticked), len(should)),
        "whole": (len([key for key in should if key in top_whole]), len(should)),
        "unrel": (len(unrelated_hits), len(unrelated)),
        "keys": (len(found), len(keys)),
        "top10": (len(real), len(top10)),
        "strong": len(strong),
        "prec": (len([key for key in strong if key in should]), len(strong)),
        "rec": (len([key for key in should if key in strong]), len(should)),
        "bounded": "ad_skills" not in expected,
        "missed": [key[1] for key in should if key not in top_tickable],
        "unrelated_hits": [key[1] for key in unrelated_hits],
        "keys_missed": [s for s in keys if s not in found],
        "not_skills": [t for t in top10 if t not in real],
        "top_tickable": [key[1] for key in tickable[:k]],
        "strong_unwanted": [key[1] for key in strong if key not in should],
        "reported": reported,
    }


def fraction(pair):
    hits, total = pair
    return f"{hits}/{total}"


def percent(hits, total):
    return f"{100.0 * hits / total:5.1f}%" if total else "   - "


def main():
    parser = argparse.ArgumentParser(description="Scores quillory-cli match against a job-ad corpus.")
    parser.add_argument("corpus", help="the corpus folder (resumes/ and ads/)")
    parser.add_argument("--cli", help="the quillory-cli to run (default: build/default/bin, then PATH)")
    parser.add_argument("--details", action="store_true", help="also print what each ad missed")
    parser.add_argument("--check", action="store_true", help="exit 1 when a total misses its target")
    args = parser.parse_args()

    ads_folder = os.path.join(args.corpus, "ads")
    if not os.path.isdir(ads_folder):
        print(f"score.py: {args.corpus} has no ads/ folder", file=sys.stderr)
        return 2
    cli = find_cli(args.cli)
    rows = [score_ad(args.corpus, ad_id, cli) for ad_id in sorted(os.listdir(ads_folder))
            if os.path.isfile(os.path.join(ads_folder, ad_id, "expected.json"))]

    print(f"{'ad':28} {'lang':4} {'tick':>6} {'unrel':>6} {'keys':>6} {'top10':>6} {'whole':>6} {'strong':>6} "
          f"{'prec':>6} {'rec':>6}")
    for row in rows:
        mark = "*" if row["bounded"] else ""
        print(f"{row['id'][:28]:28} {row['language']:4} {fraction(row['tick']):>6} {fraction(row['unrel']):>6} "
              f"{fraction(row['keys']):>6} {fraction(row['top10']) + mark:>6} {fraction(row['whole']):>6} "
              f"{row['strong']:>6} {fraction(row['prec']):>6} {fraction(row['rec']):>6}")
        if args.details:
            for label, field in (("not in top k", "missed"), ("unrelated in top k", "unrelated_hits"),
                                 ("key skills not reported", "keys_missed"), ("top 10 not skills", "not_skills"),
                                 ("top k", "top_tickable"), ("strong, not to tick", "strong_unwanted"),
                                 ("missing", "reported")):
                if row[field]:
                    print(f"    {label}: {' | '.join(row[field])}")

    totals = {name: (sum(r[name][0] for r in rows), sum(r[name][1] for r in rows))
              for name in ("tick", "unrel", "keys", "top10", "whole", "prec", "rec")}
    print()
    print(f"should-tick items in the top k:        {fraction(totals['tick']):>8}  {percent(*totals['tick'])}"
          f"   (whole ranking: {percent(*totals['whole'])})")
    print(f"unrelated items in a top k:            {fraction(totals['unrel']):>8}")
    print(f"key missing skills reported:           {fraction(totals['keys']):>8}  {percent(*totals['keys'])}")
    print(f"real skills among the top 10 missing:  {fraction(totals['top10']):>8}  {percent(*totals['top10'])}")
    strong_counts = sorted(row["strong"] for row in rows)
    median = strong_counts[len(strong_counts) // 2] if strong_counts else 0
    print(f"strong matches, precision:             {fraction(totals['prec']):>8}  {percent(*totals['prec'])}"
          f"   (median {median} strong per ad)")
    print(f"strong matches, recall:                {fraction(totals['rec']):>8}  {percent(*totals['rec'])}")
    if any(row["bounded"] for row in rows):
        print("* no \"ad_skills\" list: only the key missing skills count as real skills, so the figure is a floor")

    if args.check:
        met = all(totals[name][1] == 0 or totals[name][0] / totals[name][1] >= target
                  for name, target in TARGETS.items()) and totals["unrel"][0] == 0
        return 0 if met else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
