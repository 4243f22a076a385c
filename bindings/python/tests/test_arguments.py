"""Arguments the library would take as another value are refused before
they reach it, by the ranges both bindings read (velmor/ranges.json)."""

import json
import re
from pathlib import Path

import pytest

import velmor
from velmor import Colour, LightSettings, MacroEvent

from conftest import HEADER

RANGES = json.loads((Path(velmor.__file__).parent / "ranges.json").read_text())


def test_the_ranges_are_those_the_header_documents():
    header = HEADER.read_text()
    defined = {name: int(value) for name, value in re.findall(r"#define VELMOR_(\w+) (\d+)", header)}
    assert RANGES["row"] == [0, defined["GRID_ROWS"] - 1]
    assert RANGES["column"] == [0, defined["GRID_COLUMNS"] - 1]
    assert re.search(r"int32_t ledModeR;\s*///< mode colour, red (\d+)-(\d+)", header).groups() == ("0", "255")
    assert RANGES["colourChannel"] == [0, 255]
    assert re.search(r"ledDirection;\s*///< 6 is stored as 0, 7 as 1", header)
    assert RANGES["direction"] == [0, 7]
    low, high = map(int, re.search(r"or (\d+)-(\d+) for mouse buttons", header).groups())
    assert all(low <= code <= high for code in RANGES["mouseButtonCodes"])
    assert re.search(r"group 0-2 selects light0-light2", header) and RANGES["lightGroup"] == [0, 2]


@pytest.mark.parametrize("settings, error", [
    (dict(colour=(300, -5, 999)), ValueError),
    (dict(colour=(10, 20)), ValueError),
    (dict(colour=(10, 20, 30, 40)), ValueError),
    (dict(background=(0, 0, 256)), ValueError),
    (dict(colour="white"), TypeError),
    (dict(colour=(1.5, 2, 3)), TypeError),
    (dict(direction=99), ValueError),
    (dict(direction=-1), ValueError),
    (dict(brightness=2 ** 32), ValueError),
    (dict(target=2), ValueError),
    (dict(multicolour=1), TypeError),
    (dict(effect="7"), TypeError),
])
def test_light_settings_out_of_range_are_refused(settings, error):
    with pytest.raises(error):
        LightSettings(**settings)


def test_light_settings_at_the_ends_of_the_ranges_are_kept():
    given = LightSettings(colour=[0, 255, 7], background=(255, 255, 255), direction=7, target=1)
    assert given.colour == Colour(0, 255, 7) and given.direction == 7


@pytest.mark.parametrize("event, error", [
    (dict(key_code=99999), ValueError),
    (dict(key_code=0), ValueError),
    (dict(key_code=256), ValueError),
    (dict(key_code=4, delay=-5), ValueError),
    (dict(key_code=4, delay=65536), ValueError),
    (dict(key_code=4, mouse=True), ValueError),
    (dict(key_code=515, mouse=True), ValueError),
    (dict(key_code=513), ValueError),
    (dict(key_code="4"), TypeError),
    (dict(key_code=4, delay=1.0), TypeError),
    (dict(key_code=4, down="up"), TypeError),
    (dict(key_code=4, name=None), TypeError),
])
def test_macro_events_out_of_range_are_refused(event, error):
    with pytest.raises(error):
        MacroEvent(**event)


def test_macro_events_at_the_ends_of_the_ranges_make_their_records():
    block = velmor.onboard_block([MacroEvent(255), MacroEvent(520, down=False, mouse=True, delay=65535)])
    assert list(block[:8]) == [255, 0x10, 0xFF, 0xFF, 4, 0x01, 0, 0]


def test_an_engine_for_a_keyboard_that_did_not_answer_is_refused_by_its_model():
    silent = velmor.Keyboard(path="/dev/hidraw99#mi_02", answered=False)
    with pytest.raises(TypeError, match="did not answer"):
        velmor.LightingEngine("staticLight", model=silent.model)


@pytest.mark.parametrize("call, error", [
    (lambda e: e.press(2 ** 32 + 3, 8), ValueError),
    (lambda e: e.press("3", 8), TypeError),
    (lambda e: e.colour(6, 0), ValueError),
    (lambda e: velmor.LightingEngine("staticLight", key_count=-1), ValueError),
    (lambda e: velmor.LightingEngine("staticLight", side_light="yes"), TypeError),
    (lambda e: velmor.LightingEngine(7.0), TypeError),
])
def test_engine_arguments_out_of_range_are_refused(call, error):
    engine = velmor.LightingEngine("reactiveKey")
    with pytest.raises(error):
        call(engine)


def test_store_and_upgrade_arguments_out_of_range_are_refused(tmp_path):
    profiles = velmor.ProfileFile(tmp_path / "profiles.xml").create()
    profiles.add_profile("1", "Gaming")
    with pytest.raises(ValueError):
        profiles.add_light("1", LightSettings(), group=3)
    with pytest.raises(TypeError):
        profiles.add_light("1", {"effect": 0})
    with pytest.raises(ValueError):
        profiles.light("1", "staticLight", group=-1)
    image = tmp_path / "firmware.bin"
    image.write_bytes(bytes(96))
    with velmor.upgrade_handle(velmor.keyboards()[0].path) as handle:
        with pytest.raises(ValueError):
            velmor.upgrade_firmware(handle, str(image), finish_mode=7)
