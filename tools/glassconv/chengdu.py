"""Converts CHENGDU's published data into the program's CHENGDU glass table and transmission file.

Usage: python3 tools/glassconv/chengdu.py CATALOG_2019.AGF YAML_FOLDER

CATALOG_2019.AGF is the maker's catalog file of April 2019; YAML_FOLDER holds one file per glass of the June 2022
catalog (<name>.yml, "star" standing for "*"), with the three-term Sellmeier rows that the program uses for
its Sellmeier glasses and the data of the glasses that the 2019 file lacks.

Writes, inside the repository:
  src/glass/ChengduTable.cpp        the constant table behind chengduTable()
  data/ORVEX_CHENGDU.gls            the internal-transmission tables, one block per glass
  tests/glass/ChengduMakerData.inc  the maker's nd and vd of every glass, which the tests check the table against

Where the data come from, glass by glass:
- dispersion: the 2022 Sellmeier row for the names in SELLMEIER, the 2019 power series for the others;
  QF50GTI carries the power series of QF50.
- thermal constants, expansion, density and transmission: the 2019 file; for a glass that it lacks, the
  2022 file, except that such a glass takes the thermal constants of the 2019 glass whose dispersion row
  it shares (the GT and GTI variants and the D- moulding glasses keep their base glass's constants).
- the revisions in REVISED_THERMAL and REVISED_EXPANSION, which the program carries instead of the 2019
  values.
"""
import glob
import math
import os
import shutil
import subprocess
import sys

import yaml

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import agf  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

STANDARD, PREFERRED, OBSOLETE, SPECIAL = 0, 1, 2, 3

