"""The package and its examples pass mypy's strict checks, as an
application type-checking its use of velmor would run them."""

import subprocess
import sys
from pathlib import Path

import pytest

PACKAGE = Path(__file__).resolve().parents[1]


# The package's Windows code is checked as on Windows.
@pytest.mark.parametrize("platform", ["linux", "win32"])
def test_mypy_strict_passes_on_the_package_and_the_examples(platform):
    result = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--cache-dir=/dev/null",
                             "--platform", platform, "velmor", "examples"], cwd=PACKAGE, capture_output=True,
                            text=True)
    assert "No module named mypy" not in result.stderr, "mypy is needed: Debian's python3-mypy (scripts/setup)"
    assert result.returncode == 0, result.stdout + result.stderr
