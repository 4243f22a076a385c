"""The library's diagnostic lines: handed to a function, or dropped."""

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
