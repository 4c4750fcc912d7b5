"""r1234ze.props(), the string form: against the library's own string call, against state(), and
its errors."""

import numpy as np
import pytest

import r1234ze

P = np.array([80e3, 400e3, 1e6, 2.5e6])
T = np.array([230.0, 290.0, 340.0, 400.0])


@pytest.mark.parametrize("output, name1, name2", [
    ("H", "P", "T"), ("S", "p", "t"), ("D", "T", "P"), ("rho", "P", "T"), ("CP", "P", "T"),
    ("MU", "P", "T"), ("L", "P", "T"), ("Q", "P", "T"), ("TSAT", "P", "T"), ("H_VAPOR", "P", "T"),
    ("SIGMA", "P", "T"), ("PHASE", "P", "T"),
])
@pytest.mark.parametrize("interpolation", ["cubic", "bilinear"])
def test_equals_the_c_string_call(clib, output, name1, name2, interpolation):
    inputs = {"P": P, "T": T}
    values = [inputs[name.upper()] for name in (name1, name2)]
    got = r1234ze.props(output, name1, values[0], name2, values[1], interpolation=interpolation)
    method = r1234ze._core.INTERPOLATIONS[interpolation]
    want = [clib.props(output, name1, a, name2, b, method)[0] for a, b in zip(*values)]
    np.testing.assert_array_equal(got, want)


def test_agrees_with_state_and_broadcasts():
    states = r1234ze.state(p=P[:, None], T=T)
    assert np.array_equal(r1234ze.props("H", "P", P[:, None], "T", T), states.h, equal_nan=True)
    assert np.array_equal(r1234ze.props("H_LIQUID", "P", P[:, None], "T", T), states.liquid.h, equal_nan=True)
    scalar = r1234ze.props("H", "P", 1e6, "T", 333.15)
    assert isinstance(scalar, float) and scalar == r1234ze.state(p=1e6, T=333.15).h


def test_failures_are_nan_or_raise():
    values = r1234ze.props("H", "P", [1e6, 1e6], "T", [300.0, 100.0])
    assert np.isfinite(values[0]) and np.isnan(values[1])
    with pytest.raises(r1234ze.StateError, match=r"element \(1,\) \(P=1000000 Pa, T=100 K\).*BELOW_TLOW") as raised:
        r1234ze.props("H", "P", [1e6, 1e6], "T", [300.0, 100.0], errors="raise")
    assert raised.value.code == r1234ze.Error.BELOW_TLOW


@pytest.mark.parametrize("arguments, error, text", [
    (("HX", "P", 1e6, "T", 300.0), ValueError, 'no property named "HX"'),
    (("H", "P", 1e6, "CP", 1000.0), ValueError, "'CP' is not an input; inputs are P T H S V D U Q TS DTSH"),
    (("H", "P", 1e6, 7, 300.0), TypeError, "name2 must be a property name"),
    (("H", "P", [1e6, 2e6], "T", [300.0, 310.0, 320.0]), ValueError, "do not broadcast"),
])
def test_invalid_arguments(arguments, error, text):
    with pytest.raises(error, match=text):
        r1234ze.props(*arguments)
