#!/usr/bin/env python3
"""Generates src/color/ColorBlindTable.inc, the color-blindness table of the 216 websafe colors.

Each row holds nine colors as six upper-case hexadecimal digits separated by "|":
  0  the websafe color itself
  1  protanopia, 2 deuteranopia, 3 tritanopia (dichromat simulation, see below)
  4  protanomaly, 5 deuteranomaly, 6 tritanomaly: (c + d) div 2 per channel, d being the
     rounded dichromat color of 1, 2 or 3
  7  typical monochromacy: gray = round((R + G + B) / 3) in all three channels
  8  atypical monochromacy: (channel + 4 * gray) div 5 per channel
Rows run from white to black: the row of (51r, 51g, 51b), r, g, b in 0..5, is 215 - (36r + 6g + b).

The dichromat simulation is Meyer and Greenberg's method as published by the HCIRN color-blindness
pages (M. Wickline): linearise each channel with the power law (c/255)^2.35, convert to CIE XYZ,
take the chromaticity (u, v) = (X, Y) / (X + Y + Z), move it along the line from the deficiency's
confusion point through (u, v) onto the deficiency's color axis v = am*u + ayi, keep the luminance Y
and convert back to linear RGB. A color that then leaves the gamut is pulled towards linear gray 0.5
just far enough to fit, re-encoded with the inverse power law and rounded half up. Black maps to black.

Usage (Python 3, standard library only; deterministic, safe to re-run):
  python3 tools/gen_colorblind_table.py            write the table
  python3 tools/gen_colorblind_table.py --check    exit 1 if the checked-in table differs
  python3 tools/gen_colorblind_table.py --output PATH
The script verifies its output against reference rows and refuses to write when any differs.
"""

import argparse
import math
import pathlib
import sys

GAMMA = 2.35

RGB_TO_XYZ = (
    (0.430574, 0.341550, 0.178325),
    (0.222015, 0.706655, 0.071330),
    (0.020183, 0.129553, 0.939180),
)
XYZ_TO_RGB = (
    (3.063218, -1.393325, -0.475802),
    (-0.969243, 1.875966, 0.041555),
    (0.067871, -0.228834, 1.069251),
)

# Confusion point (cpu, cpv) and color axis v = am * u + ayi of each dichromacy, in (x, y) chromaticity.
DEFICIENCIES = {
    "protan": (0.735, 0.265, 1.273463, -0.073894),
    "deutan": (1.14, -0.14, 0.968437, 0.003331),
    "tritan": (0.171, -0.003, 0.062921, 0.292119),
}
DICHROMAT_COLUMNS = ("protan", "deutan", "tritan")

# Rows whose simulated values are fixed by the program's documentation; the generated table must
# reproduce them exactly. They are only compared against, never copied into the output.
REFERENCE_ROWS = """
FFFFFF|FFFAFA|FFE8EF|F4F0FF|FFFCFC|FFF3F7|F9F7FF|FFFFFF|FFFFFF
FF0000|968726|A98200|FE1C00|CA4313|D44100|FE0E00|555555|774444
00FF00|F6DC00|FFCD72|73EDFF|7BED00|7FE639|39F67F|555555|447744
0000FF|719CFF|008BDF|007F85|384EFF|0045EF|003FC2|555555|444477
FFFF00|FFE871|FFD592|FFE4F2|FFF338|FFEA49|FFF179|AAAAAA|BBBB88
00FFFF|E6E4EE|E6DCFF|6EEFFF|73F1F6|73EDFF|37F7FF|AAAAAA|88BBBB
FF00FF|96B1FF|5E98F1|F06A71|CA58FF|AE4CF8|F735B8|AAAAAA|BB88BB
FF9900|C8B317|DFAA00|FF949C|E3A60B|EFA100|FF964E|888888|9F8B6C
CC3366|707387|856F5F|CA3D3F|9E5376|A85162|CB3852|777777|886973
6666CC|326ED5|0076C9|4D7982|4C6AD0|336ECA|596FA7|888888|818195
00CC00|C5B000|DAA831|5ABFCD|62BE00|6DBA18|2DC566|444444|365F36
999999|9B9899|A6949A|9A97A3|9A9899|9F9699|99989E|999999|999999
666666|686666|6F6367|67656C|676666|6A6466|666569|666666|666666
000000|000000|000000|000000|000000|000000|000000|000000|000000
""".split()

REPO_ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUTPUT = REPO_ROOT / "src" / "color" / "ColorBlindTable.inc"


def mat_mul(m, v):
    return [m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3)]


def round_half_up(x):
    return int(math.floor(x + 0.5))


