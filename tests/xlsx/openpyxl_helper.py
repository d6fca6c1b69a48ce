#!/usr/bin/python3
"""openpyxl side of the spreadsheet interop tests.

make-values PATH     a workbook with values of every kind and a few formats
make-template PATH   a formatted template: merged cells, widths, names, a second sheet and an image
dump PATH            values, formats, merged ranges, widths and names of every sheet, as JSON
zipdiff A B          which package entries differ between two files, as JSON
"""
import io
import json
import sys
import zipfile

from openpyxl import Workbook, load_workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.workbook.defined_name import DefinedName

THIN = Side(style="thin", color="FF000000")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)
CENTRE = Alignment(horizontal="center", vertical="center")

# One transparent pixel.
PNG = bytes.fromhex(
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
    "0000000d49444154789c6300010000000500010d0a2db40000000049454e44ae426082")


def make_values(path):
    wb = Workbook()
    ws = wb.active
    ws.title = "Данные"
    ws["A1"] = 1.5
    ws["B1"] = -2
    ws["C1"] = 1e-7
    ws["D1"] = 123456789.125
    ws["A2"] = "текст"
    ws["B2"] = "a & <b> \"c\""
    ws["C2"] = True
    ws["D2"] = False
    ws["A3"] = "текст"
    ws["A5"] = "bold"
    ws["A5"].font = Font(b=True)
    ws["A5"].fill = PatternFill("solid", fgColor="FF00FF00")
    ws["A5"].border = Border(left=Side(style="thin", color="FFFF0000"), right=Side(style="thin", color="FFFF0000"),
                             top=Side(style="thin", color="FFFF0000"), bottom=Side(style="thin", color="FFFF0000"))
    ws["A5"].alignment = Alignment(horizontal="right", vertical="top")
    ws["B5"] = 3.14159
    ws["B5"].number_format = "0.00"
    ws["C5"].fill = PatternFill("solid", fgColor="FF0000FF")
    wb.create_sheet("EEPROM")["B2"] = 7
    wb.save(path)


def add_image(data):
    """openpyxl cannot write images without Pillow, so the drawing parts are added by hand."""
    src = zipfile.ZipFile(io.BytesIO(data))
    out = io.BytesIO()
    dst = zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED)
    for info in src.infolist():
        body = src.read(info.filename)
        if info.filename == "[Content_Types].xml":
            body = body.replace(b"</Types>",
                                b'<Default Extension="png" ContentType="image/png"/>'
                                b'<Override PartName="/xl/drawings/drawing1.xml" '
                                b'ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/></Types>')
        elif info.filename == "xl/worksheets/sheet1.xml":
            body = body.replace(b"</worksheet>", b'<drawing r:id="rIdImg"/></worksheet>')
            if b"xmlns:r=" not in body[:400]:
                body = body.replace(b"<worksheet ", b'<worksheet xmlns:r="http://schemas.openxmlformats.org/'
                                                   b'officeDocument/2006/relationships" ', 1)
        dst.writestr(info, body)
    dst.writestr("xl/worksheets/_rels/sheet1.xml.rels",
                 '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
                 'package/2006/relationships"><Relationship Id="rIdImg" Type="http://schemas.openxmlformats.org/'
                 'officeDocument/2006/relationships/drawing" Target="/xl/drawings/drawing1.xml"/></Relationships>')
    dst.writestr("xl/drawings/_rels/drawing1.xml.rels",
                 '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
                 'package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
                 'officeDocument/2006/relationships/image" Target="/xl/media/image1.png"/></Relationships>')
    dst.writestr("xl/drawings/drawing1.xml",
                 '<?xml version="1.0" encoding="UTF-8"?><xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/'
                 'drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
                 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><xdr:oneCellAnchor>'
                 '<xdr:from><xdr:col>10</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0'
                 '</xdr:rowOff></xdr:from><xdr:ext cx="95250" cy="95250"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id="1" '
                 'name="Logo"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId1"/><a:stretch>'
                 '<a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>'
                 '</xdr:spPr></xdr:pic><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>')
    dst.writestr("xl/media/image1.png", PNG)
    dst.close()
    return out.getvalue()


