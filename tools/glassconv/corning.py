"""Converts the CORNING catalog's published data into src/glass/CorningTable.cpp,
data/ORVEX_CORNING.gls and tests/glass/CorningSourceValues.inc.

Usage: python3 tools/glassconv/corning.py [folder of the published data]

The list of names, their order and status are the program's own and fixed here; the maker's file
supplies the numbers. The rows written out in full below are the program's values and win over the file.
"""
import os
import sys

import agf
from catalog_emit import DEFAULT_SOURCES, Row, check, finish, write_source_values, write_table, \
    write_transmission

STANDARD, OBSOLETE = 0, 2

# Catalog order in runs of one status.
RUNS = [
    (STANDARD, "A63-65 A86-82 A87-70 A87-84 A88-66 B10-63 B11-60 B16-64 B18-60"),
    (OBSOLETE, "B18-65"),
    (STANDARD, "B19-61 B23-59"),
    (OBSOLETE, "B29-52"),
    (STANDARD, "B29-77"),
    (OBSOLETE, "B39-59"),
    (STANDARD, "B42-73"),
    (OBSOLETE, "B48-46 B48-53"),
    (STANDARD, "B52-67 B58-53 B58-72 B64-61 B69-56 B72-57 B81-41 B89-61 B96-67 C04-38 C04-64 C05-50 C06-44 "
               "C07-57 C09-59 C13-44 C13-56 C13-58"),
    (OBSOLETE, "C16-44"),
    (STANDARD, "C17-55"),
    (OBSOLETE, "C20-36"),
    (STANDARD, "C20-60"),
    (OBSOLETE, "C23-53 C23-57"),
    (STANDARD, "C23-58"),
    (OBSOLETE, "C24-47"),
    (STANDARD, "C26-36"),
    (OBSOLETE, "C37-35"),
    (STANDARD, "C38-42 C39-56 C41-60 C42-58 C48-34 C48-46"),
    (OBSOLETE, "C51-39"),
    (STANDARD, "C51-56 C52-58 C55-40"),
    (OBSOLETE, "C57-57"),
    (STANDARD, "C58-51 C67-33 C67-48 C70-47 C72-32 C78-56 C79-80 C89-31 C90-50 C90-55 C97-36 C97-55 C97-56 "
               "C99-30 C0550"),
    (OBSOLETE, "D01-41"),
    (STANDARD, "D13-54 D17-29 D17-48 D20-50 D23-38 D28-28 D34-26 D34-51 D40-28 D44-45 D56-27 D62-27 D85-25 "
               "D85-26 D88-47 D96-43 E00-46 E03-47 E05-25 E37-30 E65-40 E78-38"),
]

SELLMEIER_NAMES = {"C79-80"}
D0_NEGATIVE = set("A86-82 A87-84 B19-61 B29-77 B42-73 B52-67 B58-72 B96-67 C04-64 C05-50 C0550".split())
D0_POSITIVE = set("A87-70 B16-64 B23-59 B69-56 C07-57 C09-59 C13-44 C20-60 C38-42 C39-56 C58-51 C70-47 C89-31 "
                  "C90-55 C97-36 D44-45 D85-25 D85-26 D88-47 E03-47 E05-25".split())
TCE_ZERO_WITH_DENSITY = set("A86-82 A87-84 B19-61 B29-77 B42-73 B52-67 B58-72 B96-67 C05-50 C13-44 C38-42 C42-58 "
                            "C97-56 C0550 D96-43".split())

# name: (K0, K1, K2, K4, K5, K6, D0, TCE in 1e-6/°C, density)
FULL_ROWS = {
    "A63-65": (2.12165, 0.008318686, -2.364166e-5, -0.00950349, 0.0003339573, 9.972179e-7, 0, 7.8, 2.25),
    "A86-82": (2.185857, 0.008107487, -2.224178e-6, -0.005201463, 0.0001008583, 1.919751e-7, -1.8e-5, 0, 3.51),
    "B18-65": (2.275718, 0.01105575, 1.949133e-5, -0.009777224, 1.910096e-5, -1.015542e-6, 0, 0, 0),
    "C05-50": (2.5275, 0.0161384, -7.35332e-5, -0.00824759, 0.000710762, 6.55454e-6, -2.55e-5, 0, 3.8),
    "C0550": (2.5275, 0.0161384, -7.35332e-5, -0.00824759, 0.000710762, 6.55454e-6, -2.55e-5, 0, 3.8),
    "C70-47": (2.72777, 0.02107557, 1.356457e-5, -0.009489695, 0.0003589883, 4.802913e-7, 1.2e-5, 6.4, 3.62),
    "C79-80": (0.683740494, 0.420323613, 0.58502748, 0.00460352869, 0.0133968856, 64.4932732, 0, 0.52, 2.201),
}