def dichromat_linear(rgb, deficiency):
    """Linear RGB (possibly out of 0..1) of the simulated color; rgb is a non-black 8-bit triple."""
    cpu, cpv, am, ayi = DEFICIENCIES[deficiency]
    lin = [(c / 255.0) ** GAMMA for c in rgb]
    x, y, z = mat_mul(RGB_TO_XYZ, lin)
    total = x + y + z
    u, v = x / total, y / total
    if u == cpu:
        raise ArithmeticError("color %r lies straight above the %s confusion point" % (rgb, deficiency))
    # Confusion line through the confusion point and the color: v = slope * u + intercept.
    slope = (v - cpv) / (u - cpu)
    intercept = cpv - cpu * slope
    if slope == am:
        raise ArithmeticError("confusion line of %r is parallel to the %s axis" % (rgb, deficiency))
    nu = (ayi - intercept) / (slope - am)
    nv = am * nu + ayi
    return mat_mul(XYZ_TO_RGB, [nu * y / nv, y, (1.0 - nu - nv) * y / nv])


def fit_to_gamut(lin):
    """Scales an out-of-gamut linear color towards linear gray 0.5 until every channel is in 0..1."""
    deviation = max(abs(s - 0.5) for s in lin)
    if deviation <= 0.5:
        return lin
    a = 0.5 / deviation
    return [0.5 + a * (s - 0.5) for s in lin]


def encode(linear_channel):
    s = min(1.0, max(0.0, linear_channel))  # only guards rounding noise at the gamut edges
    return round_half_up(255.0 * s ** (1.0 / GAMMA))


def dichromat(rgb, deficiency):
    if rgb == (0, 0, 0):
        return (0, 0, 0)
    return tuple(encode(s) for s in fit_to_gamut(dichromat_linear(rgb, deficiency)))


def anomalous(rgb, dichromat_rgb):
    return tuple((c + d) // 2 for c, d in zip(rgb, dichromat_rgb))


def gray_of(rgb):
    # R + G + B is whole, so a third of it is never exactly halfway between two integers.
    return round_half_up(sum(rgb) / 3.0)


def monochrome_typical(rgb):
    g = gray_of(rgb)
    return (g, g, g)


def monochrome_atypical(rgb):
    g = gray_of(rgb)
    return tuple((c + 4 * g) // 5 for c in rgb)


def hex6(rgb):
    return "%02X%02X%02X" % rgb


def row_colors(rgb):
    d = [dichromat(rgb, name) for name in DICHROMAT_COLUMNS]
    return [rgb] + d + [anomalous(rgb, x) for x in d] + [monochrome_typical(rgb), monochrome_atypical(rgb)]


def build_rows():
    rows = [None] * 216
    for r in range(6):
        for g in range(6):
            for b in range(6):
                rgb = (51 * r, 51 * g, 51 * b)
                rows[215 - (36 * r + 6 * g + b)] = "|".join(hex6(c) for c in row_colors(rgb))
    return rows


def check_reference(rows):
    by_color = {row[:6]: row for row in rows}
    failures = []
    for expected in REFERENCE_ROWS:
        got = by_color.get(expected[:6])
        if got != expected:
            failures.append("  expected %s\n  got      %s" % (expected, got))
    if failures:
        sys.exit("gen_colorblind_table: the simulation does not reproduce the reference rows:\n" + "\n".join(failures))


def render(rows):
    out = [
        "// Generated by tools/gen_colorblind_table.py - do not edit by hand.",
        "// Re-run with: python3 tools/gen_colorblind_table.py (from the repository root).",
        "//",
        "// One line per websafe color (channels multiples of 51), from white to black: the color",
        "// (51r, 51g, 51b) is line 215 - (36r + 6g + b). Columns: the color, protanopia, deuteranopia,",
        "// tritanopia, protanomaly, deuteranomaly, tritanomaly, typical and atypical monochromacy.",
        "// Dichromats: Meyer-Greenberg simulation (HCIRN), gamma 2.35, out-of-gamut colors pulled",
        "// towards linear gray; anomalous = (color + dichromat) div 2; see the script for details.",
        "",
    ]
    out += ['"%s",' % row for row in rows]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true", help="compare with the existing file, write nothing")
    args = parser.parse_args()

    rows = build_rows()
    check_reference(rows)
    text = render(rows)
    if args.check:
        current = args.output.read_text(encoding="ascii") if args.output.exists() else None
        if current != text:
            sys.exit("gen_colorblind_table: %s is out of date; re-run the script" % args.output)
        return
    args.output.write_text(text, encoding="ascii")


if __name__ == "__main__":
    main()
