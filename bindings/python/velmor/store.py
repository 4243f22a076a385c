"""The profile and macro store: files of profiles and macros, each an object
over its path, and the onboard conversions between the store and the
keyboard's own memory."""

from __future__ import annotations

import ctypes
import os
from dataclasses import dataclass
from typing import Any, Callable, Dict, Iterable, List, Sequence, Tuple, TypeVar, Union

from . import _c, _checks
from ._family import store
from .errors import Status, VelmorError, check, check_last
from .lighting import Effect, LightSettings

PathLike = Union[str, "os.PathLike[str]"]


def _bytes(text: object) -> bytes:
    return str(text).encode()


def _text(field: bytes) -> str:
    return field.decode("utf-8", "replace")


@dataclass(frozen=True)
class MacroEvent:
    """One macro event: a key or mouse button going down or up after
    ``delay`` milliseconds. Mouse buttons use key codes 513-520."""

    key_code: int
    down: bool = True
    delay: int = 0
    mouse: bool = False
    name: str = ""
    mark: str = ""

    def __post_init__(self) -> None:
        """Refuses an event that would become another one, or an empty record,
        in the onboard block (TypeError, ValueError)."""
        if _checks.boolean("mouse", self.mouse):
            _checks.one_of("key_code", self.key_code, "mouseButtonCodes")
        else:
            _checks.integer("key_code", self.key_code, "keyCode")
        _checks.boolean("down", self.down)
        _checks.integer("delay", self.delay, "delay")
        _checks.text("name", self.name)
        _checks.text("mark", self.mark)

    def record(self) -> _c.KeyOrMouseEventStu:
        return _c.KeyOrMouseEventStu(
            _bytes(self.mark), _bytes(self.delay), b"mouse" if self.mouse else b"key", _bytes(self.key_code),
            _bytes(self.name), b"down" if self.down else b"up")

    @classmethod
    def from_record(cls, record: _c.KeyOrMouseEventStu) -> "MacroEvent":
        def number(field: bytes) -> int:
            try:
                return int(field)
            except ValueError:
                return 0

        # What a file holds is handed back as it is, checked or not.
        event = cls.__new__(cls)
        event.__dict__.update(key_code=number(record.keyCode), down=record.operateExplain == b"down",
                              delay=number(record.delay), mouse=record.type == b"mouse",
                              name=_text(record.codeName), mark=_text(record.mark))
        return event


def _event_records(events: Sequence[MacroEvent]) -> Tuple[Any, int]:
    records = (_c.KeyOrMouseEventStu * max(len(events), 1))(*(e.record() for e in events))
    return records, len(events)


StoreFile = TypeVar("StoreFile", bound="_StoreFile")


class _StoreFile:
    def __init__(self, path: PathLike) -> None:
        self.path = os.fspath(path)
        self._path = os.fsencode(self.path)

    def __repr__(self) -> str:
        return f"{type(self).__name__}({self.path!r})"

    def create(self: StoreFile) -> StoreFile:
        """Writes a new, empty file at the path (replacing one that is there)."""
        store().CVelmorXML_CreateXMLFile(self._path)
        check_last(f"creating {self.path}")
        return self

    def _index_names(self, form: Callable[..., int]) -> List[Tuple[str, str]]:
        pairs = _c.fill_list(form, _c.VelmorIndexName, self._path)
        return [(_text(p.index), _text(p.name)) for p in pairs]


_ONBOARD_CONVERSIONS = {
    "keys": "CVelmorXML_ProFilesDataDeal_CustomEventKey",
    "macros": "CVelmorXML_ProFilesDataDeal_MacrosDataInfo",
    "custom_lights": "CVelmorXML_ProFilesDataDeal_CustomLightRGB",
    "lights": "CVelmorXML_ProFilesDataDeal_LightConfigInfo",
}
#: The regions of the onboard buffer, in the order they are converted.
ONBOARD_PARTS: Tuple[str, ...] = tuple(_ONBOARD_CONVERSIONS)


