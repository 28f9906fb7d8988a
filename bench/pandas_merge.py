#!/usr/bin/python3
"""The script a user could write in ten minutes: the yardstick for a whole reconciliation.

Reads a `tallyfold-bench gen` pair and pairs each charge's net cents 1:1 with a bank line of the same cents
within the date window (3 days), nearest day first, and prints how many pairs it found. Nothing else: no
batches, no fuzzy review.

usage: pandas_merge.py processor.csv bank.csv  (python3-pandas from Debian)
"""

import sys

import pandas as pd

WINDOW_DAYS = 3


def days(text):
    """Day numbers of the dates at the start of each cell."""
    return pd.to_datetime(text.str[:10]).values.astype("int64") // (86_400 * 10**9)


def bank_cents(text):
    """'$1,234.56', '$475.49' or '($249.00)' as integer cents."""
    value = (text.str.replace(r"[$,()]", "", regex=True).astype(float) * 100).round().astype("int64")
    return value.where(~text.str.startswith("("), -value)


def main():
    processor = pd.read_csv(sys.argv[1])
    bank = pd.read_csv(sys.argv[2], skiprows=3)
    a = pd.DataFrame({"a": processor.index, "cents": (processor["Net"] * 100).round().astype("int64"),
                      "day": days(processor["Created (UTC)"])})
    b = pd.DataFrame({"b": bank.index, "cents": bank_cents(bank["Amount"]), "day": days(bank["Date (UTC)"])})
    # A merge on the cents alone multiplies out the recurring plan prices; one merge per day of the window
    # keeps every step near one to one. Nearest days come first, so the first pair of a row is its best.
    offsets = sorted(range(-WINDOW_DAYS, WINDOW_DAYS + 1), key=abs)
    pairs = pd.concat([a.merge(b.assign(day=b["day"] - offset), on=["cents", "day"]) for offset in offsets])
    # One to one: each charge and each bank line at most once.
    pairs = pairs.drop_duplicates("a").drop_duplicates("b")
    print(f'{{"pairs":{len(pairs)},"processorRows":{len(a)},"bankRows":{len(b)}}}')


if __name__ == "__main__":
    main()