# The catalog in the program's order, as runs of equal status.
CATALOG = [
    (PREFERRED, "H-FK61 H-FK61B"),
    (STANDARD, "H-FK71"),
    (OBSOLETE, "H-FK71A"),
    (STANDARD, "H-FK95N H-QK1"),
    (PREFERRED, "H-QK3L"),
    (SPECIAL, "H-QK3LGTI"),
    (STANDARD, "H-K1 H-K2 H-K3 K4A H-K5 H-K6 H-K7 H-K8"),
    (PREFERRED, "H-K9L"),
    (STANDARD, "H-K9LGT H-K9L* H-K10 H-K11 H-K12 H-K50"),
    (PREFERRED, "H-K51"),
    (SPECIAL, "H-K90GTI"),
    (PREFERRED, "H-ZPK1A"),
    (STANDARD, "H-ZPK2A H-ZPK3 H-ZPK5 H-ZPK7 H-BAK1 H-BAK2 H-BAK3 H-BAK4 H-BAK5 H-BAK6"),
    (PREFERRED, "H-BAK7"),
    (STANDARD, "H-BAK7GT"),
    (OBSOLETE, "H-BAK7A"),
    (STANDARD, "H-BAK8 H-ZK1 H-ZK2"),
    (PREFERRED, "H-ZK3"),
    (STANDARD, "H-ZK3A H-ZK4 H-ZK5 H-ZK6"),
    (OBSOLETE, "H-ZK7"),
    (STANDARD, "H-ZK7A H-ZK8"),
    (PREFERRED, "H-ZK9B"),
    (STANDARD, "H-ZK9A H-ZK10 H-ZK10L"),
    (PREFERRED, "H-ZK11"),
    (STANDARD, "H-ZK14 H-ZK20"),
    (PREFERRED, "H-ZK21"),
    (STANDARD, "H-ZK50 H-ZK50GT H-LAK1 H-LAK2A H-LAK3 H-LAK4L H-LAK5A H-LAK6A"),
    (PREFERRED, "H-LAK7A"),
    (STANDARD, "H-LAK8A H-LAK8B H-LAK10 H-LAK11 H-LAK12 H-LAK50A"),
    (PREFERRED, "H-LAK51A H-LAK52"),
    (STANDARD, "H-LAK53B"),
    (OBSOLETE, "H-LAK53A"),
    (STANDARD, "H-LAK54 H-LAK59A H-LAK61 H-LAK67 H-KF6 H-QF1"),
    (OBSOLETE, "QF1"),
    (STANDARD, "H-QF3"),
    (OBSOLETE, "QF3 QF5"),
    (STANDARD, "H-QF6A"),
    (OBSOLETE, "QF6"),
    (STANDARD, "H-QF8"),
    (OBSOLETE, "QF8"),
    (STANDARD, "H-QF14 H-QF50 H-QF50A"),
    (SPECIAL, "QF50GTI QF50"),
    (STANDARD, "H-QF56 H-F1"),
    (OBSOLETE, "F1"),
    (STANDARD, "H-F2"),
    (OBSOLETE, "F2 F3"),
    (STANDARD, "H-F4 F4"),
    (OBSOLETE, "F5 F6 F7"),
    (STANDARD, "H-F13"),
    (OBSOLETE, "F13"),
    (STANDARD, "H-F51 H-BAF2"),
    (OBSOLETE, "BAF2"),
    (STANDARD, "H-BAF3 H-BAF4"),
    (OBSOLETE, "BAF4"),
    (STANDARD, "H-BAF5"),
    (OBSOLETE, "BAF5"),
    (STANDARD, "H-BAF6 H-BAF7"),
    (OBSOLETE, "BAF7"),
    (STANDARD, "H-BAF8 H-ZBAF1"),
    (OBSOLETE, "ZBAF2"),
    (STANDARD, "H-ZBAF3 H-ZBAF4 H-ZBAF5 H-ZBAF16"),
    (OBSOLETE, "ZBAF17"),
    (STANDARD, "H-ZBAF20 H-ZBAF21 H-ZBAF50"),
    (OBSOLETE, "ZBAF51"),
    (STANDARD, "H-ZBAF52 H-ZF1A H-ZF1"),
    (OBSOLETE, "ZF1"),
    (PREFERRED, "H-ZF2"),
    (OBSOLETE, "ZF2"),
    (STANDARD, "H-ZF3"),
    (OBSOLETE, "ZF3"),
    (STANDARD, "H-ZF4A H-ZF4AGT"),
    (OBSOLETE, "ZF4"),
    (STANDARD, "H-ZF5"),
    (OBSOLETE, "ZF5"),
    (PREFERRED, "H-ZF6"),
    (STANDARD, "ZF6"),
    (PREFERRED, "H-ZF7LA"),
    (STANDARD, "H-ZF7LAGT ZF7 ZF7L ZF7LGT"),
    (OBSOLETE, "ZF8"),
    (STANDARD, "H-ZF10"),
    (OBSOLETE, "ZF10"),
    (STANDARD, "H-ZF11"),
    (OBSOLETE, "ZF11"),
    (STANDARD, "H-ZF12"),
    (OBSOLETE, "ZF12"),
    (STANDARD, "H-ZF13 H-ZF13GT"),
    (OBSOLETE, "ZF13"),
    (STANDARD, "H-ZF39 H-ZF50"),
    (OBSOLETE, "ZF50 ZF51"),
    (PREFERRED, "H-ZF52"),
    (STANDARD, "H-ZF52GT H-ZF52TT H-ZF52A"),
    (OBSOLETE, "ZF52"),
    (PREFERRED, "H-ZF62"),
    (STANDARD, "H-ZF62GT H-ZF71 H-ZF71GT"),
    (PREFERRED, "H-ZF72A"),
    (STANDARD, "H-ZF72AGT H-ZF73 H-ZF73GT"),
    (PREFERRED, "H-ZF88"),
    (STANDARD, "H-ZF88GT H-LAF1 H-LAF2"),
    (PREFERRED, "H-LAF3B"),
    (STANDARD, "H-LAF4 H-LAF4GT H-LAFL5 H-LAF6LA H-LAF7"),
    (PREFERRED, "H-LAF10LA H-LAF50B"),
    (STANDARD, "H-LAF51 H-LAF52 H-LAF53 H-LAF54 H-LAF55 H-LAF62 H-ZLAF1 H-ZLAF2A H-ZLAF3"),
    (PREFERRED, "H-ZLAF4LA"),
    (STANDARD, "H-ZLAF4LB"),
    (PREFERRED, "H-ZLAF50E"),
    (STANDARD, "H-ZLAF50D H-ZLAF51 H-ZLAF52A H-ZLAF52"),
    (PREFERRED, "H-ZLAF53B"),
    (STANDARD, "H-ZLAF53BGT"),
    (PREFERRED, "H-ZLAF55D"),
    (STANDARD, "H-ZLAF55C"),
    (PREFERRED, "H-ZLAF56B"),
    (STANDARD, "H-ZLAF66 H-ZLAF66GT H-ZLAF68C H-ZLAF68N"),
    (OBSOLETE, "H-ZLAF68B"),
    (STANDARD, "H-ZLAF69 H-ZLAF69A H-ZLAF71AGT H-ZLAF71"),
    (PREFERRED, "H-ZLAF75A"),
    (STANDARD, "H-ZLAF75B H-ZLAF76A H-ZLAF76 H-ZLAF78B H-ZLAF89L H-ZLAF90 H-ZLAF92 H-TF3L TF3 H-TF5 "
     "H-TF8 D-FK61 D-FK61A D-FK95 D-QK3L D-K9 D-K9GT D-K59 D-PK3 D-ZPK1A D-ZPK3 D-ZK2"),
    (PREFERRED, "D-ZK3"),
    (STANDARD, "D-ZK3L D-ZK79 D-LAK5 D-LAK6 D-LAK70 D-ZF10 D-ZF93 D-LAF50 D-LAF050 D-LAF53 D-LAF79 "
     "D-LAF82L D-ZLAF50"),
    (PREFERRED, "D-ZLAF52LA"),
    (STANDARD, "D-ZLAF61 D-ZLAF67 D-ZLAF81 D-ZLAF85L D-ZLAF85A"),
]

