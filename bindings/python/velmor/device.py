"""Device access: the library's version, the attached keyboards, the model
tables, and the firmware upgrade."""

from __future__ import annotations

import contextlib
import ctypes
import enum
import os
import stat
import sys
from dataclasses import dataclass
from typing import Callable, Dict, Iterator, List, Optional

from . import _c, _checks
from ._family import device
from ._loader import library, simulator
from .errors import Status, VelmorError, check_last


def version() -> str:
    """The library's version text, ``V_1.0.9.20250903``."""
    buffer = ctypes.create_string_buffer(_c.VERSION_TEXT_SIZE)
    library().CVelmorSDK_VersionStr(buffer)
    return buffer.value.decode()


def package_version() -> str:
    """The project's version that the library's version text carries: 1.0.9
    of ``V_1.0.9.20250903``. It is this package's version too."""
    return version()[len("V_"):].rpartition(".")[0]


def _text(field: bytes) -> str:
    return field.decode("utf-8", "replace")


@dataclass(frozen=True)
class Model:
    """One row of the model table: what the library knows of a keyboard model."""

    name: str
    product_name: str
    like_name: str
    key_count: int
    hid_type: str
    width: int
    height: int
    languages: int

    @classmethod
    def from_record(cls, record: _c.HidInfoStu) -> "Model":
        return cls(name=_text(record.hidName), product_name=_text(record.productName),
                   like_name=_text(record.likeName), key_count=record.keyNum, hid_type=_text(record.hidType),
                   width=record.SizeWidth, height=record.SizeHeight, languages=record.LanguageNum)


@dataclass(frozen=True)
class SupportedKeyboard:
    """One row of the support list: a vendor and product id the library finds."""

    vid: int
    pid: int
    family: str
    hid_type: str
    type: int


@dataclass(frozen=True)
class Keyboard:
    """An attached supported keyboard. ``answered`` is False for one that was
    listed but did not answer the identity request; its identity fields are
    then None."""

    path: str
    answered: bool
    vid: Optional[int] = None
    pid: Optional[int] = None
    model: Optional[str] = None
    family: Optional[str] = None
    product: Optional[str] = None
    manufacturer: Optional[str] = None
    firmware_build: Optional[str] = None
    firmware_identity: Optional[str] = None

    def description(self) -> Optional[Model]:
        """The model table's row of this keyboard's model, if it has one."""
        return models().get(self.model or "")


def models() -> Dict[str, Model]:
    """The model table, by model name (``VMAR87``)."""
    records = _c.fill_list(device().velmor_GetHidInfoStuMapList, _c.VelmorModelInfo)
    return {_text(entry.model): Model.from_record(entry.info) for entry in records}


def supported_keyboards() -> List[SupportedKeyboard]:
    """The support list: every vendor and product id the library looks for."""
    rows = _c.fill_list(device().velmor_GetSupportInfoList, _c.SupportInfoStu)
    return [SupportedKeyboard(vid=int(r.Vid, 16), pid=int(r.Pid, 16), family=_text(r.nucName),
                              hid_type=_text(r.hidType), type=r.type) for r in rows]


def keyboard_paths() -> List[str]:
    """The paths of the attached supported keyboards, without asking them anything."""
    return [_text(t.path) for t in _c.fill_list(device().velmor_GetHidInfoList, _c.VelmorPathText)]


def keyboard(path: str) -> Keyboard:
    """Asks the keyboard at path who it is."""
    info, firmware = _c.HidDeviceInfoStu(), _c.FirmwareInfoStu()
    answered = device().CVelmorHid_GetHidAndFirmwareInfoStu(path.encode(), ctypes.byref(info), ctypes.byref(firmware))
    check_last(f"asking {path}", answers=(Status.FAILED,))  # FAILED: it did not answer
    if not answered:
        return Keyboard(path=path, answered=False)
    identity = ",".join(_text(part) for part in (firmware.nucPart1, firmware.nucPart2, firmware.nucPart3,
                                                  firmware.nucPart4, firmware.hidName))
    return Keyboard(path=path, answered=True, vid=info.vid, pid=info.pid, model=_text(info.hidName),
                    family=_text(info.nucName), product=_text(info.product),
                    manufacturer=_text(info.manufacturer), firmware_build=_text(firmware.buildTime),
                    firmware_identity=identity)


