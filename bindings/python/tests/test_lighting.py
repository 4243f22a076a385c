"""The lighting engine through the package: effects by name and constant,
presses, frames."""

import re

import pytest

import velmor
from velmor import Colour, Effect, LightingEngine

from conftest import HEADER


def header_constants(prefix):
    text = HEADER.read_text()
    return {name: int(value) for name, value in re.findall(rf"\b{prefix}(\w+)\s*=\s*(-?\d+)", text)}


def test_effects_and_statuses_are_the_header_constants():
    assert {e.name: e.value for e in Effect} == {
        name: value for name, value in header_constants("VELMOR_EFFECT_").items() if not name.startswith("SIDE_")}
    assert {s.name: s.value for s in velmor.Status} == header_constants("VELMOR_STATUS_")


@pytest.mark.parametrize("name, effect", [
    ("rowRipple", Effect.ROW_RIPPLE), ("row_ripple", Effect.ROW_RIPPLE), ("ROW_RIPPLE", Effect.ROW_RIPPLE),
    ("sensingMeter", Effect.SENSING_METER), (7, Effect.ROW_RIPPLE), (Effect.TWINKLE, Effect.TWINKLE),
])
def test_an_effect_is_named_as_the_tool_names_it_or_by_number(name, effect):
    assert Effect.named(name) is effect


@pytest.mark.parametrize("name", ["ripple", "", 10, 13])
def test_an_unknown_effect_is_refused(name):
    with pytest.raises(ValueError):
        Effect.named(name)


def test_every_effect_name_round_trips():
    assert all(Effect.named(e.tool_name) is e for e in Effect)


def colours(frames):
    return {colour for frame in frames for row in frame for colour in row}


def close(colour, expected):
    """Mixing at full level may lose the last bit of a channel."""
    return all(abs(a - b) <= 1 for a, b in zip(colour, expected))


def test_static_light_shows_its_colour_on_every_cell():
    frame = LightingEngine("staticLight", colour=Colour(10, 200, 30)).frame()
    assert len(frame) == velmor.ROWS and {len(row) for row in frame} == {velmor.COLUMNS}
    (shown,) = colours([frame])
    assert close(shown, (10, 200, 30))


def test_a_press_starts_a_ripple_where_the_key_is():
    engine = LightingEngine(Effect.ROW_RIPPLE, colour=Colour(255, 0, 0), background=Colour(0, 0, 40),
                            model="VMTN104")
    (resting,) = colours(engine.frames(3))
    assert close(resting, (0, 0, 40))
    engine.press(3, 8)
    lit = list(engine.frames(6))
    assert any(frame[3][8] != resting for frame in lit)
    assert engine.colour(3, 8) == lit[-1][3][8]


@pytest.mark.parametrize("row, column", [(-1, 0), (6, 0), (0, 22), (0, -1)])
def test_a_press_outside_the_grid_is_refused(row, column):
    engine = LightingEngine("reactiveKey")
    with pytest.raises(velmor.VelmorError) as error:
        engine.press(row, column)
    assert error.value.status is velmor.Status.BAD_ARGUMENT


def test_frames_yields_as_many_as_asked():
    assert len(list(LightingEngine("breathing").frames(4))) == 4


def test_a_second_engine_takes_the_library_over_and_the_first_raises():
    first = LightingEngine("staticLight", colour=Colour(1, 2, 3))
    second = LightingEngine("staticLight", colour=Colour(90, 90, 90))
    for use in (first.frame, lambda: first.press(3, 8), lambda: first.colour(0, 0), lambda: first.set("breathing")):
        with pytest.raises(velmor.EngineReplacedError):
            use()
    assert close(second.frame()[0][0], (90, 90, 90))


def test_whole_settings_or_their_fields_not_both():
    with pytest.raises(TypeError):
        LightingEngine(velmor.LightSettings(Effect.TWINKLE), colour=Colour(1, 2, 3))
    assert LightingEngine(velmor.LightSettings(Effect.TWINKLE)).settings.effect is Effect.TWINKLE
