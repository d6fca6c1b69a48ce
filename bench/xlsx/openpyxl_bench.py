#!/usr/bin/python3
"""openpyxl counterpart of xlsxbench: writes CELLS numbers (20 per row) to a file and reads them back.

usage: openpyxl_bench.py CELLS REPEATS FILE
Prints JSON with the times in milliseconds of each repetition, for openpyxl's default mode and for
its streaming modes (write_only / read_only), and the sum of the values read.
"""
import json
import sys
import time

from openpyxl import Workbook, load_workbook

COLUMNS = 20


def value(row, column):
    return row * 0.001 + column * 1.5


def write_default(cells, path):
    wb = Workbook()
    ws = wb.active
    for row in range(1, cells // COLUMNS + 1):
        for column in range(1, COLUMNS + 1):
            ws.cell(row=row, column=column, value=value(row, column))
    wb.save(path)


def write_streaming(cells, path):
    wb = Workbook(write_only=True)
    ws = wb.create_sheet()
    for row in range(1, cells // COLUMNS + 1):
        ws.append([value(row, column) for column in range(1, COLUMNS + 1)])
    wb.save(path)


def read(path, read_only):
    wb = load_workbook(path, read_only=read_only)
    ws = wb.worksheets[0]
    total = 0.0
    for row in ws.iter_rows(values_only=True):
        total += sum(v for v in row if v is not None)
    wb.close()
    return total


def timed(function, *args):
    start = time.perf_counter()
    result = function(*args)
    return (time.perf_counter() - start) * 1000.0, result


def main():
    cells, repeats, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    out = {"default": {"write": [], "read": []}, "streaming": {"write": [], "read": []}}
    for _ in range(repeats):
        for mode, writer, read_only in (("default", write_default, False), ("streaming", write_streaming, True)):
            out[mode]["write"].append(timed(writer, cells, path)[0])
            elapsed, total = timed(read, path, read_only)
            out[mode]["read"].append(elapsed)
            out["sum"] = total
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
