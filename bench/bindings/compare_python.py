#!/usr/bin/env python3
"""One lighting frame and one store call through the Python package beside
the same calls from C++ (bindings_calls_bench), and their ratio.

    VELMOR_LIBRARY=build/libvelmorSdk.so PYTHONPATH=bindings/python \\
        python3 bench/bindings/compare_python.py build/bench/bindings/bindings_calls_bench
"""

import json
import subprocess
import sys
import tempfile
import timeit
from pathlib import Path

import velmor


def per_call_ns(function, minimum_seconds=1.0):
    """Nanoseconds per call, the best of five rounds of at least a fifth of
    minimum_seconds each."""
    timer = timeit.Timer(function)
    number, _ = timer.autorange()
    number = max(number, int(number * minimum_seconds / 5 / 0.2))
    return min(timer.repeat(5, number)) / number * 1e9


def python_side():
    velmor.silence_diagnostics()
    engine = velmor.LightingEngine(velmor.Effect.ROW_RIPPLE, colour=velmor.Colour(255, 0, 0),
                                   background=velmor.Colour(0, 0, 40), model="VMTN104")
    frames = [0]

    def frame():
        if frames[0] % 16 == 0:
            engine.press(3, 8)
        frames[0] += 1
        engine.frame()

    folder = Path(tempfile.mkdtemp())
    profiles = velmor.ProfileFile(folder / "profiles.xml").create()
    profiles.add_profile("1", "Gaming")
    profiles.add_light("1", velmor.LightSettings(velmor.Effect.ROW_RIPPLE, colour=velmor.Colour(0, 170, 255),
                                                 multicolour=True))
    result = {"lightingFrame": per_call_ns(frame),
              "storeLightRead": per_call_ns(lambda: profiles.light("1", velmor.Effect.ROW_RIPPLE))}
    (folder / "profiles.xml").unlink()
    folder.rmdir()
    return result


def cpp_side(benchmark):
    # The results go to a file of their own: the library writes its
    # diagnostic lines to standard output.
    with tempfile.TemporaryDirectory() as folder:
        results = Path(folder) / "results.json"
        subprocess.run([benchmark, f"--benchmark_out={results}", "--benchmark_out_format=json",
                        "--benchmark_min_time=1", "--benchmark_repetitions=5",
                        "--benchmark_report_aggregates_only=true"], capture_output=True, check=True)
        rows = json.loads(results.read_text())["benchmarks"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6}
    return {row["run_name"]: row["real_time"] * scale[row["time_unit"]]
            for row in rows if row.get("aggregate_name") == "median"}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cpp = cpp_side(sys.argv[1])
    python = python_side()
    print(f"{'call':16} {'C++ ns':>12} {'Python ns':>12} {'Python / C++':>13}")
    for name in ("lightingFrame", "storeLightRead"):
        print(f"{name:16} {cpp[name]:12.0f} {python[name]:12.0f} {python[name] / cpp[name]:13.1f}")


if __name__ == "__main__":
    main()
