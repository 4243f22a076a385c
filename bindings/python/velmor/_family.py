"""Each family's initialiser runs once, before the family's first call."""

from __future__ import annotations

from typing import Set

from ._loader import Library, library

_started: Set[str] = set()


def _started_library(initialiser: str) -> Library:
    lib = library()
    if initialiser not in _started:
        getattr(lib, initialiser)()
        _started.add(initialiser)
    return lib


def device() -> Library:
    """The library with device access started (CVelmorHid_Init)."""
    return _started_library("CVelmorHid_Init")


def lighting() -> Library:
    """The library with the lighting engine enabled (CVelmorLight_Init)."""
    return _started_library("CVelmorLight_Init")


def store() -> Library:
    """The library with the profile and macro store enabled (CVelmorXML_Init)."""
    return _started_library("CVelmorXML_Init")
