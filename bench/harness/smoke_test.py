#!/usr/bin/env python3
"""Runs one tallyfold-bench command on small generated files and checks its JSON.

usage: smoke_test.py COMMAND PATH-TO-tallyfold-bench
"""

import csv
import io
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def run(binary, *words, status=0):
    done = subprocess.run([binary, *map(str, words)], capture_output=True, text=True, encoding="utf-8")
    if done.returncode != status:
        sys.exit(f"{words}: exit status {done.returncode}, expected {status}\n{done.stdout}\n{done.stderr}")
    lines = done.stdout.splitlines()
    check(len(lines) == 1, f"{words}: expected one line of output, got {done.stdout!r}")
    return json.loads(lines[0]), done.stderr


def check(condition, message):
    if not condition:
        sys.exit("FAIL: " + message)


def check_keys(value, keys, what):
    check(list(value.keys()) == keys, f"{what}: keys {list(value.keys())}, expected {keys}")


def cents(text):
    """Amount text as the generator writes it: 12.34, $1,234.56, ($5.00)."""
    negative = text.startswith("(")
    digits = text.strip("()$").replace(",", "")
    units, fraction = digits.split(".")
    value = int(units) * 100 + int(fraction)
    return -value if negative else value


GEN_KEYS = ["processorFile", "bankFile", "processorRows", "bankRows", "processorBytes", "bankBytes",
            "singlePayouts", "batchPayouts", "batchedCharges", "differingPayouts", "bankDebits",
            "unpaidCharges", "timingsMs"]


def generate(binary, folder, rows=3000, seed=7, days=None):
    words = ["gen", "--rows", rows, "--seed", seed, "--out", folder]
    if days is not None:
        words += ["--days", days]
    report, _ = run(binary, *words)
    check_keys(report, GEN_KEYS, "gen")
    return report


def test_gen(binary, work):
    report = generate(binary, work / "a")
    again = generate(binary, work / "b")
    other = generate(binary, work / "c", seed=8)
    processor = Path(report["processorFile"]).read_bytes()
    bank = Path(report["bankFile"]).read_bytes()
    check(processor == Path(again["processorFile"]).read_bytes(), "same seed, different processor export")
    check(bank == Path(again["bankFile"]).read_bytes(), "same seed, different bank statement")
    check(processor != Path(other["processorFile"]).read_bytes(), "another seed, same processor export")
    check(report["processorBytes"] == len(processor) and report["bankBytes"] == len(bank), "byte counts")

    charges = list(csv.reader(io.StringIO(processor.decode("utf-8"), newline="")))
    check(charges[0] == ["id", "Created (UTC)", "Amount", "Fee", "Net", "Currency", "Description"], "header")
    charges = charges[1:]
    check(len(charges) == 3000 == report["processorRows"], "processor row count")
    for row in charges:
        check(len(row) == 7, f"processor row {row}")
        check(cents(row[2]) - cents(row[3]) == cents(row[4]), f"net of {row}")
        check(row[1].startswith("2025-"), f"date of {row}")
    dates = [row[1] for row in charges]
    check(dates == sorted(dates), "charges are listed by time")
    with_commas = sum("," in row[6] for row in charges) / len(charges)
    check(0.10 < with_commas < 0.20, f"{with_commas:.3f} of descriptions hold commas")
    check(any('"' in row[6] for row in charges), "no description holds a quote")

    text = bank.decode("utf-8")
    check(text.count("\n") == text.count("\r\n"), "bank lines end with CR LF")
    lines = text.split("\r\n")
    check(lines[0].endswith("Account Statement") and lines[2].startswith("Generated:"), "preamble")
    rows = list(csv.reader(io.StringIO("\n".join(lines[3:]), newline="")))
    check(rows[0] == ["Date (UTC)", "Amount", "Bank Description", "Reference", "Status"], "bank header")
    rows = [row for row in rows[1:] if row]
    check(len(rows) == report["bankRows"], "bank row count")
    check([row[0] for row in rows] == sorted(row[0] for row in rows), "bank rows are listed by date")
    batches = [row for row in rows if "BATCH PAYOUT" in row[2]]
    debits = [row for row in rows if cents(row[1]) < 0]
    check(len(batches) == report["batchPayouts"] and len(debits) == report["bankDebits"], "payout kinds")
    check(len(rows) == report["singlePayouts"] + report["batchPayouts"] + report["bankDebits"], "bank rows add up")
    paid = report["singlePayouts"] + report["batchedCharges"] + report["unpaidCharges"]
    check(paid == 3000, "every charge is paid singly, in a batch or not at all")
    check(any("," in row[1] for row in rows), "no amount with a thousands separator")

    # The dense day of the engine benchmark: every charge on one date.
    dense = generate(binary, work / "dense", rows=2000, days=1)
    dense_dates = {row.split(",")[1][:10] for row in Path(dense["processorFile"]).read_text().splitlines()[1:]}
    check(dense_dates == {"2025-01-01"}, f"dense day spans {sorted(dense_dates)}")
    check(180 <= dense["batchPayouts"] <= 220, f"{dense['batchPayouts']} batch payouts for 2000 charges")

    error, usage = run(binary, "gen", "--out", work / "d", status=64)
    check(error == {"error": "usageError", "message": "option --rows is required"}, f"usage error {error}")
    check("usage:" in usage, "usage text on standard error")
    error, _ = run(binary, "gen", "--rows", "ten", "--out", work / "d", status=64)
    check(error["error"] == "usageError", "a row count that is no number")


def main():
    command, binary = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        globals()["test_" + command](binary, Path(folder))
    print(f"{command}: ok")


if __name__ == "__main__":
    main()
