"""Where the library's diagnostic messages go: standard output (its
default), nowhere, or a function of the application."""

from __future__ import annotations

import ctypes
from typing import Callable, Optional

from . import _c
from ._loader import library
from .errors import check

STANDARD_OUTPUT = 0
SILENT = 1
CALLBACK = 2

# Kept alive for as long as the library may call it.
_receiver: Optional[_c.DiagnosticCallback] = None


def _route(route: int, callback: Optional[_c.DiagnosticCallback]) -> None:
    global _receiver
    check(library().velmor_SetDiagnosticOutput(route, callback or _c.DiagnosticCallback(), None),
          "routing the diagnostic messages")
    _receiver = callback


def on_diagnostic(receiver: Optional[Callable[[str], None]]) -> None:
    """Hands every diagnostic message of the library to ``receiver`` (a text,
    most of them one line with its line feed); None sends them to standard
    output again."""
    if receiver is None:
        _route(STANDARD_OUTPUT, None)
        return

    def deliver(text: int, length: int, user: object) -> None:
        receiver(ctypes.string_at(text, length).decode("utf-8", "replace"))

    _route(CALLBACK, _c.DiagnosticCallback(deliver))


def silence_diagnostics() -> None:
    """Drops the library's diagnostic messages."""
    _route(SILENT, None)
