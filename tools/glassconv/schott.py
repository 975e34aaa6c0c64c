"""Builds the SCHOTT catalog of ORVEX from the maker's published data in .agf form.

    python3 tools/glassconv/schott.py /path/to/SCHOTT.AGF

Writes src/glass/SchottTable.cpp (names, statuses, dispersion, thermal, expansion and density data),
data/ORVEX_SCHOTT.gls (internal transmittance tables) and tests/glass/SchottReference.inc (the
maker's nd and vd, against which the tests check our tables). The program's own list below fixes the
names, their order and statuses, which names share one set of values in each kind of data, the
glasses without thermal data and the rows the program pins down; the source supplies the rest.
"""
import os
import struct
import sys

import agf

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Catalog order with status: P preferred, O obsolete, S special.
CATALOG = """
AF32ECO P, B270 O, BAF3 O, BAF4 O, BAF8 O, BAF9 O, BAF13 O, BAF50 O, BAF51 O, BAF52 O
BAFN6 S, BAFN10 O, BAFN11 O, BAK1 O, BAK2 O, BAK4 O, BAK5 O, BAK50 O, BALF4 O, BALF5 O
BALF50 O, BALKN3 O, BASF1 O, BASF2 O, BASF6 O, BASF10 O, BASF12 O, BASF13 O, BASF51 O, BASF52 O
BASF54 O, BASF56 O, BASF57 O, BASF64A O, BK1 O, BK3 O, BK6 O, BK7 O, BK7G18 S, BK7HT O
BK8 O, BK10 O, D263TECO P, F1 O, F2 P, F2G12 S, F2HT P, F3 O, F4 O, F5 P
F6 O, F7 O, F8 O, F8HT O, F9 O, F13 O, F14 O, F14HT O, F15 O, FK3 S
FK5 O, FK5HTI P, FK51 O, FK52 O, FK54 O, FN11 O, K3 O, K4 O, K5 O, K5G20 S
K5HT O, K7 P, K7HT O, K10 P, K11 O, K50 O, KF3 O, KF6 O, KF9 O, KZFN1 O
KZFN2 O, KZFS1 O, KZFS6 O, KZFS7A O, KZFS8 O, KZFS12 S, KZFSN2 O, KZFSN4 O, KZFSN5 O, KZFSN9 O
LAF2 O, LAF3 O, LAF9 O, LAF11A O, LAF13 O, LAF20 O, LAF22A O, LAFN7 P, LAFN8 O, LAFN10 O
LAFN21 O, LAFN23 O, LAFN24 O, LAFN28 O, LAK8 O, LAK9 O, LAK9G15 S, LAK10 O, LAK11 O, LAK16A O
LAK21 O, LAK23 O, LAK28 O, LAK31 O, LAK33 O, LAKL12 O, LAKL21 O, LAKN6 O, LAKN7 O, LAKN12 O
LAKN13 O, LAKN14 O, LAKN22 O, LASF3 O, LASF14A O, LASF18A O, LASF32 O, LASF33 O, LASF35 P, LASF36A O
LASFN9 O, LASFN15 O, LASFN30 O, LASFN31 O, LF5 P, LF5G15 S, LF5G19 S, LF5HT O, LF5HTI P, LF6HT O
LF7 O, LF8 O, LITHOSIL-Q O, LITHOTEC-CAF2 O, LLF1 P, LLF1HT O, LLF1HTI P, LLF2 O, LLF6 O, LLF6HT O
LLF7 O, N-BAF3 S, N-BAF4 P, N-BAF10 P, N-BAF51 P, N-BAF52 P, N-BAK1 P, N-BAK2 P, N-BAK4 P, N-BAK4HT P
N-BALF4 P, N-BALF5 P, N-BASF2 P, N-BASF64 P, N-BK7 P, N-BK7HT P, N-BK7HTI P, N-BK10 P, N-F2 P, N-FK5 P
N-FK51 O, N-FK51A P, N-FK56 O, N-FK58 P, N-K5 P, N-KF9 P, N-KZFS2 P, N-KZFS4 P, N-KZFS4HT P, N-KZFS5 P
N-KZFS8 P, N-KZFS11 P, N-LAF2 P, N-LAF3 S, N-LAF7 P, N-LAF21 P, N-LAF32 O, N-LAF33 P, N-LAF34 P, N-LAF35 P
N-LAF36 S, N-LAK7 P, N-LAK8 P, N-LAK9 P, N-LAK10 P, N-LAK12 P, N-LAK14 P, N-LAK21 P, N-LAK22 P, N-LAK33 O
N-LAK33A S, N-LAK33B P, N-LAK34 P, N-LASF9 P, N-LASF9HT P, N-LASF31 O, N-LASF31A P, N-LASF40 P, N-LASF41 P
N-LASF43 P, N-LASF44 P, N-LASF45 P, N-LASF45HT P, N-LASF46 O, N-LASF46A P, N-LASF46B P, N-LF5 O, N-LLF1 O
N-LLF6 O, N-PK51 P, N-PK52 O, N-PK52A P, N-PSK3 P, N-PSK53 S, N-PSK53A P, N-PSK57 O, N-PSK58 O, N-SF1 P
N-SF2 P, N-SF4 P, N-SF5 P, N-SF6 P, N-SF6HT P, N-SF6HTULTRA P, N-SF8 P, N-SF10 P, N-SF11 P, N-SF14 P
N-SF15 P, N-SF19 S, N-SF56 S, N-SF57 P, N-SF57HT P, N-SF57HTULTRA P, N-SF64 S, N-SF66 P, N-SK2 P
N-SK2HT P, N-SK4 P, N-SK5 P, N-SK10 S, N-SK11 P, N-SK14 P, N-SK15 S, N-SK16 P, N-SK18 O, N-SSK2 P
N-SSK5 P, N-SSK8 P, N-ZK7 P, N-ZK7A P, P-BK7 P, P-LAF37 P, P-LAK35 P, P-LASF47 P, P-LASF50 P
P-LASF51 P, P-PK53 S, P-SF8 P, P-SF67 S, P-SF68 P, P-SF69 P, P-SK57 P, P-SK57Q1 P, P-SK58A P, P-SK60 P
PK1 O, PK2 O, PK3 O, PK50 O, PK51A O, PSK2 O, PSK3 O, PSK50 O, PSK52 O, PSK53A O, PSK54 O
SF1 P, SF2 P, SF3 O, SF4 P, SF5 P, SF6 P, SF6G05 S, SF8 O, SF9 O, SF10 P, SF11 P, SF12 O, SF13 O
SF14 O, SF15 O, SF16 O, SF18 O, SF19 O, SF53 O, SF54 O, SF55 O, SF56A P, SF57 P
SF57HHT O, SF57HT O, SF57HTULTRA P, SF58 O, SF59 O, SF63 O, SF64A O, SF66 O, SFL4 O, SFL6 S
SFL56 O, SFL57 S, SK1 O, SK2 O, SK3 O, SK4 O, SK5 O, SK6 O, SK7 O, SK8 O
SK10 O, SK11 O, SK12 O, SK13 O, SK14 O, SK15 O, SK16 O, SK18A O, SK51 O, SK55 O
SSK1 O, SSK2 O, SSK3 O, SSK4A O, SSK50 O, SSK51 O, SSKN5 O, SSKN8 O, TIF3 O, TIF6 O
TIFN5 O, UBK7 O, UK50 O, ULTRAN20 O, ULTRAN30 O, ZK1 O, ZKN7 O
"""

