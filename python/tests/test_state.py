"""r1234ze.state(): the vectorised call against the library's scalar C call, broadcasting, round
trips through every input, and its errors."""

import numpy as np
import pytest
from conftest import same_records

import r1234ze

# Pressures and temperatures across the table and beyond it: compressed liquid, superheated
# vapour, below the lowest valid temperature, outside the pressure range, NaN and infinity.
PRESSURES = np.array([1e4, 50e3, 101325.0, 500e3, 1e6, 2.5e6, 3.3e6, 4e6, np.nan])
TEMPERATURES = np.array([150.0, 200.0, 250.0, 300.0, 333.15, 380.0, 450.0, np.inf])


@pytest.fixture(scope="module")
def grid() -> r1234ze.State:
    return r1234ze.state(p=PRESSURES[:, None], T=TEMPERATURES[None, :])


def test_grid_has_states_and_failures(grid):
    assert grid.shape == (PRESSURES.size, TEMPERATURES.size)
    assert 10 < np.count_nonzero(grid.ok) < grid.status.size


@pytest.mark.parametrize("interpolation", ["cubic", "bilinear"])
@pytest.mark.parametrize("pair", [("p", "T"), ("p", "h"), ("T", "s"), ("h", "s"), ("p", "x"), ("T", "x"), ("v", "u")])
def test_arrays_equal_the_scalar_c_call(clib, grid, pair, interpolation):
    ok = grid[grid.ok]
    values = [getattr(ok, name) for name in pair]
    # Some failing elements too: every error path goes through the same loop.
    values = [np.append(value, [np.nan, 1e9, -1e9]) for value in values]
    states = r1234ze.state(**dict(zip(pair, values)), interpolation=interpolation)
    records, codes = clib.flash(*pair[:1], values[0], pair[1], values[1],
                                interpolation=r1234ze._core.INTERPOLATIONS[interpolation])
    assert same_records(states.records, records)
    assert np.array_equal(states.status, codes)
    assert np.count_nonzero(codes) >= 3


def test_scalars_give_scalars(clib):
    single = r1234ze.state(p=1e6, T=333.15)
    records, codes = clib.flash("p", 1e6, "T", 333.15)
    assert isinstance(single.h, np.float64) and single.shape == ()
    assert single.h == records["h"] and single.status == codes == 0
    assert single.phase == r1234ze.Phase.VAPOUR and single.ok
    assert 260e3 < single.h < 300e3


# A subcooled liquid, a two-phase state and a superheated vapour, each solved back from every pair
# of its inputs: the keyword names go to the properties they name.
STATES = r1234ze.state(p=[1.5e6, 400e3, 800e3], h=[r1234ze.state(p=1.5e6, T=300.0).h, r1234ze.state(p=400e3, x=0.4).h,
                                                  r1234ze.state(p=800e3, T=340.0).h])
PAIRS = [(a, b) for i, a in enumerate(r1234ze.INPUTS) for b in r1234ze.INPUTS[i + 1:]]


# Pairs that fix no state anywhere.
NEVER_FIXED = {("p", "Ts"), ("v", "rho")}


@pytest.mark.parametrize("pair", PAIRS, ids="-".join)
def test_round_trip_through_every_pair(pair):
    assert STATES.ok.all()
    again = r1234ze.state(**{name: getattr(STATES, name) for name in pair})
    solved = again.ok
    # A pair that cannot fix a state says so (for example (p, T) in the dome, or (T, h) in the
    # liquid, where h hardly depends on p); it never gives another state.
    refused = again.status[~solved]
    assert np.isin(refused, [r1234ze.Error.NOT_FIXED, r1234ze.Error.SEVERAL_STATES]).all(), again.status
    assert solved.any() != (pair in NEVER_FIXED)
    # The solver reproduces its inputs to 1e-9; the rest of the state is as well fixed as the
    # condition number says.
    rtol = 1e-8 * np.maximum(STATES.condition[solved], 1.0)
    for name in ("p", "T", "h", "s", "v", "x"):
        got, want = getattr(again, name)[solved], getattr(STATES, name)[solved]
        assert (np.abs(got - want) <= rtol * np.maximum(np.abs(want), 1.0)).all(), (name, got, want)


def test_normal_boiling_point():
    # The reference equation of state gives 254.1775 K at 101325 Pa.
    assert r1234ze.state(p=101325.0, x=0.5).T == pytest.approx(254.1775, abs=1e-3)


class TestBroadcasting:
    p = np.array([200e3, 600e3, 1.2e6])
    h = np.array([150e3, 300e3, 420e3, 460e3])

    def test_outer_product_equals_element_by_element(self):
        table = r1234ze.state(p=self.p[:, None], h=self.h)
        assert table.shape == (3, 4)
        for i, j in np.ndindex(3, 4):
            assert same_records(table.records[i, j], r1234ze.state(p=self.p[i], h=self.h[j]).records)

    def test_scalar_with_array_and_lists(self):
        row = r1234ze.state(p=600e3, h=list(self.h))
        assert same_records(row.records, r1234ze.state(p=np.full(4, 600e3), h=self.h).records)

    def test_strided_and_reversed_inputs(self):
        wide = np.repeat(self.h, 3)[::3]
        assert same_records(r1234ze.state(p=700e3, h=wide[::-1]).records,
                            r1234ze.state(p=700e3, h=self.h[::-1].copy()).records)

    def test_integer_inputs_and_empty_arrays(self):
        assert r1234ze.state(p=1000000, T=333).h == r1234ze.state(p=1e6, T=333.0).h
        empty = r1234ze.state(p=np.empty((0, 3)), T=300.0)
        assert empty.shape == (0, 3) and empty.h.shape == (0, 3)

    def test_shapes_that_do_not_broadcast(self):
        with pytest.raises(ValueError, match=r"p of shape \(3,\) and h of shape \(4,\)"):
            r1234ze.state(p=self.p, h=self.h)


