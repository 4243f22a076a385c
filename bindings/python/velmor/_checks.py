"""Argument checks made before a value reaches the library: ctypes would
cut an integer to 32 bits and the library stores what it is given, so a
value outside what the header documents would become another value without
a word. The ranges are ranges.json, which the Node module reads too."""

from __future__ import annotations

import json
from pathlib import Path
from typing import Any, Dict, List, Sequence, Tuple

RANGES: Dict[str, Any] = json.loads((Path(__file__).resolve().parent / "ranges.json").read_text())


def integer(name: str, value: object, range_name: str = "int32") -> int:
    """value as an int, TypeError unless it is one (bool is not), ValueError
    outside the range named in ranges.json."""
    if not isinstance(value, int) or isinstance(value, bool):
        raise TypeError(f"{name} must be an int, not {type(value).__name__}")
    least, most = RANGES[range_name]
    if not least <= value <= most:
        raise ValueError(f"{name} must be {least} to {most}, not {value}")
    return value


def one_of(name: str, value: object, range_name: str) -> int:
    """value as an int, ValueError unless the list named in ranges.json holds it."""
    allowed: List[int] = RANGES[range_name]
    number = integer(name, value)
    if number not in allowed:
        raise ValueError(f"{name} must be one of {', '.join(map(str, allowed))}, not {number}")
    return number


def boolean(name: str, value: object) -> bool:
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be a bool, not {type(value).__name__}")
    return value


def text(name: str, value: object) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    if "\0" in value:
        raise ValueError(f"{name} must not hold a NUL character")
    return value


def colour(name: str, value: object) -> Tuple[int, int, int]:
    """value as (red, green, blue), each channel 0-255."""
    if isinstance(value, (str, bytes)) or not isinstance(value, Sequence):
        raise TypeError(f"{name} must be (red, green, blue), not {type(value).__name__}")
    if len(value) != 3:
        raise ValueError(f"{name} must have 3 channels (red, green, blue), not {len(value)}")
    red, green, blue = (integer(f"{name}[{i}]", channel, "colourChannel") for i, channel in enumerate(value))
    return red, green, blue