STATUS = {"P": 1, "O": 2, "S": 3}

# Names that carry one set of values between them; each kind of data has its own groups. The first
# name of a group that the source holds gives the values.
DISPERSION_GROUPS = """
BAK1 N-BAK1; BAK2 N-BAK2; BASF64A N-BASF64; BK7 N-BK7 N-BK7HT N-BK7HTI; BK10 N-BK10; F2 F2HT; F8 F8HT;
FK5 N-FK5; FK51 N-FK51 N-FK51A; K5 N-K5; LAF3 N-LAF3; LAK8 N-LAK8; LAK9 N-LAK9; LAK21 N-LAK21;
LAK33 N-LAK33; LAKN7 N-LAK7; LAKN12 N-LAK12; LAKN14 N-LAK14; LAKN22 N-LAK22; LASFN31 N-LASF31;
N-BAK4 N-BAK4HT; N-KZFS4 N-KZFS4HT; N-LASF9 N-LASF9HT; N-LASF45 N-LASF45HT; N-PK51 PK51A; N-PSK3 PSK3;
N-PSK53 PSK53A; N-SF6 N-SF6HT N-SF6HTULTRA; N-SF57 N-SF57HT N-SF57HTULTRA SF57HHT; N-SK2 N-SK2HT SK2;
N-SK5 SK5; N-SK11 SK11; N-SK14 SK14; N-SK16 SK16; N-SK18 SK18A; N-SSK5 SSKN5; N-ZK7 ZKN7;
SF57 SF57HT SF57HTULTRA
"""

