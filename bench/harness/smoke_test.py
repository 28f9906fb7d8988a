#!/usr/bin/env python3
"""Runs one tallyfold-bench command on small generated files and checks its JSON.

usage: smoke_test.py COMMAND PATH-TO-tallyfold-bench
"""

import csv
import io
import json
import resource
import subprocess
import sys
import tempfile
from pathlib import Path


def run(binary, *words, status=0, file_size_limit=None):
    def limit_file_size():
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, resource.RLIM_INFINITY))

    done = subprocess.run([binary, *map(str, words)], capture_output=True, text=True, encoding="utf-8",
                          preexec_fn=limit_file_size if file_size_limit is not None else None)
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


PARSE_KEYS = ["fileName", "encodingName", "delimiter", "skippedPreambleRows", "headers", "rowCount",
              "isEuropeanDecimalHint", "prefersDayFirstDate", "mapping", "records", "timingsMs"]
MAPPING_KEYS = ["dateColumn", "amountColumn", "feeColumn", "descriptionColumn", "referenceColumn", "invertAmountSign"]
RECORD_KEYS = ["rowIndex", "dateString", "dayNumber", "amountCents", "feeCents", "netAmountCents", "description",
               "reference", "normalizedTokens"]


def test_parse(binary, work):
    files = generate(binary, work, rows=300)
    report, _ = run(binary, "parse", files["processorFile"], "--preset", "Stripe Payouts")
    check_keys(report, PARSE_KEYS, "parse")
    check_keys(report["mapping"], MAPPING_KEYS, "mapping")
    check_keys(report["timingsMs"], ["parse", "extract"], "parse timings")
    check((report["fileName"], report["encodingName"], report["delimiter"], report["skippedPreambleRows"])
          == ("processor.csv", "UTF-8", ",", 0), f"layout {report}")
    check(report["mapping"] == {"dateColumn": 1, "amountColumn": 2, "feeColumn": 3, "descriptionColumn": 6,
                                "referenceColumn": 0, "invertAmountSign": False}, f"mapping {report['mapping']}")
    text = Path(files["processorFile"]).read_text(encoding="utf-8")
    rows = list(csv.reader(io.StringIO(text, newline="")))[1:]
    records = report["records"]
    check(report["rowCount"] == len(records) == len(rows) == 300, "one record per row")
    for index, (record, row) in enumerate(zip(records, rows)):
        check_keys(record, RECORD_KEYS, "record")
        check(record["rowIndex"] == index + 2, f"row index of {record}")
        check((record["amountCents"], record["feeCents"], record["netAmountCents"])
              == (cents(row[2]), cents(row[3]), cents(row[4])), f"amounts of {record} against {row}")
        check(record["dateString"] == row[1][:10] and isinstance(record["dayNumber"], int), f"date of {record}")
        check((record["description"], record["reference"]) == (row[6], row[0]), f"texts of {record}")
    check(any("\u2014" in r["description"] for r in records), "em dashes survive as UTF-8")

    summary, _ = run(binary, "parse", files["bankFile"], "--preset", "Mercury Bank", "--summary")
    check_keys(summary, PARSE_KEYS[:9] + ["recordCount", "amountCentsSum", "timingsMs"], "parse --summary")
    check(summary["skippedPreambleRows"] == 3 and summary["mapping"]["feeColumn"] is None, f"bank {summary}")
    bank_rows = [row for row in csv.reader(io.StringIO(
        Path(files["bankFile"]).read_text(encoding="utf-8").split("\n", 3)[3], newline="")) if row][1:]
    check(summary["recordCount"] == len(bank_rows), "bank record count")
    check(summary["amountCentsSum"] == sum(cents(row[1]) for row in bank_rows), "bank amount sum")

    empty = work / "empty.csv"
    empty.write_bytes(b"")
    error, _ = run(binary, "parse", empty, status=2)
    check(error == {"error": "emptyFile", "message": "The selected file is empty."}, f"parser failure {error}")
    error, _ = run(binary, "parse", work / "missing.csv", status=1)
    check(error["error"] == "fileError" and "missing.csv" in error["message"], f"missing file {error}")
    error, usage = run(binary, "parse", files["bankFile"], "--preset", "Mercury", status=64)
    check(error["error"] == "usageError" and "Mercury Bank" in error["message"], f"unknown preset {error}")


RECONCILE_KEYS = ["groups", "unmatchedA", "unmatchedB", "subsetSumTimeouts", "matchRate", "netVarianceCents",
                  "timingsMs"]
GROUP_KEYS = ["kind", "status", "a", "b", "totalAGrossCents", "totalANetCents", "totalBCents", "totalFeesCents",
              "varianceCents", "confidence", "reasons", "dateSpreadDays", "summaryDescription"]


def check_reconcile_report(report):
    check_keys(report, RECONCILE_KEYS, "reconcile")
    check_keys(report["timingsMs"], ["parse", "extract", "reconcile"], "reconcile timings")
    for group in report["groups"]:
        check_keys(group, GROUP_KEYS, "group")


