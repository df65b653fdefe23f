# Writes a workbook with python3-xlwt and lists what python3-xlrd reads from
# it, one line a fact, tab-separated:
#   name <sheet name>         in sheet order
#   width <sheet> <col> <width>
#   cell <sheet> <row> <col> t <text> | n <float repr>
# Sheets count from 1. Exits 77 when either package is missing.
import sys
try:
    import xlwt
    import xlrd
except ImportError:
    sys.exit(77)

path = sys.argv[1]
book = xlwt.Workbook(encoding="utf-8")
first = book.add_sheet("一覧表")
# Enough distinct texts that the shared strings continue over several
# records, Japanese ones among them so that some are cut mid-string.
for r in range(400):
    first.write(r, 0, "行%d の図面名称 テキスト" % r)
    first.write(r, 1, "text number %d with some length to fill" % r)
    first.write(r, 2, r * 3)
first.col(0).width = 2340
first.col(2).width = 5000
second = book.add_sheet("Sheet B")
numbers = [0.5, 1e20, 0.00001, 0.0001, 1.23456789012345678e17, -3, 65535, 1234567.125, -0.25, 3.14159265358979]
for r, v in enumerate(numbers):
    second.write(r, 0, v)
    second.write(r, 1, "数値 %d" % r)
second.write(12, 5, ", 引用 \"quoted\"")
third = book.add_sheet("三枚目")
third.write(0, 0, "end")
book.save(path)

rb = xlrd.open_workbook(path, formatting_info=True)
out = []
for i, sh in enumerate(rb.sheets(), 1):
    out.append("name\t" + sh.name)
    for col, info in sorted(sh.colinfo_map.items()):
        out.append("width\t%d\t%d\t%d" % (i, col, info.width))
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                out.append("cell\t%d\t%d\t%d\tt\t%s" % (i, r, c, cell.value))
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                out.append("cell\t%d\t%d\t%d\tn\t%r" % (i, r, c, cell.value))
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
