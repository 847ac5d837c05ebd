"""Prints what openpyxl reads in a spreadsheet file, one line per fact:

    sheet NAME freeze=A2 filter=A1:J15
    width A 12.7
    A1 s General 'Targa' bold
    D2 d dd/mm/yyyy 2024-01-31
    F2 n #,##0.00 "€" 182.4

Cells are listed row by row; an empty cell is left out. A date cell shows its
day; every other value shows as Python's repr of what openpyxl gives.
"""
import datetime
import sys

import openpyxl


def main(path):
    workbook = openpyxl.load_workbook(path)
    out = []
    for sheet in workbook.worksheets:
        out.append(f"sheet {sheet.title} freeze={sheet.freeze_panes} filter={sheet.auto_filter.ref}")
        for letter, column in sorted(sheet.column_dimensions.items()):
            if column.width:
                out.append(f"width {letter} {column.width:g}")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = cell.value
                if isinstance(value, datetime.datetime):
                    shown = value.date().isoformat()
                else:
                    shown = repr(value)
                line = f"{cell.coordinate} {cell.data_type} {cell.number_format} {shown}"
                if cell.font is not None and cell.font.b:
                    line += " bold"
                out.append(line)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
