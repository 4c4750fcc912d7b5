"""Fixtures for the tests of the installed package: the C library it ships, loaded as a host loads it."""

import ctypes
import os
from pathlib import Path

import numpy as np
import pytest

import r1234ze

REPOSITORY = Path(__file__).resolve().parents[2]
# Charts render to files, without a display.
os.environ.setdefault("MPLBACKEND", "Agg")


class CLibrary:
    """The package's shared library through ctypes: the scalar C calls, element by element."""

    def __init__(self, path: Path):
        self.lib = ctypes.CDLL(str(path))
        self.lib.r1234ze_flash.restype = ctypes.c_int
        self.lib.r1234ze_flash.argtypes = [ctypes.c_int, ctypes.c_double, ctypes.c_int, ctypes.c_double,
                                           ctypes.c_int, ctypes.c_void_p]
        self.lib.r1234ze_props_checked.restype = ctypes.c_int
        self.lib.r1234ze_props_checked.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_double,
                                                   ctypes.c_char_p, ctypes.c_double, ctypes.c_int,
                                                   ctypes.POINTER(ctypes.c_double)]
        self.lib.r1234ze_property_by_name.restype = ctypes.c_int
        self.lib.r1234ze_property_by_name.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]

    def number(self, name: str) -> int:
        number = ctypes.c_int()
        assert self.lib.r1234ze_property_by_name(name.encode(), ctypes.byref(number)) == 0
        return number.value

    def flash(self, name1: str, values1, name2: str, values2, interpolation: int = 0):
        """Records and codes of r1234ze_flash called once per element of the broadcast inputs."""
        a, b = np.broadcast_arrays(np.asarray(values1, float), np.asarray(values2, float))
        records = np.zeros(a.shape, dtype=r1234ze.STATE_DTYPE)
        codes = np.zeros(a.shape, dtype=np.int32)
        flat = records.reshape(-1)
        for i, (va, vb) in enumerate(zip(a.reshape(-1), b.reshape(-1))):
            codes.reshape(-1)[i] = self.lib.r1234ze_flash(self.number(name1), float(va), self.number(name2), float(vb),
                                                          interpolation, flat[i:].ctypes.data)
        return records, codes

    def props(self, output: str, name1: str, value1: float, name2: str, value2: float, interpolation: int = 0):
        value = ctypes.c_double()
        code = self.lib.r1234ze_props_checked(output.encode(), name1.encode(), value1, name2.encode(), value2,
                                              interpolation, ctypes.byref(value))
        return value.value, code


@pytest.fixture(scope="session")
def clib() -> CLibrary:
    return CLibrary(r1234ze.library_path())


def same_records(a: np.ndarray, b: np.ndarray) -> bool:
    """Every member equal, NaN where the other is NaN (records compared member by member: the
    padding after the phase holds nothing)."""
    if a.shape != b.shape:
        return False
    if a.dtype.names:
        return all(same_records(a[name], b[name]) for name in a.dtype.names)
    return np.array_equal(a, b, equal_nan=a.dtype.kind == "f")