THERMAL_GROUPS = """
BAK2 N-BAK2; BASF64A N-BASF64; BK7 N-BK7 N-BK7HT N-BK7HTI; F2 F2HT; FK5 N-FK5; FK51 N-FK51 N-FK51A;
K5 N-K5; LAF3 N-LAF3; LAFN28 N-LAF34; LAK8 N-LAK8; LAK9 N-LAK9; LAK21 N-LAK21; LAK33 N-LAK33;
LAKN7 N-LAK7; LAKN12 N-LAK12; LAKN14 N-LAK14; LAKN22 N-LAK22; LASFN30 N-LASF44; LASFN31 N-LASF31;
N-BAK4 N-BAK4HT; N-KZFS4 N-KZFS4HT; N-LASF9 N-LASF9HT; N-LASF45 N-LASF45HT; N-PK51 PK51A; N-PSK3 PSK3;
N-PSK53 PSK53A; N-SF6 N-SF6HT N-SF6HTULTRA; N-SF57 N-SF57HT N-SF57HTULTRA SF57HHT; N-SK2 N-SK2HT SK2;
N-SK5 SK5; N-SK11 SK11; N-SK14 SK14; N-SK16 SK16; N-SK18 SK18A; N-SSK5 SSKN5; N-ZK7 ZKN7;
SF57 SF57HT SF57HTULTRA
"""

EXPANSION_GROUPS = """
BAFN10 BAFN11; BAK1 N-BAK1; BAK2 N-BAK2; BASF64A N-BASF64; BK7 N-BK7 N-BK7HT N-BK7HTI; BK10 N-BK10;
F2 F2HT; F8 F8HT; F14 F14HT; FK5 FK5HTI N-FK5; K5 K5HT N-K5; K7 K7HT; K50 UK50; LAF3 N-LAF3;
LAFN28 N-LAF34; LAK9 N-LAK9; LAK21 N-LAK21; LAK33 N-LAK33; LAKN7 N-LAK7; LAKN12 N-LAK12; LAKN14 N-LAK14;
LASFN31 N-LASF31; LF5 LF5HT LF5HTI; LLF1 LLF1HT LLF1HTI; LLF6 LLF6HT; N-BAK4 N-BAK4HT; N-KZFS4 N-KZFS4HT;
N-LASF9 N-LASF9HT; N-LASF45 N-LASF45HT; N-PSK3 PSK3; N-PSK53 PSK53A; N-SF6 N-SF6HT N-SF6HTULTRA;
N-SF56 SFL56; N-SF57 N-SF57HT N-SF57HTULTRA SF57HHT; N-SK2 N-SK2HT SK2; N-SK5 SK5; N-SK11 SK11;
N-SK14 SK14; N-SK16 SK16; N-SK18 SK18A; N-SSK5 SSKN5; N-ZK7 ZKN7; P-SK57 P-SK57Q1; SF57 SF57HT SF57HTULTRA
"""

# Glasses whose index has no thermal constants (all six are 0).
NO_THERMAL_DATA = """
AF32ECO B270 BK7HT D263TECO F2G12 F8HT F14HT K5HT K7HT LAK9G15 LF5G15 LF5HT LF6HT LLF1HT LLF6HT
N-PSK57 N-PSK58 P-SK57Q1 SF66
"""

