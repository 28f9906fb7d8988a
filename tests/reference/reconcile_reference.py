#!/usr/bin/env python3
"""Reconciles 20 generated pairs of mixed shapes and compares each full result with a stored digest.

The digests were taken from the program before any speed work, so a faster parser, extraction or engine that
changes a single byte of a result (a group, its order, a confidence, a reason, an unmatched row) fails here.

usage: reconcile_reference.py PATH-TO-tallyfold-bench [--write]

--write replaces the stored digests with the current program's (only when a result is meant to change).
"""

import csv
import hashlib
import io
import json
import random
import re
import subprocess
import sys
import tempfile
from datetime import date
from pathlib import Path

DIGESTS = Path(__file__).with_name("reconcile_reference.sha256")

DEFAULT_RULES = {
    "dateToleranceDays": 3, "amountToleranceCents": 0, "enableOneToNBatching": True, "maxBatchSize": 6,
    "batchTimeoutMs": 200, "includeFeeAdjustment": True, "enableFuzzyReview": True, "fuzzyDateWindowDays": 5,
    "fuzzyAmountToleranceCents": 500, "minFuzzyConfidence": 0.55,
}

RULES = {
    "initial": {},
    "sameDay": {"dateToleranceDays": 0},
    "tolerant": {"dateToleranceDays": 5, "amountToleranceCents": 50},
    "gross": {"includeFeeAdjustment": False},
    "noBatches": {"enableOneToNBatching": False},
    "noFuzzy": {"enableFuzzyReview": False},
    "wide": {"maxBatchSize": 8, "fuzzyDateWindowDays": 14, "fuzzyAmountToleranceCents": 2000,
             "minFuzzyConfidence": 0.3},
    "strict": {"amountToleranceCents": 3, "fuzzyAmountToleranceCents": 0, "minFuzzyConfidence": 0.9},
}

NON_ASCII_WORDS = ["Café", "Zürich", "Müller GmbH", "— Starter", "€ plan", "Señor", "Øresund", "naïve"]
UNREADABLE_DATES = ["n/a", "pending", "31/31/2026", "2026-13-45", "soon", "--", "12.34.5678 x", "Q3 2025"]


def named_dates(iso):
    day = date.fromisoformat(iso[:10])
    return [day.strftime("%b %-d, %Y"), day.strftime("%B %-d, %Y"), day.strftime("%-d %b %Y"),
            day.strftime("%Y%m%d"), day.strftime("%d.%m.%Y"), day.strftime("%-m/%-d/%y")]


def read_rows(path, encoding="utf-8"):
    text = path.read_bytes().decode(encoding)
    return list(csv.reader(io.StringIO(text, newline="")))


def write_rows(path, rows, delimiter=",", encoding="utf-8", line_end="\n"):
    out = io.StringIO(newline="")
    csv.writer(out, delimiter=delimiter, lineterminator=line_end).writerows(rows)
    path.write_bytes(out.getvalue().encode(encoding))


def header_index(rows, first_name):
    return next(i for i, row in enumerate(rows) if row and row[0] == first_name)


def reshape_dates(rows, start, column, rng):
    for row in rows[start:]:
        roll = rng.random()
        if roll < 0.25:
            row[column] = rng.choice(named_dates(row[column]))
        elif roll < 0.30:
            row[column] = rng.choice(UNREADABLE_DATES)
        elif roll < 0.32:
            row[column] = ""


def add_words(rows, start, column, rng, share):
    for row in rows[start:]:
        if rng.random() < share:
            row[column] = f"{row[column]} {rng.choice(NON_ASCII_WORDS)}"


def decimal_comma(text):
    return text.replace(",", "\0").replace(".", ",").replace("\0", ".")


