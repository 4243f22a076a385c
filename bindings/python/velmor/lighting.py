"""The lighting engine: an effect, key presses, and frames of colours."""

from __future__ import annotations

import ctypes
import re
import sys
from dataclasses import dataclass, field
from itertools import repeat
from typing import Any, Dict, Iterator, NamedTuple, Optional, Tuple, Type, TypeVar, Union, cast

from . import _c, _checks
from ._family import lighting
from ._loader import Library, library
from .errors import Status, VelmorError, check, check_last

ROWS = _c.GRID_ROWS
COLUMNS = _c.GRID_COLUMNS
#: LEDs of the side strip: the colours of a side frame.
SIDE_LEDS = _c.SIDE_LED_COUNT


class Colour(NamedTuple):
    """One displayable colour, each channel 0-255."""

    red: int
    green: int
    blue: int


#: One frame: ROWS rows of COLUMNS colours, ``frame[row][column]``.
Frame = Tuple[Tuple[Colour, ...], ...]
#: One side frame: SIDE_LEDS colours in strip order.
SideFrame = Tuple[Colour, ...]

Named = TypeVar("Named", bound="NamedEffect")


class _EffectFamily(type):
    """The effects of one family as members of its class, from the library's
    list on first use (which loads the library): ``Effect.ROW_RIPPLE``, named
    after the header's constant, ``Effect(7)``, ``len(Effect)`` and
    ``for effect in Effect``, in type order."""

    def _members(cls) -> Dict[int, "NamedEffect"]:
        with Library.lock:
            members: Optional[Dict[int, NamedEffect]] = cls.__dict__.get("_by_type")
            if members is None:
                members = {}
                function = cls.__dict__.get("_names_function")
                if function is not None:
                    count = ctypes.c_int32(0)
                    names = getattr(library(), function)(ctypes.byref(count))
                    for i in range(count.value):
                        member = cast(NamedEffect, int.__new__(cast(Type[int], cls), names[i].type))
                        member._tool_name = names[i].name.decode()
                        members[int(member)] = member
                type.__setattr__(cls, "_by_type", members)
            return members

    def __getattr__(cls, constant: str) -> "NamedEffect":
        # Private and special names are Python's, never an effect's.
        if not constant.startswith("_"):
            for member in cls._members().values():
                if member.name == constant:
                    return member
        raise AttributeError(f"{cls.__name__} has no member {constant}")

    def __getitem__(cls, constant: str) -> "NamedEffect":
        """The effect of a constant's name, ``ROW_RIPPLE``; KeyError for any other."""
        try:
            return cls.__getattr__(constant)
        except AttributeError:
            raise KeyError(constant) from None

    def __iter__(cls) -> Iterator["NamedEffect"]:
        return iter(list(cls._members().values()))

    def __len__(cls) -> int:
        return len(cls._members())


class NamedEffect(int, metaclass=_EffectFamily):
    """An effect: its type number, with the name the library gives it."""

    _tool_name: str

    def __new__(cls: Type[Named], value: int) -> Named:
        """The effect of a type number, as an enum takes it; ValueError for any other."""
        member = cls._members().get(value) if isinstance(value, int) else None
        if member is None:
            raise ValueError(f"{value!r} is not a {cls.__name__}")
        return member  # type: ignore[return-value]

    @property
    def tool_name(self) -> str:
        """The effect's name as the library and the velmor tool spell it, ``rowRipple``."""
        return self._tool_name

    @property
    def name(self) -> str:
        """The name of the effect's constant, ``ROW_RIPPLE`` (VELMOR_EFFECT_ROW_RIPPLE)."""
        return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", self._tool_name).upper()

    @property
    def value(self) -> int:
        """The effect's type number."""
        return int(self)

    def __repr__(self) -> str:
        return f"<{type(self).__name__}.{self.name}: {int(self)}>"

    __str__ = int.__repr__

    def __reduce__(self) -> Tuple[Any, Tuple[int]]:
        return type(self), (int(self),)

    @classmethod
    def named(cls: Type[Named], name: Union[str, int, "NamedEffect"]) -> Named:
        """The effect of a name (``rowRipple``, ``row_ripple``, ``ROW_RIPPLE``)
        or type number; ValueError for any other."""
        if isinstance(name, int) and not isinstance(name, bool):
            return cls(name)
        if not isinstance(name, str):
            raise TypeError(f"an effect is a name or a type number, not {type(name).__name__}")
        key = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name.strip()).upper()
        try:
            return cls[key]  # type: ignore[return-value]
        except KeyError:
            raise ValueError(f"no effect is named {name!r}") from None


