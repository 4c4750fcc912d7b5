"""Draws the README's picture: the p-h chart of R1234ze(E) with a simple refrigeration cycle.

    pip install "./python[plot]" && python tools/charts/readme_chart.py [output.png]

The cycle: evaporation at 273.15 K with 5 K of superheat, isentropic compression to the
condensing pressure at 313.15 K, condensation with 3 K of subcooling, isenthalpic expansion.
"""

import io
import sys
from pathlib import Path

import matplotlib
from PIL import Image

matplotlib.use("Agg")

import r1234ze  # noqa: E402  (after the backend is chosen)


def refrigeration_cycle() -> r1234ze.State:
    low = r1234ze.state(T=273.15, x=1.0).p
    high = r1234ze.state(T=313.15, x=0.0).p
    suction = r1234ze.state(p=low, dTsh=5.0)
    discharge = r1234ze.state(p=high, s=suction.s)
    liquid = r1234ze.state(p=high, dTsh=-3.0)
    return r1234ze.state(p=[low, high, high, low], h=[suction.h, discharge.h, liquid.h, liquid.h], errors="raise")


def main() -> None:
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("ph_chart.png")
    ax = r1234ze.plot.ph(cycle=refrigeration_cycle())
    ax.figure.set_size_inches(8, 5.5)
    ax.figure.tight_layout()
    # A palette of 48 colours keeps the committed picture near 30 kB.
    rendered = io.BytesIO()
    ax.figure.savefig(rendered, dpi=80)
    Image.open(rendered).convert("RGB").quantize(colors=48, method=Image.Quantize.MEDIANCUT).save(output, optimize=True)
    print(output)


if __name__ == "__main__":
    main()
