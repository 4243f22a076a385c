"""Where the library's diagnostic messages go. By default to the logger
``velmor`` at DEBUG, never to standard output (which belongs to the
application); or to a function of the application, or nowhere.

The library writes pieces of lines (a field, a line end) and raw device
bytes; the application receives whole lines, without their line end, with
every byte that is not printable text escaped (``\\x00``). A piece without
its line end is handed on when the call that wrote it returns."""

from __future__ import annotations

import ctypes
import logging
import re
from typing import Callable, Optional

from . import _c, _loader
from ._loader import library
from .errors import check

STANDARD_OUTPUT = 0
SILENT = 1
CALLBACK = 2

logger = logging.getLogger("velmor")

# Controls (a tab excepted) and the line separators.
_NOT_PRINTABLE = re.compile(r"[\x00-\x08\x0a-\x1f\x7f-\x9f\u2028\u2029]")


def printable(raw: bytes) -> str:
    """raw as text, every byte that is not printable UTF-8 written as \\xNN."""
    decoded = raw.decode("utf-8", "backslashreplace")
    return _NOT_PRINTABLE.sub(lambda m: "".join(f"\\x{b:02x}" for b in m.group().encode()), decoded)


class _Lines:
    """Gathers the library's messages into lines for a receiver."""

    def __init__(self, receiver: Callable[[str], None]) -> None:
        self.receiver = receiver
        self.pending = b""

    def take(self, text: Optional[int], length: int, user: Optional[int]) -> None:
        if not text or length <= 0:
            return
        *lines, self.pending = (self.pending + ctypes.string_at(text, length)).split(b"\n")
        for line in lines:
            self.deliver(line)

    def flush(self) -> None:
        if self.pending:
            line, self.pending = self.pending, b""
            self.deliver(line)

    def deliver(self, line: bytes) -> None:
        self.receiver(printable(line[:-1] if line.endswith(b"\r") else line))


def _log(line: str) -> None:
    logger.debug("%s", line)


# Kept alive for as long as the library may call them.
_lines: Optional[_Lines] = None
_receiver: object = None


def _flush() -> None:
    if _lines is not None:
        _lines.flush()


_loader.after_call.append(_flush)


def _route(route: int, lines: Optional[_Lines]) -> None:
    global _lines, _receiver
    callback = _c.DiagnosticCallback(lines.take) if lines is not None else _c.NO_DIAGNOSTIC_CALLBACK
    check(library().velmor_SetDiagnosticOutput(route, callback, None), "routing the diagnostic messages")
    _lines, _receiver = lines, callback


def on_diagnostic(receiver: Optional[Callable[[str], None]]) -> None:
    """Hands every diagnostic line of the library to ``receiver``; None
    sends them to the logger ``velmor`` again, as at the start."""
    if receiver is not None and not callable(receiver):
        raise TypeError(f"receiver must be callable or None, not {type(receiver).__name__}")
    _flush()
    _route(CALLBACK, _Lines(receiver if receiver is not None else _log))


def silence_diagnostics() -> None:
    """Drops the library's diagnostic messages."""
    _flush()
    _route(SILENT, None)


def to_standard_output() -> None:
    """Lets the library write its messages to standard output itself, as
    the C interface does by default."""
    _flush()
    _route(STANDARD_OUTPUT, None)