class Effect(NamedEffect):
    """The keyboard effects, by their type numbers, as the library lists them
    (velmor_KeyboardEffectNames): ``Effect.ROW_RIPPLE``. Their names, as the
    velmor tool spells them (``rowRipple``), are taken by :meth:`named`."""

    _names_function = "velmor_KeyboardEffectNames"


class SideEffect(NamedEffect):
    """The side strip's effects, as the library lists them
    (velmor_SideEffectNames); :meth:`named` takes the velmor tool's names
    (``sideWave``)."""

    _names_function = "velmor_SideEffectNames"


@dataclass
class LightSettings:
    """One light configuration, as the engine takes it and the profile store
    keeps it (the record ``ColorInfoDataStu``)."""

    # The library's list is read when the first settings are made.
    effect: int = field(default_factory=lambda: Effect.STATIC_LIGHT)
    colour: Colour = Colour(255, 255, 255)
    background: Colour = Colour(0, 0, 0)
    multicolour: bool = False
    direction: int = 0
    brightness: int = 4
    speed: int = 3
    #: 0 keys, 1 side strip (ledKeyboardOrSide).
    target: int = 0
    #: ledOpenOrClose and ledUpdate, kept with the record.
    switched_on: int = 1
    update: int = 0

    def __post_init__(self) -> None:
        """Refuses what the record cannot carry as given (TypeError, ValueError)."""
        if not isinstance(self.effect, Effect):
            _checks.integer("effect", self.effect)
        self.colour = Colour(*_checks.colour("colour", self.colour))
        self.background = Colour(*_checks.colour("background", self.background))
        _checks.boolean("multicolour", self.multicolour)
        _checks.integer("direction", self.direction, "direction")
        _checks.integer("brightness", self.brightness)
        _checks.integer("speed", self.speed)
        _checks.integer("target", self.target, "lightTarget")
        _checks.integer("switched_on", self.switched_on)
        _checks.integer("update", self.update)

    def record(self) -> _c.ColorInfoDataStu:
        """The C record of these settings."""
        return _c.ColorInfoDataStu(
            self.target, int(self.effect), self.brightness, self.speed, *self.colour, *self.background,
            self.direction, 1 if self.multicolour else 0, self.switched_on, self.update)

    @classmethod
    def from_record(cls, record: _c.ColorInfoDataStu) -> "LightSettings":
        try:
            effect: int = Effect(record.ledType)
        except ValueError:
            effect = record.ledType
        # What a file holds is handed back as it is, checked or not.
        settings = cls.__new__(cls)
        settings.__dict__.update(
            effect=effect, colour=Colour(record.ledModeR, record.ledModeG, record.ledModeB),
            background=Colour(record.ledBgR, record.ledBgG, record.ledBgB), multicolour=record.ledModeType != 0,
            direction=record.ledDirection, brightness=record.ledBrightness, speed=record.ledSpeed,
            target=record.ledKeyboardOrSide, switched_on=record.ledOpenOrClose, update=record.ledUpdate)
        return settings


class EngineReplacedError(RuntimeError):
    """A lighting engine was used after a newer one took the library's engine over."""


# Where a channel's value sits in its 32-bit field: the field's low byte.
_LOW_BYTE = 0 if sys.byteorder == "little" else 3
_CHANNEL_SIZE = ctypes.sizeof(ctypes.c_int32)