def test_reconcile(binary, work):
    files = generate(binary, work, rows=3000, days=30)
    report, _ = run(binary, "reconcile", files["processorFile"], files["bankFile"])
    check_reconcile_report(report)
    groups = report["groups"]
    a_rows = sorted([i for g in groups for i in g["a"]] + report["unmatchedA"])
    b_rows = sorted([i for g in groups for i in g["b"]] + report["unmatchedB"])
    check(a_rows == list(range(2, 3002)), "every A row is in one group or unmatched")
    check(b_rows == list(range(5, 5 + files["bankRows"])), "every B row is in one group or unmatched")
    check(isinstance(report["subsetSumTimeouts"], int) and report["subsetSumTimeouts"] >= 0, "timeout count")

    # The generated batches must be found as what they are: the bank row says how many charges it pays.
    bank = Path(files["bankFile"]).read_text(encoding="utf-8").split("\n")
    found = 0
    for group in groups:
        if group["kind"] == "1:N Batched" and len(group["b"]) == 1:
            line = bank[group["b"][0] - 1]
            found += f"({len(group['a'])} CHARGES)" in line and group["varianceCents"] == 0
    check(found >= 0.9 * files["batchPayouts"], f"{found} of {files['batchPayouts']} batch payouts found")
    check(sum(g["kind"] == "Fuzzy Review" for g in groups) > 0, "no fuzzy review candidates")

    summary, _ = run(binary, "reconcile", files["processorFile"], files["bankFile"], "--summary")
    check_keys(summary, ["groupCounts"] + RECONCILE_KEYS[1:], "reconcile --summary")
    check(list(summary["groupCounts"]) == ["1:1 Exact", "1:N Batched", "Fuzzy Review", "Manual"], "kinds")
    check(sum(summary["groupCounts"].values()) == len(groups), "counts add up to the groups")

    # Rules as stored: no batching and no fuzzy review leave only exact groups.
    rules = {"dateToleranceDays": 9, "amountToleranceCents": 0, "enableOneToNBatching": False, "maxBatchSize": 6,
             "batchTimeoutMs": 200, "includeFeeAdjustment": True, "enableFuzzyReview": False,
             "fuzzyDateWindowDays": 5, "fuzzyAmountToleranceCents": 500, "minFuzzyConfidence": 0.55}
    (work / "rules.json").write_text(json.dumps(rules))
    exact, _ = run(binary, "reconcile", files["processorFile"], files["bankFile"], "--summary",
                   "--rules", work / "rules.json")
    check(exact["groupCounts"]["1:1 Exact"] > 0 and exact["groupCounts"]["1:N Batched"] == 0
          and exact["groupCounts"]["Fuzzy Review"] == 0, f"rules file ignored: {exact['groupCounts']}")
    del rules["maxBatchSize"]
    (work / "bad.json").write_text(json.dumps(rules))
    error, _ = run(binary, "reconcile", files["processorFile"], files["bankFile"], "--rules", work / "bad.json",
                   status=1)
    check(error["error"] == "rulesError", f"unreadable rules {error}")
    run(binary, "reconcile", files["processorFile"], status=64)


def test_demo(binary, work):
    report, _ = run(binary, "demo")
    check_reconcile_report(report)
    groups = report["groups"]
    check([g["kind"] for g in groups] == ["1:1 Exact"] * 3 + ["1:N Batched"] * 2 + ["Fuzzy Review"] * 2,
          f"demo group kinds {[g['kind'] for g in groups]}")
    check([(g["a"], g["b"]) for g in groups[:5]]
          == [([2], [6]), ([3], [7]), ([7], [9]), ([4, 5, 6], [8]), ([8, 9, 10, 11], [10])], "demo links")
    check(groups[0]["reasons"] == ["Net after fees", "Date +1d", "Ref match"], "exact reasons")
    check(groups[3]["reasons"] == ["3-to-1 batch", "Net of fees", "Exact sum"] and groups[3]["confidence"] == 0.98,
          "batch reasons")
    check({(tuple(g["a"]), tuple(g["b"])) for g in groups[5:]} == {((12,), (11,)), ((13,), (12,))}, "fuzzy pairs")
    check(groups[5]["confidence"] >= groups[6]["confidence"], "fuzzy candidates by falling confidence")
    check((report["unmatchedA"], report["unmatchedB"]) == ([14], [13, 14]), "demo unmatched rows")
    check(abs(report["matchRate"] - 19 / 22) < 1e-12 and report["netVarianceCents"] == 123331, "demo totals")
    check(report["subsetSumTimeouts"] == 0, "demo timeouts")


def test_export(binary, work):
    files = generate(binary, work, rows=500, days=10)
    xlsx, report_csv = work / "audit.xlsx", work / "report.csv"
    report, _ = run(binary, "export", files["processorFile"], files["bankFile"], "--xlsx", xlsx, "--csv", report_csv)
    check_keys(report, ["xlsxBytes", "csvBytes", "timingsMs"], "export")
    check_keys(report["timingsMs"], ["parse", "extract", "reconcile", "xlsx", "csv"], "export timings")
    check(xlsx.stat().st_size == report["xlsxBytes"] > 0 and xlsx.read_bytes()[:4] == b"PK\x03\x04", "workbook")
    check(report_csv.stat().st_size == report["csvBytes"] > 0, "csv report")
    error, _ = run(binary, "export", files["processorFile"], files["bankFile"], "--xlsx", xlsx, status=64)
    check("--csv" in error["message"], f"missing --csv {error}")

    # Past the file-size limit the write fails with a message instead of the signal ending the program,
    # and the earlier workbook stays whole with no temporary file beside it.
    before = sorted(path.name for path in work.iterdir()), xlsx.read_bytes()
    error, _ = run(binary, "export", files["processorFile"], files["bankFile"], "--xlsx", xlsx, "--csv", report_csv,
                   status=1, file_size_limit=1024)
    check(error == {"error": "fileError", "message": "Could not write \u201caudit.xlsx\u201d: File too large."},
          f"write past the file-size limit {error}")
    check((sorted(path.name for path in work.iterdir()), xlsx.read_bytes()) == before, "files after the failed write")


def main():
    command, binary = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        globals()["test_" + command](binary, Path(folder))
    print(f"{command}: ok")


if __name__ == "__main__":
    main()
