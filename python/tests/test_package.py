"""The installed package: its version, its two build definitions, the library it ships, and the
README's Python examples."""

import ctypes
import importlib.metadata
import re

import pytest
from conftest import REPOSITORY

import r1234ze


def test_version_is_the_c_projects():
    project = re.search(r"project\(r1234ze\s+VERSION\s+([0-9.]+)", (REPOSITORY / "CMakeLists.txt").read_text())
    assert r1234ze.__version__ == project.group(1) == importlib.metadata.version("r1234ze")


def test_root_and_python_folder_build_the_same_package():
    tomllib = pytest.importorskip("tomllib")
    root, folder = (tomllib.loads((path / "pyproject.toml").read_text()) for path in (REPOSITORY, REPOSITORY / "python"))
    assert root["project"] == folder["project"] and root["build-system"] == folder["build-system"]
    assert root["tool"]["scikit-build"]["cmake"]["source-dir"] == "python"


def test_shipped_library_serves_ctypes_hosts_from_anywhere():
    lib = ctypes.CDLL(str(r1234ze.library_path()))
    lib.InitialDll.restype = ctypes.c_void_p
    lib.T_px.restype = ctypes.c_double
    lib.InitialDll()
    p, x = ctypes.c_double(101325.0), ctypes.c_double(0.5)
    assert lib.T_px(ctypes.byref(p), ctypes.byref(x)) == pytest.approx(254.1775, abs=1e-3)


def readme_python_examples() -> list[str]:
    """The ```python blocks of the README's section on the Python package."""
    text = (REPOSITORY / "README.md").read_text()
    section = re.search(r"^## Python package\n(.*?)(?=^## )", text, re.S | re.M)
    assert section, "README has a section '## Python package'"
    return re.findall(r"```python\n(.*?)```", section.group(1), re.S)


@pytest.mark.parametrize("example", readme_python_examples())
def test_readme_example_runs(example, tmp_path, monkeypatch):
    pytest.importorskip("matplotlib")
    monkeypatch.chdir(tmp_path)
    exec(compile(example, "README.md", "exec"), {})