def transform(shape, folder, rng):
    """Rewrites the generated pair in place to give it `shape`."""
    processor, bank = folder / "processor.csv", folder / "bank.csv"
    if shape == "plain":
        return
    a, b = read_rows(processor), read_rows(bank)
    ha, hb = header_index(a, "id") + 1, header_index(b, "Date (UTC)") + 1
    if shape == "odd-dates":
        reshape_dates(a, ha, 1, rng)
        reshape_dates(b, hb, 0, rng)
        write_rows(processor, a)
        write_rows(bank, b, line_end="\r\n")
    elif shape == "cp1252-semicolon":
        add_words(a, ha, 6, rng, 0.3)
        add_words(b, hb, 2, rng, 0.3)
        for row in b[hb:]:
            row[1] = decimal_comma(row[1])
        write_rows(processor, a, encoding="cp1252")
        write_rows(bank, b, delimiter=";", encoding="cp1252", line_end="\r\n")
    elif shape == "messy-cells":
        for row in a[ha:]:
            roll = rng.random()
            if roll < 0.03:
                row[2] = "n/a"
            elif roll < 0.06:
                row[3] = ""
            elif roll < 0.12:
                row[6] = row[6].replace(" ", "\n", 1) + ' "quoted"'
        rows_with_blanks = []
        for row in b:
            rows_with_blanks.append(row)
            if rng.random() < 0.02:
                rows_with_blanks.append([])
        write_rows(processor, a)
        write_rows(bank, rows_with_blanks, line_end="\r\n")
    else:
        raise ValueError(shape)


# (rows, seed, days, shape, rules): 20 pairs that between them touch every pass and every reader path.
PAIRS = [
    (300, 1, 365, "plain", "initial"),
    (2500, 2, 365, "plain", "initial"),
    (4000, 3, 90, "plain", "tolerant"),
    (1500, 4, 1, "plain", "initial"),
    (800, 5, 3, "plain", "wide"),
    (3000, 6, 30, "plain", "gross"),
    (1200, 7, 365, "plain", "sameDay"),
    (2000, 8, 60, "plain", "noBatches"),
    (2000, 9, 60, "plain", "noFuzzy"),
    (3500, 10, 10, "plain", "strict"),
    (2500, 11, 365, "odd-dates", "initial"),
    (1500, 12, 7, "odd-dates", "tolerant"),
    (1000, 13, 1, "odd-dates", "wide"),
    (2500, 14, 365, "cp1252-semicolon", "initial"),
    (1800, 15, 20, "cp1252-semicolon", "gross"),
    (900, 16, 2, "cp1252-semicolon", "wide"),
    (2500, 17, 365, "messy-cells", "initial"),
    (1600, 18, 15, "messy-cells", "tolerant"),
    (700, 19, 1, "messy-cells", "strict"),
    (5000, 20, 180, "odd-dates", "sameDay"),
]


def run(binary, *words):
    done = subprocess.run([binary, *map(str, words)], capture_output=True)
    if done.returncode != 0:
        sys.exit(f"{words}: exit status {done.returncode}\n{done.stdout!r}\n{done.stderr!r}")
    return done.stdout


def result_bytes(binary, work, index, pair):
    rows, seed, days, shape, rules = pair
    folder = work / f"pair{index:02d}"
    run(binary, "gen", "--rows", rows, "--seed", seed, "--days", days, "--out", folder)
    transform(shape, folder, random.Random(seed))
    rules_file = folder / "rules.json"
    rules_file.write_text(json.dumps({**DEFAULT_RULES, **RULES[rules]}))
    output = run(binary, "reconcile", folder / "processor.csv", folder / "bank.csv", "--rules", rules_file)
    # A search stopped by its deadline keeps the best subset found so far, which depends on the machine's
    # speed; the pairs and rules are chosen so that no search needs its deadline, even in a debug build.
    if b'"subsetSumTimeouts":0,' not in output:
        sys.exit(f"pair {index}: a subset-sum search reached its deadline, so the result depends on speed")
    # Everything but the wall-clock timings, byte for byte.
    stripped, count = re.subn(rb',"timingsMs":\{[^}]*\}', b"", output)
    if count != 1:
        sys.exit(f"pair {index}: no timings in {output[:200]!r}")
    return stripped


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--write"):
        sys.exit(__doc__)
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        digests = [hashlib.sha256(result_bytes(binary, Path(folder), i, pair)).hexdigest()
                   for i, pair in enumerate(PAIRS)]
    lines = [f"{digest} {rows} {seed} {days} {shape} {rules}"
             for digest, (rows, seed, days, shape, rules) in zip(digests, PAIRS)]
    if len(sys.argv) == 3:
        DIGESTS.write_text("\n".join(lines) + "\n")
        return
    expected = DIGESTS.read_text().splitlines()
    changed = [f"  now  {line}\n  was  {old}" for line, old in zip(lines, expected) if line != old]
    if changed or len(expected) != len(lines):
        sys.exit("FAIL: results differ from the reference:\n" + "\n".join(changed))


if __name__ == "__main__":
    main()
