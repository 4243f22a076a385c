"""The C interface's status codes, and the exception that carries them."""

from __future__ import annotations

import enum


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
    """A call of the library did not succeed; ``status`` tells why."""

    def __init__(self, status: int, message: str = "") -> None:
        try:
            self.status: int = Status(status)
        except ValueError:
            self.status = status
        name = self.status.name if isinstance(self.status, Status) else str(status)
        super().__init__(f"{message} ({name})" if message else name)


def check(status: int, message: str = "") -> None:
    """Raises VelmorError unless status is OK."""
    if status != Status.OK:
        raise VelmorError(status, message)
