"""The sdist and the wheel, built offline as Debian's python3-build builds
them, carry the README, the licence and the package's data files, under the
library's version."""

import os
import shutil
import subprocess
import sys
import tarfile
import zipfile
from pathlib import Path

import velmor
from velmor._loader import _library_path

PACKAGE = Path(__file__).resolve().parents[1]


def test_the_sdist_and_the_wheel_carry_readme_licence_and_data(tmp_path):
    source = tmp_path / "source"
    shutil.copytree(PACKAGE, source, ignore=shutil.ignore_patterns("__pycache__", "*.egg-info", "build"))
    result = subprocess.run([sys.executable, "-m", "build", "--no-isolation", "--sdist", "--wheel", "--outdir",
                             str(tmp_path / "dist"), str(source)], capture_output=True, text=True,
                            env=dict(os.environ, VELMOR_LIBRARY=str(_library_path())))
    assert "No module named build" not in result.stderr, "python3-build is needed (scripts/setup)"
    assert result.returncode == 0, result.stdout + result.stderr
    version = velmor.package_version()
    assert version and not version.startswith("V_")
    (sdist,) = (tmp_path / "dist").glob(f"velmor-{version}.tar.gz")
    (wheel,) = (tmp_path / "dist").glob(f"velmor-{version}-*.whl")
    with tarfile.open(sdist) as archive:
        names = {name.split("/", 1)[1] for name in archive.getnames() if "/" in name}
    assert {"README.md", "LICENSE", "velmor/ranges.json", "velmor/py.typed", "examples/road.py"} <= names
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        metadata = archive.read(next(n for n in names if n.endswith("dist-info/METADATA"))).decode()
    assert {"velmor/ranges.json", "velmor/py.typed"} <= names
    assert any(n.endswith("dist-info/LICENSE") for n in names)
    assert "# velmor for Python" in metadata and f"\nVersion: {version}\n" in metadata