def keyboards() -> List[Keyboard]:
    """The attached supported keyboards, each asked who it is."""
    return [keyboard(path) for path in keyboard_paths()]


@contextlib.contextmanager
def upgrade_handle(path: str) -> Iterator[int]:
    """A handle of the keyboard's device node for :func:`upgrade_firmware`,
    closed on leaving: the node opened for reading and writing (on Linux the
    hidraw node before the path's ``#``, on Windows its HANDLE), or on the
    simulated keyboards the simulator's own handle."""
    sim = simulator()
    if sim is not None:
        sim.simhid_upgradeHandle.restype = ctypes.c_int
        sim.simhid_upgradeHandle.argtypes = [ctypes.c_char_p]
        descriptor = handle = sim.simhid_upgradeHandle(path.encode())
        if descriptor < 0:
            raise VelmorError(Status.NOT_FOUND, f"no simulated keyboard at {path}")
    elif sys.platform == "win32":
        import msvcrt

        descriptor = os.open(path, os.O_RDWR | os.O_BINARY)
        handle = msvcrt.get_osfhandle(descriptor)
    else:
        descriptor = handle = os.open(path.split("#")[0], os.O_RDWR)
    try:
        yield handle
    finally:
        os.close(descriptor)


class UpgradeResult(enum.IntEnum):
    """Results of the firmware upgrade (``VELMOR_UPGRADE_...`` in the header)."""

    DONE = 0
    NOT_SENT = -1
    DATA_WRITE_FAILED = 100
    ANSWER_MISSING = 101
    REFUSED_STATUS_1 = 102
    REFUSED_STATUS_2 = 103
    CLOSING_WRITE_FAILED = 104


class FirmwareUpgradeError(VelmorError):
    """The firmware upgrade ended with a result other than DONE; ``result``
    (and ``status``) is it, an :class:`UpgradeResult` where the library
    names it. NOT_SENT: nothing was sent."""

    def __init__(self, result: int, reason: str = "") -> None:
        try:
            self.result: int = UpgradeResult(result)
        except ValueError:
            self.result = result
        name = self.result.name if isinstance(self.result, UpgradeResult) else str(result)
        Exception.__init__(self, f"the firmware upgrade failed: {reason or name} ({name})")
        self.status = self.result


def _image_size(image: str) -> int:
    """The image's size; FirmwareUpgradeError NOT_SENT for what the velmor
    tool refuses too: no regular file, an empty one, or one too large."""
    info = os.stat(image)
    if not stat.S_ISREG(info.st_mode):
        raise FirmwareUpgradeError(UpgradeResult.NOT_SENT, f"image {image} is not a file")
    if info.st_size == 0:
        raise FirmwareUpgradeError(UpgradeResult.NOT_SENT, f"image {image} is empty")
    if info.st_size > _c.FIRMWARE_IMAGE_MAX_SIZE:
        raise FirmwareUpgradeError(UpgradeResult.NOT_SENT, f"image {image} has {info.st_size} bytes; at most "
                                                           f"{_c.FIRMWARE_IMAGE_MAX_SIZE} fit")
    return info.st_size


def upgrade_firmware(handle: int, image: str, *, first_packet_mark: bool = True, finish_mode: int = 1,
                     progress: Optional[Callable[[int, int], None]] = None) -> None:
    """Sends the firmware image at path ``image`` to the keyboard behind
    ``handle`` (see :func:`upgrade_handle`). ``progress(total, done)`` is
    called after every packet; should it raise, it is not called again, the
    transfer (which cannot stop halfway) goes on, and its exception is
    raised when the transfer has ended. Raises FirmwareUpgradeError on
    failure."""
    _checks.boolean("first_packet_mark", first_packet_mark)
    _checks.integer("finish_mode", finish_mode, "finishMode")
    size = _image_size(image)
    raised: List[BaseException] = []

    def report(total: int, done: int) -> int:
        if progress is not None and not raised:
            try:
                progress(total, done)
            except BaseException as error:  # KeyboardInterrupt too: stopping halfway would harm the keyboard
                raised.append(error)
        return 0

    callback = _c.FirmwareProgressCallback(report)
    result = device().CVelmorHid_FirmwareUpgrade(handle, os.fsencode(image), size, first_packet_mark,
                                                 finish_mode, callback)
    if raised:
        raise raised[0]
    if result != UpgradeResult.DONE:
        raise FirmwareUpgradeError(result)
