"""The lighting engine through the package: effects by name and constant,
presses, frames."""

import ctypes
import pickle
import re
import subprocess
import sys

import pytest

import velmor
from velmor import Colour, Effect, LightingEngine, LightSettings, SideEffect

from velmor._loader import library

from conftest import HEADER


def header_constants(prefix):
    text = HEADER.read_text()
    return {name: int(value) for name, value in re.findall(rf"\b{prefix}(\w+)\s*=\s*(-?\d+)", text)}


def test_statuses_are_the_header_constants():
    assert {s.name: s.value for s in velmor.Status} == header_constants("VELMOR_STATUS_")


def library_effects(function):
    count = ctypes.c_int32()
    names = getattr(library(), function)(ctypes.byref(count))
    return [(names[i].type, names[i].name.decode()) for i in range(count.value)]


@pytest.mark.parametrize("family, function", [
    (Effect, "velmor_KeyboardEffectNames"), (SideEffect, "velmor_SideEffectNames")])
def test_the_effects_are_the_librarys_in_type_order(family, function):
    assert [(e.value, e.tool_name) for e in family] == library_effects(function)
    assert len(family) == len(library_effects(function))


def test_an_effect_is_an_int_under_its_constants_name():
    assert Effect.ROW_RIPPLE == 7 and Effect(7) is Effect.ROW_RIPPLE and Effect["ROW_RIPPLE"] is Effect.ROW_RIPPLE
    assert (Effect.ROW_RIPPLE.name, repr(Effect.ROW_RIPPLE), str(Effect.ROW_RIPPLE)) == (
        "ROW_RIPPLE", "<Effect.ROW_RIPPLE: 7>", "7")
    assert pickle.loads(pickle.dumps(SideEffect.SIDE_WAVE)) is SideEffect.SIDE_WAVE
    assert isinstance(Effect.TWINKLE, Effect) and not isinstance(SideEffect.SIDE_OFF, Effect)
    assert SideEffect.named("sideWave") is SideEffect.SIDE_WAVE and SideEffect.SIDE_WAVE.tool_name == "sideWave"
    with pytest.raises(AttributeError):
        Effect.SIDE_WAVE
    with pytest.raises(ValueError):
        Effect(10)


def test_importing_the_package_loads_no_library():
    """The effects are read on first use, so use_simulator() may follow the import."""
    code = ("import velmor, velmor._loader as l; from velmor import Effect, LightSettings; "
            "assert l._library is None; velmor.use_simulator(); assert LightSettings().effect is Effect.STATIC_LIGHT")
    subprocess.run([sys.executable, "-c", code], check=True)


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


def flat(frame):
    return bytes(channel for row in frame for colour in row for channel in colour)


def shown(engine):
    """The grid as CVelmorHid_lightColorMix gives it now, which changes nothing."""
    return tuple(tuple(engine.colour(row, column) for column in range(velmor.COLUMNS)) for row in range(velmor.ROWS))


@pytest.mark.parametrize("effect, fields, presses", [
    (Effect.ROW_RIPPLE, dict(colour=Colour(255, 0, 0), background=Colour(0, 0, 40), multicolour=True),
     {0: (3, 8), 9: (1, 15)}),
    (Effect.REACTIVE_KEY, dict(background=Colour(20, 24, 60), multicolour=True), {1: (0, 0), 2: (5, 21)}),
    (Effect.AUTO_RIPPLE, dict(), {}),
])
def test_friendly_and_raw_frames_are_the_grid_each_step_leaves(effect, fields, presses):
    engine = LightingEngine(effect, model="VMTN104", **fields)
    raw = []
    for number in range(30):
        if number in presses:
            engine.press(*presses[number])
        if number % 2:
            assert engine.frame() == shown(engine)
        else:
            raw.append(engine.frame_bytes())
            assert raw[-1] == flat(shown(engine))
    assert len(set(raw)) > 1


def test_a_raw_frame_holds_each_key_at_its_place():
    engine = LightingEngine("staticLight", colour=Colour(10, 200, 30))
    engine.press(2, 5)
    raw = engine.frame_bytes()
    assert len(raw) == 3 * velmor.ROWS * velmor.COLUMNS
    assert raw == bytes([9, 199, 29]) * (velmor.ROWS * velmor.COLUMNS)
    reactive = LightingEngine("reactiveKey", colour=Colour(255, 0, 0))
    reactive.press(2, 5)
    raw = reactive.frame_bytes()
    place = 3 * (2 * velmor.COLUMNS + 5)
    assert raw[place] > 0 and raw.count(0) == len(raw) - 1


def test_a_raw_frame_of_settings_from_a_file_cuts_each_channel_to_a_byte():
    record = LightSettings(Effect.STATIC_LIGHT).record()
    record.ledModeR, record.ledModeG, record.ledModeB = 1000, -50, 128
    engine = LightingEngine(LightSettings.from_record(record))
    assert engine.frame()[0][0] == Colour(996, -49, 127)
    assert engine.frame_bytes()[:3] == bytes([255, 0, 127])


def test_side_frames_show_the_side_effect_while_the_side_light_is_on():
    engine = LightingEngine("staticLight", side_light=True)
    engine.set_side("sideStatic", colour=Colour(0, 100, 200), background=Colour(5, 5, 5), leds=12)
    frame = engine.side_frame()
    assert len(frame) == velmor.SIDE_LEDS and set(frame) == {Colour(0, 99, 199)}
    assert engine.side_frame_bytes() == bytes([0, 99, 199]) * velmor.SIDE_LEDS
    engine.set_side(SideEffect.SIDE_BREATHING, multicolour=True)
    breathing = [engine.side_frame() for _ in range(4)]
    assert breathing[0][0] != breathing[3][0]

    still = LightingEngine("staticLight", side_light=False)
    still.set_side("sideBreathing", multicolour=True)
    assert len({still.side_frame_bytes() for _ in range(4)}) == 1


@pytest.mark.parametrize("leds, error", [(61, ValueError), (-1, ValueError), (True, TypeError)])
def test_side_leds_outside_the_strip_are_refused(leds, error):
    with pytest.raises(error):
        LightingEngine("staticLight").set_side("sideStatic", leds=leds)