class ProfileFile(_StoreFile):
    """A profile file; every call loads it, changes it and writes it back.

    >>> profiles = ProfileFile("profiles.xml").create()
    >>> profiles.add_profile("1", "Gaming")
    >>> profiles.add_light("1", LightSettings(Effect.ROW_RIPPLE, multicolour=True))
    >>> profiles.light("1", Effect.ROW_RIPPLE).effect
    <Effect.ROW_RIPPLE: 7>
    """

    def add_profile(self, index: str, name: str, template: int = 1) -> None:
        """Adds a profile; template 1 gives its lights a link status."""
        _checks.integer("template", template)
        store().CVelmorXML_CreateProFileXmlParentNode(self._path, _bytes(index), _bytes(name), template)
        check_last(f"adding profile {index} to {self.path}")

    def profiles(self) -> List[Tuple[str, str]]:
        """The (index, name) of every profile, in file order."""
        return self._index_names(store().velmor_SelectProFileAllNodes)

    def has_profile(self, key: str) -> bool:
        """Whether the file has the profile (False too without the file)."""
        found = bool(store().CVelmorXML_IsExistenceSelectProfileNode(self._path, _bytes(key)))
        check_last(f"looking for profile {key} in {self.path}", answers=(Status.NOT_FOUND,))
        return found

    def rename_profile(self, key: str, name: str) -> None:
        store().CVelmorXML_ModifyProfileNodeInfo(self._path, _bytes(key), _bytes(name))
        check_last(f"renaming profile {key} of {self.path}")

    def delete_profile(self, key: str) -> None:
        store().CVelmorXML_DeleteProFileSelectedNode(self._path, _bytes(key))
        check_last(f"deleting profile {key} of {self.path}")

    def add_light(self, key: str, settings: LightSettings, group: int = 0) -> None:
        """Stores a light item in light group 0-2 of the profile."""
        if not isinstance(settings, LightSettings):
            raise TypeError(f"settings must be LightSettings, not {type(settings).__name__}")
        _checks.integer("group", group, "lightGroup")
        r = settings.record()
        store().CVelmorXML_AddProFileLightInfoItem(
            self._path, _bytes(key), group, r.ledType, r.ledBrightness, r.ledSpeed, r.ledModeR, r.ledModeG,
            r.ledModeB, r.ledBgR, r.ledBgG, r.ledBgB, r.ledDirection, r.ledModeType, r.ledOpenOrClose,
            r.ledUpdate)
        check_last(f"adding a light to profile {key} of {self.path}")

    def light(self, key: str, effect: Union[str, int, Effect], group: int = 0) -> LightSettings:
        """The stored light item of an effect, ready for the lighting engine;
        VelmorError NOT_FOUND when the profile has none."""
        _checks.integer("group", group, "lightGroup")
        record = _c.ColorInfoDataStu()
        if not store().CVelmorXML_SelectProfileColorDataInfo(self._path, _bytes(key), group,
                                                             int(Effect.named(effect)), ctypes.byref(record)):
            check_last(f"reading a light of profile {key} of {self.path}")
            raise VelmorError(Status.NOT_FOUND, f"profile {key} of {self.path} has no such light item")
        return LightSettings.from_record(record)

    def bound_keys(self, key: str) -> List[str]:
        """The key codes that have a binding in the profile."""
        return [_text(t.keyCode) for t in
                _c.fill_list(store().velmor_ProFileKeyInfoSelectAll, _c.VelmorKeyCodeText, self._path, _bytes(key))]

    def binding(self, key: str, key_code: Union[int, str]) -> Dict[str, str]:
        """The binding of one key: its fields by their store names."""
        item = _c.KeyEventInfoStu()
        store().CVelmorXML_SelectProFileKeyOperateInfo(self._path, _bytes(key), _bytes(key_code),
                                                       ctypes.byref(item))
        check_last(f"reading the binding of key {key_code} in profile {key} of {self.path}")
        return {name: _text(getattr(item, name)) for name, _ in _c.KeyEventInfoStu._fields_}

    def bound_macro_events(self, key: str, macro: str) -> List[MacroEvent]:
        """The events of a macro bound in the profile."""
        records = _c.fill_list(store().velmor_ProFileMacroWithKeyInfoSelectAll, _c.KeyOrMouseEventStu,
                               self._path, _bytes(key), _bytes(macro))
        return [MacroEvent.from_record(r) for r in records]

    def load_onboard(self, key: str, buffer: bytes, parts: Iterable[str] = ONBOARD_PARTS) -> None:
        """Turns the keyboard's configuration buffer (read from its memory,
        at least ONBOARD_BUFFER_SIZE bytes) into the profile's settings:
        ``parts`` of "keys", "macros", "custom_lights", "lights"."""
        if len(buffer) < _c.ONBOARD_BUFFER_SIZE:
            raise VelmorError(Status.BAD_ARGUMENT,
                              f"an onboard buffer has {_c.ONBOARD_BUFFER_SIZE} bytes, not {len(buffer)}")
        data = (ctypes.c_uint8 * len(buffer)).from_buffer_copy(buffer)
        library = store()
        for part in parts:
            try:
                function = getattr(library, _ONBOARD_CONVERSIONS[part])
            except KeyError:
                raise ValueError(f"no onboard part {part!r}; the parts are {', '.join(ONBOARD_PARTS)}") from None
            function(self._path, _bytes(key), data)
            check_last(f"converting the onboard {part} into profile {key} of {self.path}")