class _Colours:
    """The array of LightColor records a frame's C form fills, over bytes of
    its own, so that a frame's raw bytes are read out of it at once."""

    def __init__(self, cells: int) -> None:
        self.cells = cells
        self.memory = bytearray(cells * ctypes.sizeof(_c.LightColor))
        self.records = (_c.LightColor * cells).from_buffer(self.memory)
        self.channels = (ctypes.c_int32 * (cells * 3)).from_buffer(self.memory)

    def rgb(self, clamped: bool) -> bytes:
        """Red, green, blue of each cell, a byte each. Every channel is 0-255
        for colours of 0-255 and is its field's low byte; ``clamped`` cuts
        channels outside that range to it (settings read from a file)."""
        if clamped:
            return bytes(min(255, max(0, channel)) for channel in self.channels)
        return bytes(self.memory)[_LOW_BYTE::_CHANNEL_SIZE]

    def colours(self) -> Tuple[Colour, ...]:
        channels = iter(self.channels[:])
        # tuple.__new__ makes the named tuples without a Python call each.
        return tuple(map(tuple.__new__, repeat(Colour), zip(channels, channels, channels)))


def _computed(status: int) -> None:
    if status:
        check(status, "computing a frame")


def _in_range(settings: LightSettings) -> bool:
    return all(0 <= channel <= 255 for channel in (*settings.colour, *settings.background))


