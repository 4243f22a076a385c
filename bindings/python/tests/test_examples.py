"""The README's road as a Python program, run as a user would run it."""

import os
import subprocess
import sys
from pathlib import Path

PACKAGE = Path(__file__).resolve().parents[1]
ROAD = PACKAGE / "examples" / "road.py"


def test_the_road_runs_end_to_end():
    # As from a checkout: the package beside the example, not installed.
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(filter(None, [str(PACKAGE), os.environ.get("PYTHONPATH")])))
    result = subprocess.run([sys.executable, str(ROAD), "--simulate"], capture_output=True, text=True, timeout=120,
                            env=env)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    for expected in ("VMAR87 7E57:1087, firmware 2025/9/3 10:20:30", "onboard block: 04 10 00 23 04 00 00 00",
                     "bound macro 0 has 2 events", "firmware upgraded"):
        assert any(expected in line for line in lines), (expected, result.stdout)