class MacroFile(_StoreFile):
    """A macro file: macros by index, each a list of events.

    >>> macros = MacroFile("macros.xml").create()
    >>> macros.add_macro("1", "Burst")
    >>> macros.add_events("1", [MacroEvent(4, down=True, delay=20), MacroEvent(4, down=False, delay=35)])
    >>> len(macros.events("1"))
    2
    """

    def add_macro(self, index: str, name: str) -> None:
        store().CVelmorXML_CreateMacroXmlParentNode(self._path, _bytes(index), _bytes(name))
        check_last(f"adding macro {index} to {self.path}")

    def macros(self) -> List[Tuple[str, str]]:
        """The (index, name) of every macro, in file order."""
        return self._index_names(store().velmor_SelectMacroAllNodes)

    def has_macro(self, key: str) -> bool:
        """Whether the file has the macro (False too without the file)."""
        found = bool(store().CVelmorXML_IsExistenceSelectMacroNode(self._path, _bytes(key)))
        check_last(f"looking for macro {key} in {self.path}", answers=(Status.NOT_FOUND,))
        return found

    def rename_macro(self, key: str, name: str) -> None:
        store().CVelmorXML_ModifyMacroNodeName(self._path, _bytes(key), _bytes(name))
        check_last(f"renaming macro {key} of {self.path}")

    def delete_macro(self, key: str) -> None:
        store().CVelmorXML_DeleteMacroNode(self._path, _bytes(key))
        check_last(f"deleting macro {key} of {self.path}")

    def add_events(self, key: str, events: Sequence[MacroEvent]) -> None:
        """Appends events to the macro."""
        records, count = _event_records(events)
        check(store().velmor_AddKeyOrMouseEventItem(self._path, records, count, _bytes(key)),
              f"adding events to macro {key} of {self.path}")

    def events(self, key: str) -> List[MacroEvent]:
        """The macro's events in play order."""
        records = _c.fill_list(store().velmor_SelectAllKeyOrMouseEvent, _c.KeyOrMouseEventStu,
                               self._path, _bytes(key))
        return [MacroEvent.from_record(r) for r in records]


def onboard_block(events: Sequence[MacroEvent]) -> bytes:
    """The onboard macro block of events (at most 62): the 248 bytes that the
    keyboard keeps for one macro."""
    records, count = _event_records(events)
    block = (ctypes.c_uint8 * _c.ONBOARD_MACRO_BLOCK_SIZE)()
    total = ctypes.c_int32(0)
    check(store().velmor_OnboardEditMacroWriteDeal(records, count, block, len(block), ctypes.byref(total)),
          "building the onboard macro block")
    return bytes(block[:total.value])
