"""Converts the LZOS catalog's published data into src/glass/LzosTable.cpp, data/ORVEX_LZOS.gls and
tests/glass/LzosSourceValues.inc.

Usage: python3 tools/glassconv/lzos.py [folder of the published data]

The names, their order, the expansion and the density are the program's own and fixed here; the maker's
file (names written LZ_<name>) supplies the dispersion coefficients and the transmission tables. Every
glass is standard, uses the power series and has no thermal index data.
"""
import os
import sys

import agf
from catalog_emit import DEFAULT_SOURCES, Row, check, finish, write_source_values, write_table, \
    write_transmission

# name: (TCE in 1e-6/°C, density g/cm³), catalog order.
CATALOG = [
    ("BF1", 7.2, 2.67), ("BF7", 6, 2.51), ("BF8", 8.2, 3.28), ("BF11", 7, 3.66), ("BF16", 8.4, 4.02),
    ("BF21", 7.7, 3.56), ("BF24", 7.9, 3.67), ("BF25", 7.3, 3.47), ("BF28", 6.5, 3.96), ("BK4", 8, 2.76),
    ("BK6", 8.2, 2.86), ("BK8", 6.2, 2.83), ("BK10", 7.1, 3.12), ("CTK3", 7, 3.91), ("CTK8", 9.2, 4.16),
    ("CTK9", 5.7, 4.11), ("CTK12", 6.7, 3.46), ("CTK19", 5.9, 4.09), ("F1", 7.4, 3.57), ("F4", 7.6, 3.67),
    ("F6", 7.4, 3.48), ("F8", 9.9, 3.61), ("F13", 7.3, 3.63), ("K8", 7.6, 2.52), ("K100", 7.8, 2.63),
    ("KF6", 6.8, 2.52), ("KF7", 6, 2.51), ("LF5", 7.2, 3.23), ("LF7", 7.5, 3.23), ("LF9", 8.9, 2.61),
    ("LK3", 9.2, 2.46), ("LK5", 3.5, 2.27), ("LK6", 8.2, 2.3), ("LK7", 4.4, 2.3), ("OF1", 6.3, 2.56),
    ("OK4", 14.7, 3.54), ("TBF10", 7.3, 4.22), ("TF1", 8.6, 3.86), ("TF2", 7.8, 4.09), ("TF3", 8.3, 4.46),
    ("TF4", 8.2, 4.65), ("TF5", 8.3, 4.77), ("TF7", 9.6, 4.52), ("TF8", 8.1, 4.23), ("TF10", 8.1, 5.19),
    ("TK2", 7, 3.2), ("TK9", 7.6, 3.62), ("TK12", 6.5, 3.06), ("TK14", 6.9, 3.51), ("TK16", 7.3, 3.56),
    ("TK17", 7.6, 3.66), ("TK20", 7.3, 3.58), ("TK21", 8.1, 3.98), ("TK23", 5.8, 3.24),
]

# name: (K0, K1, K2, K4, K5, K6)
FULL_ROWS = {
    "BF1": (2.29204125, 0.00993599131, -0.000170602096, -0.00969577254, 0.00129959077, 1.01977907e-05),
    "K8": (2.27195305, 0.00931690897, -8.17556553e-05, -0.0105662556, 0.000684822441, 4.49506989e-06),
    "K100": (2.28815478, 0.000827843888, -0.00128813048, -0.00930968992, 0.00630164765, 9.15821978e-05),
    "TF10": (3.12158254, 0.0417028532, -0.000251146907, -0.00958842044, 0.00329045461, 2.92306112e-05),
    "BF21": (2.51357127, 0.051708665, 0.00201803154, -0.00129528868, -0.0117206736, -0.000112017691),
}


def main():
    sources = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCES
    published = {g.name: g for g in agf.read_agf(os.path.join(sources, "LZOS", "LZOS.agf"))}
    problems = []
    rows, tables, values = [], [], []
    for name, tce, density in CATALOG:
        g = published.get("LZ_" + name)
        if g is None:
            problems.append("%s: not in the published data" % name)
            continue
        check(g.formula == 1, "%s: formula %d" % (name, g.formula), problems)
        check(not any(g.td[:6]), "%s: thermal index data" % name, problems)
        k = agf.slots_from_cd(1, g.cd)
        if name in FULL_ROWS:
            k0, k1, k2, k4, k5, k6 = FULL_ROWS[name]
            fixed = [k0, k1, k2, 0.0, k4, k5, k6, 0.0]
            if k != fixed:
                print("%s: the published row differs; the program's row is kept" % name)
            k = fixed
        if name != "BF21":
            check(k[0] > 0 and k[1] > 0 and k[5] > 0 and k[6] > 0 and k[2] < 0 and k[4] < 0,
                  "%s: signs of the coefficients" % name, problems)
        if g.ed and (g.ed[0], g.ed[2]) != (tce, density):
            print("%s: published expansion and density %r, %r; the program's %r, %r are kept"
                  % (name, g.ed[0], g.ed[2], tce, density))
        rows.append(Row(name, 0, 1, k, [0.0] * 6, float(tce), float(density)))
        tables.append((name, g.it))
        values.append((name, g.nd, g.vd))
    check(len(rows) == 54, "54 glasses", problems)
    finish(problems)

    write_table("src/glass/LzosTable.cpp", "lzosTable", "LZOS", 7, 20, "lzos.py", rows)
    write_transmission("data/ORVEX_LZOS.gls", tables)
    write_source_values("tests/glass/LzosSourceValues.inc", "lzos.py", values)


if __name__ == "__main__":
    main()
