#!/usr/bin/python3
"""Writes the calibration results template "templateCalibrationResult.xlsx".

Sheet "Данные": the BIV's serial number, DN, medium and main K-factor in row 2 under their labels,
the column headers in row 4 and sixteen formatted point rows from row 5 on. The program fills a
copy of it; the data cells' formats (borders, centring, decimals) come from here.

Run with Debian's interpreter, which has openpyxl:
    /usr/bin/python3 scripts/make-calibration-template.py [OUTPUT]
The output is byte-for-byte reproducible.
"""
import datetime
import io
import os
import sys
import zipfile

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "TV19Vort_Config",
                              "configmodules", "flowmeter", "calibration", "templateCalibrationResult.xlsx")
POINTS = 16
FIXED_TIME = datetime.datetime(2024, 1, 1)

THIN = Side(style="thin", color="FF000000")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)
CENTRE = Alignment(horizontal="center", vertical="center", wrap_text=True)
LABEL_FILL = PatternFill("solid", fgColor="FFDDEBF7")
HEADER_FILL = PatternFill("solid", fgColor="FFB2FFAA")

# Column headers of row 4 and the decimals of the point values under them (A4 is replaced by the
# program with the unit of the points).
COLUMNS = (
    ("Points, m³/h", "0.0", 14),
    ("Stream velocity, m/s", "0.000", 14),
    ("Reference flow rate, m³/h", "0.0000", 16),
    ("Frequency, Hz", "0.000", 13),
    ("STD, Hz", "0.000", 12),
    ("Coefficient of variation, %", "0.00", 16),
    ("K-factor", "0.0000", 13),
    ("Nonlinearity", "0.0", 14),
    ("Amplitude, mV", "0.000", 14),
)


def styled(cell, value=None, bold=False, fill=None, number_format=None):
    if value is not None:
        cell.value = value
    cell.font = Font(name="Arial", sz=10, b=bold)
    cell.border = BOX
    cell.alignment = CENTRE
    if fill:
        cell.fill = fill
    if number_format:
        cell.number_format = number_format


def build():
    wb = Workbook()
    wb.properties.creator = "tv19vort-config"
    wb.properties.created = FIXED_TIME
    wb.properties.modified = FIXED_TIME
    ws = wb.active
    ws.title = "Данные"

    for ref, label in (("A1", "Serial number of the BIV"), ("C1", "DN"), ("D1", "Medium"), ("I1", "Main K-factor")):
        styled(ws[ref], label, bold=True, fill=LABEL_FILL)
    styled(ws["B1"], fill=LABEL_FILL)
    ws.merge_cells("A1:B1")
    for ref in ("A2", "B2", "C2", "D2"):
        styled(ws[ref])
    ws.merge_cells("A2:B2")
    styled(ws["I2"], number_format="0.0000")

    for column, (header, number_format, width) in enumerate(COLUMNS, start=1):
        styled(ws.cell(row=4, column=column), header, bold=True, fill=HEADER_FILL)
        for row in range(5, 5 + POINTS):
            styled(ws.cell(row=row, column=column), number_format=number_format)
        ws.column_dimensions[ws.cell(row=4, column=column).column_letter].width = width
    ws.row_dimensions[1].height = 27
    ws.row_dimensions[4].height = 42
    ws.freeze_panes = "A5"
    ws.print_area = "A1:I%d" % (4 + POINTS)
    ws.page_setup.orientation = "landscape"
    ws.page_setup.fitToWidth = 1
    return wb


def reproducible(data):
    """The same package with fixed entry times, so that regenerating it changes nothing."""
    src = zipfile.ZipFile(io.BytesIO(data))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as dst:
        for info in src.infolist():
            entry = zipfile.ZipInfo(info.filename, date_time=FIXED_TIME.timetuple()[:6])
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            dst.writestr(entry, src.read(info.filename))
    return out.getvalue()


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    data = io.BytesIO()
    build().save(data)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".tmp"
    with open(temporary, "wb") as f:
        f.write(reproducible(data.getvalue()))
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