SELLMEIER = set(
    "H-FK61 H-FK61B H-FK71 H-FK95N H-QK3L H-QK3LGTI H-K9L H-K9LGT H-K9L* H-K90GTI H-ZPK5 H-ZPK7 H-BAK6 H-ZK6 "
    "H-ZK10L H-LAK2A H-LAK5A H-LAK7A H-LAK8B H-LAK10 H-ZBAF21 H-ZF1A H-ZF2 H-ZF4A H-ZF4AGT H-ZF39 H-ZF62 "
    "H-ZF62GT H-ZF71 H-ZF71GT H-ZF72A H-ZF72AGT H-ZF73 H-ZF73GT H-ZF88 H-ZF88GT H-ZLAF2A H-ZLAF4LA H-ZLAF4LB "
    "H-ZLAF50E H-ZLAF52A H-ZLAF53B H-ZLAF53BGT H-ZLAF55D H-ZLAF68C H-ZLAF68N H-ZLAF69 H-ZLAF69A H-ZLAF71 "
    "H-ZLAF75B H-ZLAF76A H-ZLAF78B H-ZLAF90 H-ZLAF92 D-FK61A D-FK95 D-QK3L D-K9 D-K9GT D-ZPK1A D-ZPK3 D-LAF50 "
    "D-LAF050 D-ZLAF61".split()
)

# A glass that carries another glass's power series.
POWER_SERIES_OF = {"QF50GTI": "QF50"}

# Thermal constants that the maker revised after 2019: taken from the 2022 file.
REVISED_THERMAL = {"H-FK61"}

# Expansion figures (1e-6/°C) that the 2019 file leaves out: the 2022 catalog's value.
REVISED_EXPANSION = {"H-QF50": 7.7}

CATALOG_SIZE = 264
LARGEST_LAMBDA_TK = 0.328


