"""The C interface's status codes, and the exception that carries them."""

from __future__ import annotations

import enum
from typing import Tuple


class Status(enum.IntEnum):
    """Result codes of the C forms (``VELMOR_STATUS_...`` in the header)."""

    OK = 0
    NOT_ENABLED = -1
    BAD_ARGUMENT = -2
    NOT_FOUND = -3
    NOT_WRITTEN = -4
    BUFFER_TOO_SMALL = -5
    OUT_OF_MEMORY = -6
    FAILED = -7


class VelmorError(Exception):
    """A call of the library did not succeed; ``status`` tells why and
    ``text`` says it in words (the library's velmor_StatusText)."""

    def __init__(self, status: int, message: str = "") -> None:
        try:
            self.status: int = Status(status)
        except ValueError:
            self.status = status
        self.text = _status_text(status)
        name = self.status.name if isinstance(self.status, Status) else str(status)
        detail = f"{name}: {self.text}" if self.text else name
        super().__init__(f"{message} ({detail})" if message else detail)


def _status_text(status: int) -> str:
    from ._loader import LoadError, library

    try:
        text: bytes = library().velmor_StatusText(status)
        return text.decode()
    except LoadError:
        return ""


def check(status: int, message: str = "") -> None:
    """Raises VelmorError unless status is OK."""
    if status != Status.OK:
        raise VelmorError(status, message)


def check_last(message: str = "", answers: Tuple[Status, ...] = ()) -> None:
    """Raises VelmorError unless this thread's last call into the library
    left OK, or one of ``answers`` (a test's NOT_FOUND, which answers no)."""
    from ._loader import library

    status = library().velmor_LastStatus()
    if status != Status.OK and status not in answers:
        raise VelmorError(status, message)