# Rows the program fixes exactly: formula code and K0, K1, K2, K4, K5, K6 (K3 = K7 = 0) ...
DISPERSION_ROWS = {
    "AF32ECO": (2, 1.11332955, 0.141527282, 0.860743147, 0.00707493977, 0.0225358637, 90.1552652),
    "B270": (1, 2.286575, 0.011742884, -1.2506695e-5, -0.0087334582, 0.00029041756, 9.2646253e-7),
    "BK7G18": (2, 1.26538542, 0.0144191073, 1.00323028, 0.00813104078, 0.0543303226, 102.821166),
    "LITHOTEC-CAF2": (2, 0.617617011, 0.421117656, 3.79711183, 0.00275381936, 0.0105900875, 1182.67444),
    "N-BK7": (2, 1.03961212, 0.231792344, 1.01046945, 0.00600069867, 0.0200179144, 103.560653),
    "N-FK51A": (2, 0.971247817, 0.216901417, 0.904651666, 0.00472301995, 0.0153575612, 168.68133),
    "N-LASF9": (2, 2.00029547, 0.298926886, 1.80691843, 0.0121426017, 0.0538736236, 156.530829),
    "SF6": (2, 1.72448482, 0.390104889, 1.04572858, 0.0134871947, 0.0569318095, 118.557185),
    "ZKN7": (2, 1.07715032, 0.168079109, 0.851889892, 0.00676601657, 0.0230642817, 89.0498778),
}

# ... D0, D1, D2, E0, E1, lambda_tk ...
THERMAL_ROWS = {
    "N-BK7": (1.86e-6, 1.31e-8, -1.37e-11, 4.34e-7, 6.27e-10, 0.17),
    "F2": (1.51e-6, 1.56e-8, -2.78e-11, 9.34e-7, 1.04e-9, 0.25),
    "SF6": (6.69e-6, 1.78e-8, -3.36e-11, 1.77e-6, 1.7e-9, 0.269),
    "N-SF6": (-4.93e-6, 7.02e-9, -2.4e-11, 9.84e-7, 1.54e-9, 0.29),
    "N-FK51A": (-1.83e-5, -7.89e-9, -1.63e-12, 3.74e-7, 3.46e-10, 0.15),
    "LITHOSIL-Q": (2.06e-5, 2.51e-8, -2.47e-11, 3.12e-7, 4.22e-10, 0.16),
    "LITHOTEC-CAF2": (-3.18e-5, -2.31e-8, 4.13e-11, 3.35e-7, 1.91e-10, 0.192),
    "N-LAK9": (2.11e-6, 1.11e-8, 1.82e-12, 4.74e-7, -3.47e-10, 0.146),
    "BAK5": (-5.08e-7, 1.06e-8, 9.48e-11, 3.95e-7, -2.33e-10, 0.252),
    "SK13": (7.07e-7, 1.56e-8, -1.88e-10, 5.25e-7, 6.99e-10, 0.106),
    "P-SF68": (1.55e-5, 2.3e-8, -3.46e-11, 2.76e-6, 2.93e-9, 0.297),
    "N-SF66": (-4.3e-6, 1.15e-8, 4.31e-11, 9.62e-7, 1.62e-9, 0.322),
    "ULTRAN20": (-1.82e-5, -8.6e-9, 1.05e-11, 3.84e-7, 5.16e-10, 0.142),
}

# ... and expansion (1e-6 per °C) with density (g/cm³).
EXPANSION_ROWS = {
    "N-BK7": (7.1, 2.51), "F2": (8.2, 3.599), "SF6": (8.1, 5.18), "N-SF6": (9.03, 3.369),
    "N-FK51A": (12.74, 3.675), "LITHOSIL-Q": (0.5, 2.2), "LITHOTEC-CAF2": (18.41, 3.18),
    "N-FK56": (0.0, 3.54), "N-ZK7A": (4.61, 2.4708), "SF59": (9.8, 6.26), "AF32ECO": (3.2, 2.43),
    "B270": (8.1, 2.54), "D263TECO": (7.2, 2.51), "ULTRAN20": (13.0, 3.69), "BK7HT": (6.8, 2.5),
}