def make_template(path):
    wb = Workbook()
    ws = wb.active
    ws.title = "Данные"
    header_fill = PatternFill("solid", fgColor="FFDDEBF7")
    for ref, text in (("A1", "Serial number"), ("C1", "DN"), ("D1", "Medium"), ("I1", "K-factor")):
        ws[ref] = text
        ws[ref].font = Font(b=True)
        ws[ref].fill = header_fill
        ws[ref].border = BOX
        ws[ref].alignment = CENTRE
    for ref in ("A2", "C2", "D2", "I2"):
        ws[ref].border = BOX
        ws[ref].alignment = CENTRE
    ws["I2"].number_format = "0.0000"
    ws.merge_cells("A1:B1")
    ws.merge_cells("A2:B2")
    formats = ("0.0", "0.000", "0.0000", "0.000", "0.000", "0.00", "0.0000", "0.0", "0.000")
    for col, fmt in enumerate(formats, start=1):
        head = ws.cell(row=4, column=col, value="Column %d" % col)
        head.font = Font(b=True, i=True, name="Arial", sz=9)
        head.fill = header_fill
        head.border = BOX
        head.alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
        for row in range(5, 13):
            cell = ws.cell(row=row, column=col)
            cell.number_format = fmt
            cell.border = BOX
            cell.alignment = CENTRE
        ws.column_dimensions[ws.cell(row=4, column=col).column_letter].width = 11 + col
    ws.row_dimensions[4].height = 30
    ws["K3"] = "note kept as it is"
    ws["K3"].font = Font(i=True, color="FF808080")
    ws["K4"] = 2.5
    ws.freeze_panes = "A5"
    ws.print_area = "A1:I12"
    wb.defined_names.append(DefinedName("Points", attr_text="'Данные'!$A$5:$A$12"))
    other = wb.create_sheet("Notes")
    other["A1"] = "Other sheet"
    other["B7"] = 42
    other.column_dimensions["A"].width = 40
    other.merge_cells("A3:C4")
    data = io.BytesIO()
    wb.save(data)
    with open(path, "wb") as f:
        f.write(add_image(data.getvalue()))


def color(c):
    if c is None:
        return None
    return c.rgb if c.type == "rgb" else "%s:%s" % (c.type, c.value)


def style(c):
    sides = (c.border.left, c.border.right, c.border.top, c.border.bottom)
    return {
        "bold": bool(c.font.b), "italic": bool(c.font.i), "font": c.font.name, "size": c.font.sz,
        "fontColor": color(c.font.color),
        "h": c.alignment.horizontal, "v": c.alignment.vertical, "wrap": bool(c.alignment.wrap_text),
        "border": [[s.style, color(s.color) if s.style else None] for s in sides],
        "fill": [c.fill.fill_type, color(c.fill.fgColor) if c.fill.fill_type else None],
        "numFmt": c.number_format,
    }


def dump(path):
    wb = load_workbook(path)
    out = {"sheets": wb.sheetnames,
           "names": sorted("%s=%s" % (d.name, d.attr_text) for d in wb.defined_names.definedName),
           "data": {}}
    for ws in wb.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                cells[c.coordinate] = {"value": c.value, "type": type(c.value).__name__, "style": style(c)}
        out["data"][ws.title] = {
            "cells": cells,
            "merged": sorted(str(r) for r in ws.merged_cells.ranges),
            "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
            "heights": {str(k): d.height for k, d in ws.row_dimensions.items() if d.height},
            "freeze": ws.freeze_panes,
            "printArea": ws.print_area,
        }
    json.dump(out, sys.stdout, ensure_ascii=False, default=str)


def zipdiff(a, b):
    za, zb = zipfile.ZipFile(a), zipfile.ZipFile(b)
    na, nb = set(za.namelist()), set(zb.namelist())
    changed = sorted(n for n in na & nb
                     if za.read(n) != zb.read(n) or za.getinfo(n).CRC != zb.getinfo(n).CRC)
    json.dump({"changed": changed, "onlyFirst": sorted(na - nb), "onlySecond": sorted(nb - na),
               "bad": [za.testzip(), zb.testzip()]}, sys.stdout)


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    {"make-values": make_values, "make-template": make_template, "dump": dump, "zipdiff": zipdiff}[command](*args)