def catalog():
    return [(name, status) for status, names in RUNS for name in names.split()]


def row_from_source(name, status, g):
    tce = g.ed[0] if g.ed and g.ed[0] is not None else 0.0
    density = g.ed[2] if len(g.ed) > 2 and g.ed[2] is not None else 0.0
    thermal = (list(g.td[:6]) + [0.0] * 6)[:6]
    return Row(name, status, g.formula, agf.slots_from_cd(g.formula, g.cd), thermal, tce, density)


def apply_full_row(row, values, notes):
    k0, k1, k2, k4, k5, k6, d0, tce, density = values
    k = [k0, k1, k2, 0.0, k4, k5, k6, 0.0]
    thermal = [d0, 0.0, 0.0, 0.0, 0.0, 0.0]
    if (row.k, row.thermal, row.tce_e6, row.density) != (k, thermal, tce, density):
        notes.append("%s: the published row differs; the program's row is kept" % row.name)
    row.k, row.thermal, row.tce_e6, row.density = k, thermal, tce, density


def main():
    sources = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCES
    published = {g.name: g for g in agf.read_agf(os.path.join(sources, "CORNING", "CORNING.AGF"))}
    problems, notes = [], []
    rows, tables, values = [], [], []
    for name, status in catalog():
        g = published.get(name)
        if g is None:
            problems.append("%s: not in the published data" % name)
            continue
        row = row_from_source(name, status, g)
        if name in FULL_ROWS:
            apply_full_row(row, FULL_ROWS[name], notes)
        rows.append(row)
        tables.append((name, g.it))
        values.append((name, g.nd, g.vd))

    by_name = {r.name: r for r in rows}
    c0550, c0550_source = by_name["C0550"], by_name["C05-50"]
    c0550.k, c0550.thermal = list(c0550_source.k), list(c0550_source.thermal)
    c0550.tce_e6, c0550.density = c0550_source.tce_e6, c0550_source.density

    check(len(rows) == 95, "95 glasses", problems)
    for r in rows:
        check(r.formula == (2 if r.name in SELLMEIER_NAMES else 1), "%s: formula %d" % (r.name, r.formula),
              problems)
        check(r.k[3] == 0 and r.k[7] == 0, "%s: K3 or K7 not 0" % r.name, problems)
        check(all(v == 0 for v in r.thermal[1:]), "%s: thermal constants beyond D0" % r.name, problems)
        d0 = r.thermal[0]
        expected_sign = -1 if r.name in D0_NEGATIVE else 1 if r.name in D0_POSITIVE else 0
        check((d0 > 0) - (d0 < 0) == expected_sign, "%s: D0 %r" % (r.name, d0), problems)
        obsolete = r.status == OBSOLETE
        if obsolete:
            check(r.tce_e6 == 0 and r.density == 0, "%s: obsolete with expansion or density" % r.name, problems)
        elif r.name in TCE_ZERO_WITH_DENSITY:
            check(r.tce_e6 == 0 and r.density > 0, "%s: expected TCE 0 with a density" % r.name, problems)
        else:
            check(0.52 <= r.tce_e6 <= 9.1 and 2.201 <= r.density <= 5.25,
                  "%s: TCE %r, density %r" % (r.name, r.tce_e6, r.density), problems)
    finish(problems)
    for n in notes:
        print(n)

    write_table("src/glass/CorningTable.cpp", "corningTable", "CORNING", 5, 20, "corning.py", rows)
    write_transmission("data/ORVEX_CORNING.gls", tables)
    write_source_values("tests/glass/CorningSourceValues.inc", "corning.py", values)


if __name__ == "__main__":
    main()