class LightingEngine:
    """The library's keyboard lighting engine, set to one effect, and the
    side strip's effect beside it.

    The library has one lighting engine per process: a new LightingEngine
    takes it over (and restarts it with its own effect), after which the
    older object raises EngineReplacedError rather than show the newer
    one's frames. :meth:`set` changes the effect of the current one.

    >>> engine = LightingEngine("rowRipple", multicolour=True, model="VMTN104")
    >>> engine.press(3, 8)
    >>> frame = engine.frame()          # frame[3][8] is the key at row 3, column 8
    >>> len(engine.frame_bytes())       # red, green, blue of each key, row after row
    396
    """

    _current: Optional["LightingEngine"] = None

    def __init__(self, effect: Union[str, int, Effect, LightSettings], *,
                 colour: Optional[Tuple[int, int, int]] = None, background: Optional[Tuple[int, int, int]] = None,
                 multicolour: Optional[bool] = None, direction: Optional[int] = None,
                 brightness: Optional[int] = None, speed: Optional[int] = None,
                 key_count: int = 104, model: str = "", side_light: bool = False) -> None:
        """``effect`` is a name, a type number or whole LightSettings; the
        other keywords are fields of LightSettings for a named effect.
        ``key_count`` and ``model`` are the keyboard's, as the model table
        lists them; ``side_light`` switches the side strip's frames on."""
        if model is None:
            raise TypeError("model must be a str, not None: a keyboard that did not answer has no model")
        self.key_count = _checks.integer("key_count", key_count, "keyCount")
        self.model = _checks.text("model", model)
        self.side_light = _checks.boolean("side_light", side_light)
        self._lighting = lighting()
        self._keys = _Colours(ROWS * COLUMNS)
        self._side = _Colours(SIDE_LEDS)
        self._side_clamped = False
        self.side_settings: Optional[LightSettings] = None
        LightingEngine._current = self
        self.set(effect, colour=colour, background=background, multicolour=multicolour, direction=direction,
                 brightness=brightness, speed=speed)

    @staticmethod
    def _settings(kind: Type[NamedEffect], effect: Union[str, int, NamedEffect, LightSettings], target: int,
                  given: Dict[str, object]) -> LightSettings:
        chosen = {name: value for name, value in given.items() if value is not None}
        if isinstance(effect, LightSettings):
            if chosen:
                raise TypeError(f"give whole LightSettings or their fields, not both ({', '.join(chosen)})")
            return effect
        return LightSettings(effect=kind.named(effect), target=target, **chosen)  # type: ignore[arg-type]

    def set(self, effect: Union[str, int, Effect, LightSettings], *,
            colour: Optional[Tuple[int, int, int]] = None, background: Optional[Tuple[int, int, int]] = None,
            multicolour: Optional[bool] = None, direction: Optional[int] = None,
            brightness: Optional[int] = None, speed: Optional[int] = None) -> None:
        """Sets a new effect and restarts it."""
        settings = self._settings(Effect, effect, 0, dict(
            colour=colour, background=background, multicolour=multicolour, direction=direction,
            brightness=brightness, speed=speed))
        library = self._library()
        self.settings = settings
        self._keys_clamped = not _in_range(settings)
        library.CVelmorHid_SetKeyboardColorInfoDataStu(
            settings.record(), self.key_count, self.model.encode(), self.side_light)
        check_last("configuring the lighting engine")

    def set_side(self, effect: Union[str, int, SideEffect, LightSettings], *,
                 colour: Optional[Tuple[int, int, int]] = None, background: Optional[Tuple[int, int, int]] = None,
                 multicolour: Optional[bool] = None, direction: Optional[int] = None,
                 leds: int = SIDE_LEDS) -> None:
        """Sets the side strip's effect on its first ``leds`` LEDs (0 to
        SIDE_LEDS) and restarts it; its frames advance while ``side_light``."""
        settings = self._settings(SideEffect, effect, 1, dict(
            colour=colour, background=background, multicolour=multicolour, direction=direction))
        _checks.integer("leds", leds, "sideLeds")
        library = self._library()
        self.side_settings = settings
        self._side_clamped = not _in_range(settings)
        check(library.velmor_SetSideColorInfoDataStu(settings.record(), (ctypes.c_int32 * leds)(*[1] * leds), leds),
              "setting the side effect")

    def _library(self) -> Library:
        if LightingEngine._current is not self:
            raise EngineReplacedError("a newer LightingEngine has taken the library's one lighting engine over")
        return self._lighting

    def press(self, row: int, column: int) -> None:
        """Tells the effect that the key at row 0-5, column 0-21 was pressed."""
        _checks.integer("row", row)
        _checks.integer("column", column)
        self._library().CVelmorHid_keyClickedSendXY(row, column)
        check_last(f"pressing row {row}, column {column} (the grid is 6 x 22)")

    def colour(self, row: int, column: int) -> Colour:
        """What the key at row, column shows now."""
        _checks.integer("row", row, "row")
        _checks.integer("column", column, "column")
        c = self._library().CVelmorHid_lightColorMix(row, column)
        check_last(f"mixing row {row}, column {column}")
        return Colour(c.red, c.green, c.blue)

    def frame(self) -> Frame:
        """Advances the effect one step and returns the colours of the grid."""
        library = self._library()
        with library.lock:  # the frame, not a piece of the next one
            _computed(library.velmor_KeyboardFrame(self._keys.records, self._keys.cells))
            cells = self._keys.colours()
        return tuple(cells[row * COLUMNS:(row + 1) * COLUMNS] for row in range(ROWS))

    def frame_bytes(self) -> bytes:
        """Advances the effect one step and returns the grid as an
        application sends it on: red, green, blue of each key, a byte each,
        row after row (the key at row, column at 3 * (row * COLUMNS + column))."""
        library = self._library()
        with library.lock:
            _computed(library.velmor_KeyboardFrame(self._keys.records, self._keys.cells))
            return self._keys.rgb(self._keys_clamped)

    def side_frame(self) -> SideFrame:
        """Advances the side effect one step (while ``side_light``) and
        returns the colours of the SIDE_LEDS side LEDs: each cell weighed
        against the side background by its level."""
        library = self._library()
        with library.lock:
            _computed(library.velmor_SideFrame(self._side.records, self._side.cells))
            return self._side.colours()

    def side_frame_bytes(self) -> bytes:
        """As :meth:`side_frame`, as bytes: red, green, blue of each side
        LED in strip order."""
        library = self._library()
        with library.lock:
            _computed(library.velmor_SideFrame(self._side.records, self._side.cells))
            return self._side.rgb(self._side_clamped)

    def frames(self, count: Optional[int] = None) -> Iterator[Frame]:
        """Yields ``count`` frames one after the other (without end when None)."""
        done = 0
        while count is None or done < count:
            yield self.frame()
            done += 1
