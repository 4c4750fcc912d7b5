"""p-h chart of the temperature error of the bilinear and of the cubic evaluation at the
reference states, as an SVG (no plotting package needed).

    R1234ZE_STATE_ERRORS=errors.csv build/default/tests/table_accuracy_test
    python3 tools/accuracy/accuracy_chart.py errors.csv docs/accuracy-ph.svg

Each state is a dot at its (h, p), pressure on a logarithmic axis, coloured by |dT| on a
logarithmic scale from 0.001 mK to 1 K.
"""

import csv
import math
import sys

PANEL_W, PANEL_H = 420, 300
LEFT, TOP, GAP, BOTTOM = 60, 40, 70, 50
P_RANGE = (2.0e4, 3.31e6)  # Pa, the table's rows
DECADES = (-3, 3)  # log10 of |dT| in mK at the two ends of the colour scale
# A perceptually ordered ramp, dark (small error) to bright (large).
RAMP = ((13, 8, 135), (84, 2, 163), (139, 10, 165), (185, 50, 137), (219, 92, 104),
        (244, 136, 73), (254, 188, 43), (240, 249, 33))
CLASSES = 24


def colour(fraction: float) -> str:
    fraction = min(max(fraction, 0.0), 1.0) * (len(RAMP) - 1)
    i = min(int(fraction), len(RAMP) - 2)
    t = fraction - i
    r, g, b = (round(a + t * (b - a)) for a, b in zip(RAMP[i], RAMP[i + 1]))
    return f"#{r:02x}{g:02x}{b:02x}"


def error_class(error_mK: float) -> int:
    level = math.log10(max(error_mK, 1e-12))
    fraction = (level - DECADES[0]) / (DECADES[1] - DECADES[0])
    return min(max(int(fraction * CLASSES), 0), CLASSES - 1)


def panel(rows, key: str, x0: float, title: str, h_range) -> list[str]:
    def px(h):
        return x0 + (h - h_range[0]) / (h_range[1] - h_range[0]) * PANEL_W

    def py(p):
        span = math.log(P_RANGE[1] / P_RANGE[0])
        return TOP + PANEL_H - math.log(p / P_RANGE[0]) / span * PANEL_H

    paths = [[] for _ in range(CLASSES)]
    for row in rows:
        paths[error_class(float(row[key]))].append(
            f"M{px(float(row['h'])):.1f} {py(float(row['p'])):.1f}h2.4v2.4h-2.4z")
    out = [f'<rect x="{x0}" y="{TOP}" width="{PANEL_W}" height="{PANEL_H}" fill="#f4f4f4" stroke="#888"/>',
           f'<text x="{x0 + PANEL_W / 2}" y="{TOP - 12}" text-anchor="middle">{title}</text>']
    for k, path in enumerate(paths):
        if path:
            out.append(f'<path fill="{colour((k + 0.5) / CLASSES)}" d="{"".join(path)}"/>')
    for p in (2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6):
        y = py(p)
        out.append(f'<line x1="{x0 - 4}" y1="{y:.1f}" x2="{x0}" y2="{y:.1f}" stroke="#444"/>')
        out.append(f'<text x="{x0 - 6}" y="{y + 4:.1f}" text-anchor="end" font-size="11">{p / 1e6:g}</text>')
    for h in range(int(h_range[0] // 1e5) * 100, int(h_range[1] // 1e5) * 100 + 101, 100):
        if h_range[0] <= h * 1e3 <= h_range[1]:
            x = px(h * 1e3)
            out.append(f'<line x1="{x:.1f}" y1="{TOP + PANEL_H}" x2="{x:.1f}" y2="{TOP + PANEL_H + 4}" stroke="#444"/>')
            out.append(f'<text x="{x:.1f}" y="{TOP + PANEL_H + 17}" text-anchor="middle" font-size="11">{h}</text>')
    out.append(f'<text x="{x0 + PANEL_W / 2}" y="{TOP + PANEL_H + 34}" text-anchor="middle" font-size="12">h (kJ/kg)</text>')
    return out


def legend(x0: float) -> list[str]:
    out = ['<text x="{}" y="{}" font-size="12">|dT|</text>'.format(x0, TOP - 12)]
    height = PANEL_H / CLASSES
    for k in range(CLASSES):
        y = TOP + PANEL_H - (k + 1) * height
        out.append(f'<rect x="{x0}" y="{y:.1f}" width="14" height="{height + 0.5:.1f}" fill="{colour((k + 0.5) / CLASSES)}"/>')
    labels = {-3: "1 µK", -2: "10 µK", -1: "0.1 mK", 0: "1 mK", 1: "10 mK", 2: "0.1 K", 3: "1 K"}
    for decade, text in labels.items():
        y = TOP + PANEL_H - (decade - DECADES[0]) / (DECADES[1] - DECADES[0]) * PANEL_H
        out.append(f'<text x="{x0 + 18}" y="{y + 4:.1f}" font-size="11">{text}</text>')
    return out


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        sys.exit(__doc__)
    rows = list(csv.DictReader(open(argv[1])))
    hs = [float(row["h"]) for row in rows]
    h_range = (min(hs) - 5e3, max(hs) + 5e3)
    width = LEFT + 2 * PANEL_W + GAP + 90
    height = TOP + PANEL_H + BOTTOM
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="sans-serif" font-size="13">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="14" y="{TOP + PANEL_H / 2}" transform="rotate(-90 14 {TOP + PANEL_H / 2})" '
             f'text-anchor="middle" font-size="12">p (MPa)</text>']
    parts += panel(rows, "bilinear", LEFT, "bilinear (legacy exports)", h_range)
    parts += panel(rows, "cubic", LEFT + PANEL_W + GAP, "cubic", h_range)
    parts += legend(LEFT + 2 * PANEL_W + GAP + 20)
    parts.append("</svg>")
    with open(argv[2], "w") as out:
        out.write("\n".join(parts) + "\n")
    print(f"wrote {argv[2]} ({len(rows)} states)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