class LaterGlass:
    """The fields of one 2022 data file that the program uses."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            doc = yaml.safe_load(f)
        self.sellmeier = None
        self.extinction = []
        for block in doc.get("DATA", []):
            if block["type"] == "formula 2":
                c = [float(v) for v in str(block["coefficients"]).split()]
                self.sellmeier = c[1:7]  # B1 C1 B2 C2 B3 C3 after the leading constant 0
            elif block["type"] == "tabulated k":
                values = [float(v) for v in str(block.get("data") or "").split()]
                self.extinction = list(zip(values[0::2], values[1::2]))
        props = doc.get("PROPERTIES", {})
        thermal = props.get("thermal_dispersion") or []
        self.thermal = [float(v) for v in str(thermal[0]["coefficients"]).split()][:6] if thermal else [0.0] * 6
        self.nd = float(props["nd"])
        self.vd = float(props["Vd"])
        self.tce = 0.0
        for entry in props.get("thermal_expansion") or []:
            if str(entry["temperature_range"]).split() == ["243", "343"]:
                self.tce = round(float(entry["value"]) * 1e6, 1)
        density = props.get("density") or []
        self.density = round(float(density[0]["value"]) / 1000.0, 2) if density else 0.0

    def transmission(self):
        """Internal transmittance for 10 mm from the extinction coefficient k: exp(-4 pi k d / lambda)."""
        return [(wl, round(math.exp(-4.0 * math.pi * k * 1e4 / wl), 3), 10.0) for wl, k in self.extinction]


class Row:
    def __init__(self, name, status):
        self.name, self.status = name, status
        self.code, self.k = 0, [0.0] * 8
        self.thermal, self.tce, self.density = [0.0] * 6, 0.0, 0.0
        self.transmission = []
        self.nd = self.vd = None


def catalog():
    return [(name, status) for status, names in CATALOG for name in names.split()]


def read_later(folder):
    later = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.yml"))):
        name = os.path.basename(path)[: -len(".yml")].replace("star", "*")
        later[name] = LaterGlass(path)
    return later


def build(earlier, later):
    rows = []
    for name, status in catalog():
        row = Row(name, status)
        if name in SELLMEIER:
            row.code, row.k = 2, agf.slots_from_cd(2, later[name].sellmeier)
            row.nd, row.vd = later[name].nd, later[name].vd
        else:
            source = earlier[POWER_SERIES_OF.get(name, name)]
            if source.formula != 1:
                sys.exit("%s: expected a power series" % name)
            row.code, row.k = 1, agf.slots_from_cd(1, source.cd)
            row.nd, row.vd = source.nd, source.vd
        if name in earlier:
            g = earlier[name]
            row.thermal = (list(g.td) + [0.0] * 6)[:6]
            row.tce, row.density = g.ed[0] or 0.0, g.ed[2] or 0.0
            row.transmission = g.it
        else:
            g = later[name]
            row.thermal, row.tce, row.density = g.thermal, g.tce, g.density
            row.transmission = g.transmission()
        if name in REVISED_THERMAL:
            row.thermal = later[name].thermal
        row.tce = REVISED_EXPANSION.get(name, row.tce)
        rows.append(row)
    for row in rows:
        if row.name not in earlier:
            base = next((r for r in rows if r.name in earlier and (r.code, r.k) == (row.code, row.k)), None)
            if base is not None:
                row.thermal = list(base.thermal)
    return rows


def check(rows):
    if len(rows) != CATALOG_SIZE or len({r.name for r in rows}) != CATALOG_SIZE:
        sys.exit("expected %d distinct glasses" % CATALOG_SIZE)
    for r in rows:
        if r.thermal[5] > LARGEST_LAMBDA_TK:
            sys.exit("%s: LambdaTK %g above %g" % (r.name, r.thermal[5], LARGEST_LAMBDA_TK))
        if not r.density:
            sys.exit("%s: no density" % r.name)


def glass_row(r):
    return '    {"%s", %d, %d, {%s}, {%s}, %s, %s},' % (
        r.name,
        r.status,
        r.code,
        ", ".join(agf.cpp_double(v) for v in r.k),
        ", ".join(agf.cpp_double(v) for v in r.thermal),
        agf.cpp_double(r.tce),
        agf.cpp_double(r.density),
    )


def decimal_text(v):
    """A plain decimal number for the transmission file: no exponent, no trailing zeros."""
    text = format(v, ".10f").rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def write_table(rows):
    path = os.path.join(REPO, "src", "glass", "ChengduTable.cpp")
    lines = [
        "// Generated by tools/glassconv/chengdu.py from CHENGDU's published data; edit the converter, not this file.",
        '#include "glass/CatalogTable.h"',
        "",
        "namespace orvex::glass {",
        "namespace {",
        "",
        "// name, status, formula code, K0..K7, D0 D1 D2 E0 E1 LambdaTK, expansion (1e-6/°C), density (g/cm³)",
        "// clang-format off",
        "constexpr CatalogGlass kChengduGlasses[] = {",
    ]
    lines += [glass_row(r) for r in rows]
    lines += [
        "};",
        "// clang-format on",
        "",
        "} // namespace",
        "",
        "const CatalogTable& chengduTable() {",
        '    static const CatalogTable table{"CHENGDU", 9, 20, "/ORVEX_CHENGDU.gls", kChengduGlasses};',
        "    return table;",
        "}",
        "",
        "} // namespace orvex::glass",
        "",
    ]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    formatter = shutil.which("clang-format")
    if formatter:
        subprocess.run([formatter, "-i", "--style=file", path], check=True, cwd=REPO)


def write_transmission(rows):
    lines = []
    for r in rows:
        if not r.transmission:
            continue
        lines.append("GLASS " + r.name)
        lines += ["TRANSM %s %s %s" % tuple(decimal_text(v) for v in entry) for entry in r.transmission]
    with open(os.path.join(REPO, "data", "ORVEX_CHENGDU.gls"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_maker_values(rows):
    lines = [
        "// Generated by tools/glassconv/chengdu.py: the maker's nd and vd of every CHENGDU glass, in catalog order,",
        "// from the edition whose dispersion row the table holds (2022 for the Sellmeier glasses, 2019 for the",
        "// power series; QF50GTI has QF50's).",
    ]
    lines += ['{"%s", %s, %s},' % (r.name, agf.cpp_double(r.nd), agf.cpp_double(r.vd)) for r in rows]
    with open(os.path.join(REPO, "tests", "glass", "ChengduMakerData.inc"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    earlier = {g.name: g for g in agf.read_agf(sys.argv[1])}
    rows = build(earlier, read_later(sys.argv[2]))
    check(rows)
    os.makedirs(os.path.join(REPO, "data"), exist_ok=True)
    os.makedirs(os.path.join(REPO, "tests", "glass"), exist_ok=True)
    write_table(rows)
    write_transmission(rows)
    write_maker_values(rows)


if __name__ == "__main__":
    main()
