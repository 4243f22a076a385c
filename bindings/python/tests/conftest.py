"""Every test runs against the simulated keyboards, loaded before the
library (VELMOR_LIBRARY and VELMOR_SIMULATOR name the build's files)."""

from pathlib import Path

import pytest

import velmor

velmor.use_simulator()

SOURCE_ROOT = Path(__file__).resolve().parents[3]
HEADER = SOURCE_ROOT / "include" / "velmorSdk.h"


@pytest.fixture(autouse=True)
def quiet_library():
    """The library's diagnostic lines would mix with pytest's report."""
    velmor.silence_diagnostics()
    yield
