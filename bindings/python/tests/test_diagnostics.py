"""The library's diagnostic lines: handed to a function, or dropped."""

import ctypes
import logging
import subprocess
import sys
import threading

import pytest

import velmor


def test_diagnostic_lines_reach_a_receiver_or_nowhere():
    lines = []
    velmor.on_diagnostic(lines.append)
    velmor.keyboards()
    received = len(lines)
    velmor.silence_diagnostics()
    velmor.keyboards()
    assert received > 0 and len(lines) == received
    assert all(isinstance(line, str) and line for line in lines)


QUIET = """
import logging, sys, velmor
logging.basicConfig(level=logging.DEBUG, stream=sys.stderr, format="%(name)s %(levelname)s %(message)s")
velmor.use_simulator()
print("models:", [k.model for k in velmor.keyboards()])
profiles = velmor.ProfileFile(sys.argv[1]).create()
profiles.add_profile("1", "Gaming")
profiles.load_onboard("1", bytes(velmor.ONBOARD_BUFFER_SIZE))
"""


def test_the_library_writes_nothing_on_standard_output_and_logs_whole_lines(tmp_path):
    result = subprocess.run([sys.executable, "-c", QUIET, str(tmp_path / "p.xml")], capture_output=True, text=True,
                            check=True)
    assert result.stdout == "models: ['VMAR87', 'VMTN104']\n"
    logged = result.stderr.splitlines()
    assert "velmor DEBUG VM AR 87 01 VMAR87 V102 " in logged
    assert any(line.startswith("velmor DEBUG ---") and "Init over" in line for line in logged)
    raw = [line for line in logged if "\\x00" in line]
    assert raw and all("\0" not in line for line in logged)


def test_pieces_become_one_line_per_call_and_none_restores_the_logger(caplog):
    lines = []
    velmor.on_diagnostic(lines.append)
    velmor.keyboards()
    assert lines == ["VM AR 87 01 VMAR87 V102 ", "VM TN 104 01 VMTN104 V100 "]
    velmor.on_diagnostic(None)
    with caplog.at_level(logging.DEBUG, logger="velmor"):
        velmor.keyboard(velmor.keyboard_paths()[0])
    assert [r.getMessage() for r in caplog.records if r.name == "velmor"] == ["VM AR 87 01 VMAR87 V102 "]


@pytest.mark.parametrize("raw, shown", [
    (b"plain text", "plain text"),
    (b"a\x00b\x1bc\x7f", "a\\x00b\\x1bc\\x7f"),
    (b"tab\tkept", "tab\tkept"),
    ("Größe".encode(), "Größe"),
    (b"\xff\xfe", "\\xff\\xfe"),
    (b"cr at the end\r", "cr at the end"),
])
def test_bytes_that_are_not_printable_text_are_escaped(raw, shown):
    got = []
    lines = velmor.diagnostics._Lines(got.append)
    buffer = ctypes.create_string_buffer(raw + b"\n")
    lines.take(ctypes.addressof(buffer), len(raw) + 1, None)
    assert got == [shown]


def test_calls_from_several_threads_do_not_interleave():
    lines = []
    velmor.on_diagnostic(lines.append)
    threads = [threading.Thread(target=lambda: [velmor.keyboards() for _ in range(5)]) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert len(lines) == 4 * 5 * 2
    assert set(lines) == {"VM AR 87 01 VMAR87 V102 ", "VM TN 104 01 VMTN104 V100 "}
