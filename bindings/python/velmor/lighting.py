"""The lighting engine: an effect, key presses, and frames of colours."""

from __future__ import annotations

import enum
import re
from dataclasses import dataclass
from typing import Iterator, NamedTuple, Optional, Tuple, Union

from . import _c, _checks
from ._family import lighting
from ._loader import Library
from .errors import check, check_last

ROWS = 6
COLUMNS = 22


class Colour(NamedTuple):
    """One displayable colour, each channel 0-255."""

    red: int
    green: int
    blue: int


#: One frame: ROWS rows of COLUMNS colours, ``frame[row][column]``.
Frame = Tuple[Tuple[Colour, ...], ...]


class Effect(enum.IntEnum):
    """The keyboard effects, by their type numbers. Their names, as the
    velmor tool spells them (``rowRipple``), are taken by :meth:`named`."""

    STATIC_LIGHT = 0
    BREATHING = 1
    GRADIENT_WAVE = 2
    PULSE = 3
    PATTERN_WAVE = 4
    LED_CHASE = 5
    REACTIVE_KEY = 6
    ROW_RIPPLE = 7
    RING_RIPPLE = 8
    TWINKLE = 9
    REACTIVE_CROSS = 11
    KEY_METER = 12
    AUTO_RIPPLE = 14
    ROW_STREAKS = 15
    BURST_RIPPLE = 16
    SENSING_METER = 102

    @property
    def tool_name(self) -> str:
        """The effect's name as the velmor tool spells it, ``rowRipple``."""
        first, *rest = self.name.lower().split("_")
        return first + "".join(word.capitalize() for word in rest)

    @classmethod
    def named(cls, name: Union[str, int, "Effect"]) -> "Effect":
        """The effect of a name (``rowRipple``, ``row_ripple``, ``ROW_RIPPLE``)
        or type number; ValueError for any other."""
        if isinstance(name, int) and not isinstance(name, bool):
            return cls(name)
        if not isinstance(name, str):
            raise TypeError(f"an effect is a name or a type number, not {type(name).__name__}")
        key = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name.strip()).upper()
        try:
            return cls[key]
        except KeyError:
            raise ValueError(f"no effect is named {name!r}") from None


@dataclass
class LightSettings:
    """One light configuration, as the engine takes it and the profile store
    keeps it (the record ``ColorInfoDataStu``)."""

    effect: int = Effect.STATIC_LIGHT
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


class LightingEngine:
    """The library's keyboard lighting engine, set to one effect.

    The library has one lighting engine per process: a new LightingEngine
    takes it over (and restarts it with its own effect), after which the
    older object raises EngineReplacedError rather than show the newer
    one's frames. :meth:`set` changes the effect of the current one.

    >>> engine = LightingEngine("rowRipple", multicolour=True, model="VMTN104")
    >>> engine.press(3, 8)
    >>> frame = engine.frame()          # frame[3][8] is the key at row 3, column 8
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
        lists them."""
        if model is None:
            raise TypeError("model must be a str, not None: a keyboard that did not answer has no model")
        self.key_count = _checks.integer("key_count", key_count, "keyCount")
        self.model = _checks.text("model", model)
        self.side_light = _checks.boolean("side_light", side_light)
        LightingEngine._current = self
        self.set(effect, colour=colour, background=background, multicolour=multicolour, direction=direction,
                 brightness=brightness, speed=speed)

    def set(self, effect: Union[str, int, Effect, LightSettings], *,
            colour: Optional[Tuple[int, int, int]] = None, background: Optional[Tuple[int, int, int]] = None,
            multicolour: Optional[bool] = None, direction: Optional[int] = None,
            brightness: Optional[int] = None, speed: Optional[int] = None) -> None:
        """Sets a new effect and restarts it."""
        given = {name: value for name, value in (("colour", colour), ("background", background),
                                                 ("multicolour", multicolour), ("direction", direction),
                                                 ("brightness", brightness), ("speed", speed))
                 if value is not None}
        if isinstance(effect, LightSettings):
            if given:
                raise TypeError(f"give whole LightSettings or their fields, not both ({', '.join(given)})")
            settings = effect
        else:
            settings = LightSettings(effect=Effect.named(effect), **given)  # type: ignore[arg-type]
        library = self._library()
        self.settings = settings
        library.CVelmorHid_SetKeyboardColorInfoDataStu(
            settings.record(), self.key_count, self.model.encode(), self.side_light)
        check_last("configuring the lighting engine")

    def _library(self) -> Library:
        if LightingEngine._current is not self:
            raise EngineReplacedError("a newer LightingEngine has taken the library's one lighting engine over")
        return lighting()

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
        with self._library().batch() as library:  # one frame, not pieces of two
            library.CVelmorHid_keyboardLightColorRuning(_c.NO_LIGHT_FRAME_CALLBACK)
            check(library.velmor_LastStatus(), "running a lighting frame")
            mix = library.CVelmorHid_lightColorMix
            return tuple(tuple(Colour(c.red, c.green, c.blue) for c in (mix(r, k) for k in range(COLUMNS)))
                         for r in range(ROWS))

    def frames(self, count: Optional[int] = None) -> Iterator[Frame]:
        """Yields ``count`` frames one after the other (without end when None)."""
        done = 0
        while count is None or done < count:
            yield self.frame()
            done += 1
