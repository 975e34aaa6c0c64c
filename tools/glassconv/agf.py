"""Reader of the makers' catalog files in the common .agf text layout, for the glass converters.

Each converter turns a maker's published data into the program's own C++ tables and transmission
files; the source files themselves stay outside the repository.
"""
import codecs


def read_text(path):
    raw = open(path, "rb").read()
    if raw.startswith(codecs.BOM_UTF16_LE) or raw.startswith(codecs.BOM_UTF16_BE):
        return raw.decode("utf-16")
    return raw.decode("latin-1")


def _num(field):
    try:
        return float(field)
    except ValueError:
        return None


class AgfGlass:
    def __init__(self, fields):
        self.name = fields[0]
        self.formula = int(float(fields[1])) if len(fields) > 1 else 0
        self.nd = _num(fields[3]) if len(fields) > 3 else None
        self.vd = _num(fields[4]) if len(fields) > 4 else None
        self.status = int(float(fields[6])) if len(fields) > 6 and _num(fields[6]) is not None else None
        self.ed = []   # TCE(-30/+70), TCE(+100/+300), density, dPgF, flag; None where a field is not a number
        self.cd = []   # dispersion coefficients c0..c9
        self.td = []   # D0 D1 D2 E0 E1 LambdaTK T0
        self.it = []   # (wavelength um, internal transmittance, thickness mm)
        self.ld = []


def read_agf(path):
    """Returns the glasses of an .agf file in file order, as AgfGlass objects."""
    glasses = []
    current = None
    for line in read_text(path).splitlines():
        parts = line.split()
        if not parts:
            continue
        kind, fields = parts[0], parts[1:]
        if kind == "NM":
            current = AgfGlass(fields)
            glasses.append(current)
        elif current is None:
            continue
        elif kind == "ED":
            current.ed = [_num(f) for f in fields]
        elif kind == "CD":
            current.cd = [_num(f) or 0.0 for f in fields]
        elif kind == "TD":
            current.td = [_num(f) or 0.0 for f in fields]
        elif kind == "LD":
            current.ld = [_num(f) or 0.0 for f in fields]
        elif kind == "IT":
            vals = [_num(f) for f in fields]
            if len(vals) >= 3 and None not in vals[:3]:
                current.it.append((vals[0], vals[1], vals[2]))
    return glasses


def slots_from_cd(formula, cd):
    """The eight coefficient slots K0..K7 of the program from an .agf CD line."""
    c = list(cd) + [0.0] * (10 - len(cd))
    k = [0.0] * 8
    if formula in (1, 2, 5):
        k[0], k[4], k[1], k[5], k[2], k[6] = c[0], c[1], c[2], c[3], c[4], c[5]
    elif formula == 6:
        k[0], k[4], k[1], k[5], k[2], k[6], k[3], k[7] = c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]
    elif formula == 3:
        k[0], k[1], k[2], k[4], k[5], k[6] = c[0], c[1], c[2], c[3], c[4], c[5]
    return k


def cpp_double(v):
    """A double literal that reads back to exactly v."""
    if v == 0:
        return "0.0"
    r = repr(float(v))
    return r if ("e" in r or "." in r) else r + ".0"
