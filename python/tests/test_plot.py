"""The charts render to files, draw what the library gives, and overlay a cycle."""

import numpy as np
import pytest

import r1234ze

plt = pytest.importorskip("matplotlib.pyplot")

# A simple cycle: evaporation at 270 K, compression to 1.2 MPa, condensation, expansion.
EVAPORATOR = r1234ze.state(T=270.0, x=1.0)
CONDENSER = r1234ze.state(p=1.2e6, x=0.0)
CYCLE = r1234ze.state(p=[EVAPORATOR.p, 1.2e6, 1.2e6, EVAPORATOR.p],
                      h=[EVAPORATOR.h, r1234ze.state(p=1.2e6, s=EVAPORATOR.s).h, CONDENSER.h, CONDENSER.h])


@pytest.mark.parametrize("chart, coordinates", [
    (r1234ze.plot.ph, lambda states: (states.h / 1e3, states.p / 1e3)),
    (r1234ze.plot.Ts, lambda states: (states.s / 1e3, states.T)),
])
def test_chart_renders_the_dome_and_the_cycle(chart, coordinates, tmp_path):
    assert CYCLE.ok.all()
    ax = chart(cycle=CYCLE)
    lines = ax.get_lines()
    assert len(lines) > 15
    # The dome is the library's saturated liquid, and the cycle its points, closed.
    dome = next(line for line in lines if line.get_label() == "saturation")
    liquid = r1234ze.state(p=np.geomspace(20e3, 3310e3, len(dome.get_xdata())), x=0.0)
    np.testing.assert_allclose(np.c_[dome.get_xdata(), dome.get_ydata()], np.c_[coordinates(liquid)])
    cycle = next(line for line in lines if line.get_label() == "cycle")
    x, y = coordinates(CYCLE)
    np.testing.assert_allclose(cycle.get_xdata(), np.append(x, x[0]))
    np.testing.assert_allclose(cycle.get_ydata(), np.append(y, y[0]))
    path = tmp_path / "chart.png"
    ax.figure.savefig(path, dpi=60)
    assert path.stat().st_size > 10_000
    plt.close(ax.figure)


def test_charts_draw_on_given_axes_with_chosen_lines(tmp_path):
    figure, (left, right) = plt.subplots(1, 2)
    assert r1234ze.plot.ph(left, isotherms=[250.0, 300.0], isentropes=[]) is left
    assert r1234ze.plot.Ts(right, isobars=[1e6], isenthalps=[]) is right
    # Dome (2 lines), 9 quality lines, and the chosen lines, without a cycle.
    assert len(left.get_lines()) == 2 + 9 + 2 and len(right.get_lines()) == 2 + 9 + 1
    figure.savefig(tmp_path / "both.png", dpi=50)
    plt.close(figure)
