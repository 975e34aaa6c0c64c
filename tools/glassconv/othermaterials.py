"""Converts the SPECIAL materials into src/glass/OtherMaterialsTable.cpp, data/ORVEX_SPECIAL.gls and
tests/glass/OtherMaterialsSourceValues.inc.

Usage: python3 tools/glassconv/othermaterials.py [folder of the published data]

Every value of the 18 rows is the program's own and fixed here; the published files supply the
transmission tables and the nd and vd the tests compare with, and the converter reports where their
numbers differ from the rows (QUARTZ has no expansion figure there and a density of 2.648).
"""
import os
import sys

import agf
from catalog_emit import DEFAULT_SOURCES, Row, finish, write_source_values, write_table, write_transmission

# name, published file and name, formula code, (K0, K1, K2, K4, K5, K6), D0, TCE in 1e-6/°C, density
MATERIALS = [
    ("ACRYLIC", "MISC.AGF", "ACRYLIC", 1,
     (2.16330492, 0.0256700975, 0.0002842279, 0.0136580764, -0.00280976174, -9.02124935e-06),
     -0.0002592, 60, 1.18),
    ("CAF2", "MISC.AGF", "CAF2", 2, (0.5675888, 0.4710914, 3.8484723, 0.00252643, 0.010078333, 1200.556),
     -2.662e-05, 18.9, 3.181),
    ("COC", "MISC.AGF", "COC", 1,
     (2.28448546, 0.0373493703, 0.00173289808, 0.0102952211, -0.00928409653, -0.000115203047),
     -0.0002278, 60, 1.02),
    ("PMMA", "MISC.AGF", "PMMA", 1,
     (2.1864582, 0.014155787, 7.7664259e-05, -0.00024475348, -0.00044329781, -2.9936382e-06), 0, 0, 1.16),
    ("POLYCARB", "MISC.AGF", "POLYCARB", 1,
     (2.42838566, 0.0287574474, 0.000148358968, -3.86116645e-05, -0.000197897366, 1.38651935e-06),
     -0.0002273, 67, 1.25),
    ("POLYSTYR", "MISC.AGF", "POLYSTYR", 1,
     (2.44598368, 0.0272988569, 8.88934888e-05, 2.21428933e-05, 0.000301210852, -1.75707929e-06),
     -0.0002943, 90, 1.05),
    ("QUARTZ", "MISC.AGF", "QUARTZ", 1,
     (2.35676495, 0.0108741656, 1.08609346e-05, -0.0113996924, 3.32066914e-05, -3.10123984e-07),
     -1.487e-05, 0.55, 2.65),
    ("SAN", "MISC.AGF", "SAN", 1,
     (2.38687023, 0.0229467817, 2.67577106e-05, -0.00123063994, 0.000369810122, 2.84806182e-06),
     -0.0002399, 64, 1.07),
    ("SEAWATER", "MISC.AGF", "SEAWATER", 1,
     (1.78736713, 0.00147685351, -0.000162869896, -0.0165099148, 0.00140145252, 8.41096684e-06), 0, 0, 1),
    ("SILICA", "MISC.AGF", "SILICA", 2, (0.6961663, 0.4079426, 0.8974794, 0.004679148, 0.01351206, 97.934),
     2.237e-05, 0.51, 2.2),
    ("VACUUM", "MISC.AGF", "VACUUM", 2,
     (-9.983407e-05, -0.0031144725, 0.00267863389, -0.00531510156, 0.0103934642, 0.0107652513), 0, 0, 1),
    ("WATER", "MISC.AGF", "WATER", 1,
     (1.75972105, 0.00793533773, 8.05068807e-05, -0.0112081602, -0.000413306965, -4.54289876e-06), 0, 0, 1),
    ("AMTIR-1", "infrared.agf", "AMTIR1", 3,
     (2.51253618, 0.0686942636, 0.0211563734, -0.000155048679, -4.35296121e-08, 1.99858193e-10),
     7.05e-05, 12, 4.41),
    ("BAF2", "infrared.agf", "BAF2", 2, (0.643356, 0.506762, 3.8261, 0.00334, 0.01203, 2151.6981),
     -4.46e-05, 18.4, 4.886),
    ("CLEARTRAN", "infrared.agf", "CLEARTRAN", 2,
     (0.563722377, 3.53825518, 2.77421886, 0.0868376965, 0.0283234119, 1168.10941), 4.33e-05, 6.3, 4.09),
    ("MGF2", "infrared.agf", "MGF2", 2,
     (0.48755108, 0.39875031, 2.3120353, 0.0018821784, 0.00895188847, 566.135591), -2.5e-07, 9.4, 3.171),
    ("SAPPHIRE", "infrared.agf", "SAPPHIRE", 2,
     (1.023798, 1.058264, 5.280792, 0.00377588, 0.0122544, 321.3616), 1.8e-05, 6.65, 3.987),
    ("ZNS", "infrared.agf", "ZNS_BROAD", 3,
     (2.25967042, 0.0308908108, 0.00104615832, -0.000567944951, -1.7888889e-07, -1.48598858e-09),
     4.4e-05, 6.6, 4.09),
]


def main():
    sources = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCES
    files = {}
    problems = []
    rows, tables, values = [], [], []
    for name, file, published_name, formula, coeffs, d0, tce, density in MATERIALS:
        if file not in files:
            files[file] = {g.name: g for g in agf.read_agf(os.path.join(sources, "SPECIAL", file))}
        g = files[file].get(published_name)
        if g is None:
            problems.append("%s: not in %s" % (name, file))
            continue
        k0, k1, k2, k4, k5, k6 = coeffs
        k = [k0, k1, k2, 0.0, k4, k5, k6, 0.0]
        if g.formula != formula or agf.slots_from_cd(g.formula, g.cd) != k or g.td[0] != d0:
            print("%s: the published dispersion or D0 differs; the program's row is kept" % name)
        if (g.ed[0], g.ed[2]) != (tce, density):
            print("%s: published expansion %r and density %r; the program's %r and %r are kept"
                  % (name, g.ed[0], g.ed[2], tce, density))
        rows.append(Row(name, 0, formula, k, [d0, 0.0, 0.0, 0.0, 0.0, 0.0], float(tce), float(density)))
        tables.append((name, g.it))
        values.append((name, g.nd, g.vd))
    finish(problems)

    write_table("src/glass/OtherMaterialsTable.cpp", "specialTable", "SPECIAL", 8, 20, "othermaterials.py", rows)
    write_transmission("data/ORVEX_SPECIAL.gls", tables)
    write_source_values("tests/glass/OtherMaterialsSourceValues.inc", "othermaterials.py", values)


if __name__ == "__main__":
    main()
