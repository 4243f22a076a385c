#!/usr/bin/env python3
"""A lighting frame and a store call through the Python package and the Node
module beside the same calls from C (bindings_calls_bench), in one run, and
their ratios. A frame from C is one call of velmor_KeyboardFrame; its 133
calls of before (the frame export, then CVelmorHid_lightColorMix per cell)
are shown too.

    VELMOR_LIBRARY=build/libvelmorSdk.so VELMOR_SIMULATOR=build/simulator/libsimhid.so \\
    PYTHONPATH=bindings/python NODE_PATH=build/bindings/node/node_modules \\
        python3 bench/bindings/compare_bindings.py build/bench/bindings/bindings_calls_bench

The Node side needs node and koffi (NODE_PATH; the tests' npm ci puts koffi
there); without node it is left out.
"""

import json
import shutil
import subprocess
import sys
import tempfile
import timeit
from pathlib import Path

import velmor

FRAMES_PER_PRESS = 16
NODE_SIDE = Path(__file__).resolve().parent / "node_side.js"


def per_call_ns(function, minimum_seconds=1.0):
    """Nanoseconds per call, the best of five rounds of at least a fifth of
    minimum_seconds each."""
    timer = timeit.Timer(function)
    number, _ = timer.autorange()
    number = max(number, int(number * minimum_seconds / 5 / 0.2))
    return min(timer.repeat(5, number)) / number * 1e9


def pressed_every_16(engine, frame):
    frames = [0]

    def run():
        if frames[0] % FRAMES_PER_PRESS == 0:
            engine.press(3, 8)
        frames[0] += 1
        frame()

    return run


def python_side():
    velmor.silence_diagnostics()
    engine = velmor.LightingEngine(velmor.Effect.ROW_RIPPLE, colour=velmor.Colour(255, 0, 0),
                                   background=velmor.Colour(0, 0, 40), model="VMTN104")
    result = {"lightingFrameBytes": per_call_ns(pressed_every_16(engine, engine.frame_bytes)),
              "lightingFrameRows": per_call_ns(pressed_every_16(engine, engine.frame))}
    folder = Path(tempfile.mkdtemp())
    profiles = velmor.ProfileFile(folder / "profiles.xml").create()
    profiles.add_profile("1", "Gaming")
    profiles.add_light("1", velmor.LightSettings(velmor.Effect.ROW_RIPPLE, colour=velmor.Colour(0, 170, 255),
                                                 multicolour=True))
    result["storeLightRead"] = per_call_ns(lambda: profiles.light("1", velmor.Effect.ROW_RIPPLE))
    (folder / "profiles.xml").unlink()
    folder.rmdir()
    return result


def node_side():
    node = shutil.which("node")
    if node is None:
        return None
    run = subprocess.run([node, str(NODE_SIDE)], capture_output=True, text=True, check=True)
    return json.loads(run.stdout)


def c_side(benchmark):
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
    c = c_side(sys.argv[1])
    bindings = {"Python": python_side(), "Node": node_side()}
    # What each binding's measure is compared with, from C.
    rows = [("lightingFrameBytes", "lightingFrameInOneCall", "raw frame (bytes)"),
            ("lightingFrameRows", "lightingFrameInOneCall", "frame as rows"),
            ("storeLightRead", "storeLightRead", "store light read")]
    print(f"C: a frame in one call (velmor_KeyboardFrame) {c['lightingFrameInOneCall']:.0f} ns, "
          f"in 133 calls {c['lightingFrame']:.0f} ns")
    header = f"{'call':20} {'C ns':>10}"
    for name, measured in bindings.items():
        if measured is not None:
            header += f" {name + ' ns':>12} {name + ' / C':>10}"
    print(header)
    for measure, base, title in rows:
        line = f"{title:20} {c[base]:10.0f}"
        for measured in bindings.values():
            if measured is not None:
                line += f" {measured[measure]:12.0f} {measured[measure] / c[base]:10.1f}"
        print(line)


if __name__ == "__main__":
    main()
