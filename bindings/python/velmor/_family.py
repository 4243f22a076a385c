"""Each family's initialiser runs once, before the family's first call."""

from __future__ import annotations

import ctypes

from ._loader import library

_started: set = set()


def _started_library(initialiser: str) -> ctypes.CDLL:
    lib = library()
    if initialiser not in _started:
        getattr(lib, initialiser)()
        _started.add(initialiser)
    return lib


def device() -> ctypes.CDLL:
    """The library with device access started (CVelmorHid_Init)."""
    return _started_library("CVelmorHid_Init")


def lighting() -> ctypes.CDLL:
    """The library with the lighting engine enabled (CVelmorLight_Init)."""
    return _started_library("CVelmorLight_Init")


def store() -> ctypes.CDLL:
    """The library with the profile and macro store enabled (CVelmorXML_Init)."""
    return _started_library("CVelmorXML_Init")
