"""The package installs with pip from the tree, without any download, and
works from where it was installed."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from velmor import package_version
from velmor._loader import _library_path

PACKAGE = Path(__file__).resolve().parents[1]


@pytest.mark.skipif(subprocess.run([sys.executable, "-m", "pip", "--version"], capture_output=True).returncode,
                    reason="pip is not installed")
def test_pip_installs_the_package_from_the_tree(tmp_path):
    # pip builds in the source folder; a copy keeps the tree clean.
    source = tmp_path / "source"
    shutil.copytree(PACKAGE, source, ignore=shutil.ignore_patterns("tests", "__pycache__", "*.egg-info", "build"))
    target = tmp_path / "installed"
    # Its version is the library's, which the build loads.
    subprocess.run([sys.executable, "-m", "pip", "install", "--quiet", "--no-build-isolation", "--no-index",
                    "--no-deps", "--target", str(target), str(source)], check=True, capture_output=True,
                   env=dict(os.environ, VELMOR_LIBRARY=str(_library_path())))
    assert (target / "velmor" / "py.typed").is_file()
    assert (target / f"velmor-{package_version()}.dist-info").is_dir()
    # The installed copy is not beside the build tree: it is told where the library is.
    env = dict(os.environ, PYTHONPATH=str(target), VELMOR_LIBRARY=str(_library_path()))
    out = subprocess.run([sys.executable, "-c", "import velmor; print(velmor.__file__, velmor.version())"],
                         env=env, capture_output=True, text=True, check=True, cwd=tmp_path).stdout.split()
    assert out[0].startswith(str(target)) and out[1].startswith("V_1.0.9")