D_LINE, F_LINE, C_LINE = 0.5875618, 0.4861327, 0.6562725


def catalog():
    entries = []
    for item in CATALOG.replace("\n", ", ").split(","):
        if item.strip():
            name, mark = item.split()
            entries.append((name, STATUS[mark]))
    return entries


def groups(text):
    return [g.split() for g in text.split(";") if g.strip()]


def fail(message):
    sys.exit("schott.py: " + message)


def single(x):
    """x as a 32-bit float holds it."""
    return struct.unpack("f", struct.pack("f", x))[0]


def relative_index(code, k, wavelength):
    l2 = single(wavelength) ** 2
    if code == 1:
        return (k[0] + k[4] * l2 + k[1] / l2 + k[5] / l2 ** 2 + k[2] / l2 ** 3 + k[6] / l2 ** 4) ** 0.5
    return (1 + sum(k[i] * l2 / (l2 - k[i + 4]) for i in range(3))) ** 0.5


def resolve(names, source, group_text, value_of, kind):
    """Values per name for one kind of data, every group carrying the values of its first sourced name."""
    values = {n: value_of(source[n]) for n in names if n in source}
    seen = set()
    for group in groups(group_text):
        for n in group:
            if n not in names or n in seen:
                fail(f"{kind} group member {n} is not a catalog name or stands in two groups")
            seen.add(n)
        base = next((n for n in group if n in source), None)
        if base is None:
            fail(f"no source data for the {kind} group {group}")
        for n in group:
            if n in source and value_of(source[n]) != values[base]:
                print(f"note: {kind} of {n} differs from {base} in the source; {base}'s values are used")
            values[n] = values[base]
    missing = [n for n in names if n not in values]
    if missing:
        fail(f"no {kind} data for {missing}")
    return values


def check_distinct(names, values, group_text, kind, ignore=lambda v: False):
    grouped = {n: i for i, g in enumerate(groups(group_text)) for n in g}
    owner = {}
    for n in names:
        if ignore(values[n]):
            continue
        key = grouped.get(n, n)
        other = owner.setdefault(values[n], key)
        if other != key:
            fail(f"{kind} of {n} equals that of another glass outside its group")


def cpp(v):
    return agf.cpp_double(v)


def number_text(v):
    """The shortest decimal text that reads back as v."""
    text = repr(float(v))
    return text[:-2] if text.endswith(".0") else text