def test_threads_give_the_same_records():
    rng = np.random.default_rng(7)
    p = rng.uniform(10e3, 3.5e6, 20_000)
    h = rng.uniform(-100e3, 600e3, 20_000)
    one = r1234ze.state(p=p, h=h)
    assert 0 < np.count_nonzero(one.status)
    for threads in (2, 3, 8):
        many = r1234ze.state(p=p, h=h, threads=threads)
        assert same_records(many.records, one.records) and np.array_equal(many.status, one.status)


def test_reused_record_buffers_hold_only_their_own_call():
    # Large calls write into buffers the package keeps for reuse: a buffer still viewed is not
    # handed out again, and one reused after other states holds the new call's records alone.
    rng = np.random.default_rng(11)
    p = rng.uniform(10e3, 3.5e6, 20_000)
    h = rng.uniform(-100e3, 600e3, 20_000)
    assert p.size * r1234ze._core.STATE_SIZE >= r1234ze._core.POOLED_FROM
    kept = r1234ze.state(p=p, h=h)
    T, expected = kept.T, kept.records.copy()
    del kept
    for _ in range(3):
        r1234ze.state(p=p[::-1], h=h[::-1])
    assert np.array_equal(T, expected["T"], equal_nan=True)
    pieces = np.concatenate([r1234ze.state(p=p[i:i + 1000], h=h[i:i + 1000]).records for i in range(0, p.size, 1000)])
    again = r1234ze.state(p=p, h=h)
    assert same_records(again.records, pieces) and same_records(again.records, expected)


class TestErrors:
    # (inputs, expected code) for one element each.
    CASES = [
        (dict(p=np.nan, T=300.0), r1234ze.Error.NOT_A_NUMBER),
        (dict(p=1e6, T=np.inf), r1234ze.Error.OUTSIDE_TABLE),
        (dict(p=5e6, T=400.0), r1234ze.Error.OUTSIDE_TABLE),
        (dict(p=1e6, h=-1e9), r1234ze.Error.OUTSIDE_TABLE),
        (dict(p=3e6, T=160.0), r1234ze.Error.BELOW_TLOW),
        (dict(p=1e6, Ts=300.0), r1234ze.Error.NOT_FIXED),
    ]

    @pytest.mark.parametrize("inputs, code", CASES)
    def test_nan_and_status_by_default(self, inputs, code):
        failed = r1234ze.state(**inputs)
        assert failed.status == code and not failed.ok
        assert failed.phase == r1234ze.Phase.NONE
        assert all(np.isnan(failed.records[name]) for name in ("p", "T", "h", "s", "rho", "cp", "condition"))
        assert np.isnan(failed.liquid.h) and np.isnan(failed.vapour.rho)

    @pytest.mark.parametrize("inputs, code", CASES)
    def test_raise_names_the_element_and_the_reason(self, inputs, code):
        with pytest.raises(r1234ze.StateError) as raised:
            r1234ze.state(**inputs, errors="raise")
        error = raised.value
        assert error.code == code and error.index == () and error.failed == 1
        assert r1234ze.message(code) in str(error) and code.name in str(error)
        assert list(error.inputs) == list(inputs)

    def test_raise_names_the_first_failure_of_an_array(self):
        T = np.full((2, 3), 300.0)
        T[1, 1] = T[1, 2] = 100.0
        with pytest.raises(r1234ze.StateError, match=r"element \(1, 1\) \(p=1000000 Pa, T=100 K\).*2 of 6") as raised:
            r1234ze.state(p=1e6, T=T, errors="raise")
        assert raised.value.index == (1, 1) and raised.value.inputs == {"p": 1e6, "T": 100.0}

    def test_raise_passes_when_every_element_succeeds(self):
        assert r1234ze.state(p=[1e6, 2e6], T=350.0, errors="raise").ok.all()

    @pytest.mark.parametrize("call, error, text", [
        (lambda: r1234ze.state(p=1e6), TypeError, "exactly two inputs"),
        (lambda: r1234ze.state(p=1e6, T=300.0, h=4e5), TypeError, r"got 3 \(p, T, h\)"),
        (lambda: r1234ze.state(p=1e6, cp=1000.0), TypeError, "cp"),
        (lambda: r1234ze.state(p=1e6, T=300.0, interpolation="linear"), ValueError, "'cubic', 'bilinear'"),
        (lambda: r1234ze.state(p=1e6, T=300.0, errors="ignore"), ValueError, "'nan', 'raise'"),
        (lambda: r1234ze.state(p=1e6, T=300.0, threads=0), ValueError, "positive"),
        (lambda: r1234ze.state(p="ten bar", T=300.0), TypeError, "p must be numbers"),
        (lambda: r1234ze.state(p=1e6, T=300.0 + 1j), TypeError, "T must be real"),
    ])
    def test_invalid_arguments(self, call, error, text):
        with pytest.raises(error, match=text):
            call()


def test_repr_speaks():
    assert "VAPOUR" in repr(r1234ze.state(p=1e6, T=333.15))
    assert "BELOW_TLOW" in repr(r1234ze.state(p=1e6, T=100.0))
    assert "failed=1" in repr(r1234ze.state(p=1e6, T=[100.0, 300.0]))