def main():
    if len(sys.argv) != 2:
        fail("usage: schott.py /path/to/SCHOTT.AGF")
    source = {g.name.upper(): g for g in agf.read_agf(sys.argv[1])}
    entries = catalog()
    names = [n for n, _ in entries]
    if len(names) != 357 or len(set(names)) != 357:
        fail("the catalog must hold 357 different names")
    counts = [sum(1 for _, s in entries if s == k) for k in (1, 2, 3)]
    if counts != [124, 209, 24]:
        fail(f"status counts {counts}")
    if [len(groups(t)) for t in (DISPERSION_GROUPS, THERMAL_GROUPS, EXPANSION_GROUPS)] != [38, 37, 44]:
        fail("group counts")

    def dispersion_of(g):
        return (g.formula, tuple(agf.slots_from_cd(g.formula, g.cd)))

    dispersion = resolve(names, source, DISPERSION_GROUPS, dispersion_of, "dispersion")
    thermal = resolve(names, source, THERMAL_GROUPS, lambda g: tuple(g.td[:6] + [0.0] * (6 - len(g.td[:6]))),
                      "thermal")
    expansion = resolve(names, source, EXPANSION_GROUPS, lambda g: (g.ed[0] or 0.0, g.ed[2] or 0.0), "expansion")

    for n, row in DISPERSION_ROWS.items():
        code, k0, k1, k2, k4, k5, k6 = row
        dispersion[n] = (code, (k0, k1, k2, 0.0, k4, k5, k6, 0.0))
    no_data = NO_THERMAL_DATA.split()
    for n in no_data:
        thermal[n] = (0.0,) * 6
    thermal.update(THERMAL_ROWS)
    expansion.update(EXPANSION_ROWS)
    for kind, rows, group_text, values in (("dispersion", DISPERSION_ROWS, DISPERSION_GROUPS, dispersion),
                                          ("thermal", THERMAL_ROWS, THERMAL_GROUPS, thermal),
                                          ("expansion", EXPANSION_ROWS, EXPANSION_GROUPS, expansion)):
        for g in groups(group_text):
            pinned = [n for n in g if n in rows]
            for n in g:
                values[n] = values[pinned[0]] if pinned else values[n]

    if sorted(n for n in names if all(v == 0 for v in thermal[n])) != sorted(no_data):
        fail("glasses without thermal data")
    if any(0 in thermal[n] for n in names if n not in no_data):
        fail("a glass with thermal data has a zero constant")
    if [dispersion[n][0] for n in names].count(2) != 356 or dispersion["B270"][0] != 1:
        fail("formula codes")
    check_distinct(names, dispersion, DISPERSION_GROUPS, "dispersion")
    check_distinct(names, thermal, THERMAL_GROUPS, "thermal", ignore=lambda v: not any(v))
    check_distinct(names, expansion, EXPANSION_GROUPS, "expansion")

    reference = []
    for n in names:
        if n not in source or n == "SF57HHT":
            continue
        code, k = dispersion[n]
        nd = relative_index(code, k, D_LINE)
        vd = (nd - 1) / (relative_index(code, k, F_LINE) - relative_index(code, k, C_LINE))
        g = source[n]
        if abs(nd - g.nd) > 2e-5 or abs(vd - g.vd) > 0.05:
            fail(f"{n}: nd {nd:.6f} vd {vd:.3f} against the maker's {g.nd} {g.vd}")
        reference.append((n, g.nd, g.vd))

    write_table(entries, dispersion, thermal, expansion)
    write_reference(reference)
    write_transmission(names, source)


def write_table(entries, dispersion, thermal, expansion):
    lines = [
        "#include \"glass/CatalogTable.h\"",
        "",
        "namespace orvex::glass {",
        "namespace {",
        "",
        "// Generated by tools/glassconv/schott.py from the maker's published data: change the converter,",
        "// not this table.",
        "// clang-format off",
        "constexpr CatalogGlass glasses[] = {",
    ]
    for name, status in entries:
        code, k = dispersion[name]
        tce, density = expansion[name]
        lines.append(f"    {{\"{name}\", {status}, {code},")
        lines.append("     {" + ", ".join(cpp(v) for v in k) + "},")
        lines.append("     {" + ", ".join(cpp(v) for v in thermal[name]) + "},")
        lines.append(f"     {cpp(tce)}, {cpp(density)}}},")
    lines += [
        "};",
        "// clang-format on",
        "",
        "} // namespace",
        "",
        "const CatalogTable& schottTable() {",
        "    static const CatalogTable table{\"SCHOTT\", 2, 20, \"/ORVEX_SCHOTT.gls\", glasses};",
        "    return table;",
        "}",
        "",
        "} // namespace orvex::glass",
    ]
    write(os.path.join(REPO, "src", "glass", "SchottTable.cpp"), lines)


def write_reference(reference):
    lines = ["// Generated by tools/glassconv/schott.py: the maker's nd and vd of each SCHOTT glass."]
    lines += [f"{{\"{n}\", {cpp(nd)}, {cpp(vd)}}}," for n, nd, vd in reference]
    write(os.path.join(REPO, "tests", "glass", "SchottReference.inc"), lines)


def write_transmission(names, source):
    lines = []
    for n in names:
        if n not in source or n == "SF57HHT":
            continue
        lines.append(f"GLASS {n}")
        for wavelength, internal, thickness in source[n].it[:50]:
            lines.append(f"TRANSM {number_text(wavelength)} {number_text(internal)} {number_text(thickness)}")
    os.makedirs(os.path.join(REPO, "data"), exist_ok=True)
    write(os.path.join(REPO, "data", "ORVEX_SCHOTT.gls"), lines)


def write(path, lines):
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
