"""Profile and macro files, the onboard macro block and the onboard
conversions."""

import pytest

import velmor
from velmor import Colour, Effect, LightSettings, MacroEvent, MacroFile, ProfileFile, Status, VelmorError


@pytest.fixture
def profiles(tmp_path):
    file = ProfileFile(tmp_path / "profiles.xml").create()
    file.add_profile("1", "Gaming")
    return file


@pytest.fixture
def macros(tmp_path):
    file = MacroFile(tmp_path / "macros.xml").create()
    file.add_macro("1", "Burst")
    return file


def test_profiles_are_listed_renamed_and_deleted(profiles):
    profiles.add_profile("2", "Work")
    assert profiles.profiles() == [("1", "Gaming"), ("2", "Work")]
    profiles.rename_profile("2", "Office")
    profiles.delete_profile("1")
    assert profiles.profiles() == [("2", "Office")]
    assert not profiles.has_profile("1")


def test_a_stored_light_comes_back_as_it_was_given(profiles):
    given = LightSettings(Effect.ROW_RIPPLE, colour=Colour(0, 170, 255), background=Colour(1, 2, 3),
                          multicolour=True, direction=1, brightness=4, speed=3)
    profiles.add_light("1", given)
    assert profiles.light("1", "rowRipple") == given


def test_a_light_the_profile_lacks_is_not_found(profiles):
    with pytest.raises(VelmorError) as error:
        profiles.light("1", Effect.TWINKLE)
    assert error.value.status is Status.NOT_FOUND


def test_a_file_that_is_not_there_is_not_found(tmp_path):
    with pytest.raises(VelmorError) as error:
        MacroFile(tmp_path / "none.xml").events("1")
    assert error.value.status is Status.NOT_FOUND


PRESS = MacroEvent(4, down=True, delay=10, name="A")
RELEASE = MacroEvent(4, down=False, delay=300, name="A")
CLICK = MacroEvent(513, down=True, delay=40, mouse=True, name="Left Click Down")


def test_macro_events_round_trip_in_order(macros):
    macros.add_events("1", [PRESS, RELEASE, CLICK])
    assert macros.events("1") == [PRESS, RELEASE, CLICK]
    assert macros.macros() == [("1", "Burst")]


def test_events_for_a_missing_macro_are_not_found(macros):
    with pytest.raises(VelmorError) as error:
        macros.add_events("9", [PRESS])
    assert error.value.status is Status.NOT_FOUND


def test_macros_are_renamed_and_deleted(macros):
    macros.rename_macro("1", "Rapid")
    assert macros.macros() == [("1", "Rapid")]
    macros.delete_macro("1")
    assert not macros.has_macro("1")
    with pytest.raises(VelmorError):
        macros.delete_macro("1")


@pytest.mark.parametrize("events, start", [
    ([], []),
    ([MacroEvent(4, down=True, delay=500)], [4, 0x10, 0, 0]),
    ([PRESS, RELEASE], [4, 0x10, 0x01, 0x2C, 4, 0x00, 0, 0]),
    ([MacroEvent(519, down=False, mouse=True), MacroEvent(4, delay=256)], [4, 0x01, 1, 0, 4, 0x10, 0, 0]),
])
def test_onboard_block_holds_one_record_per_event(events, start):
    block = velmor.onboard_block(events)
    assert len(block) == velmor.ONBOARD_MACRO_BLOCK_SIZE
    assert list(block) == start + [0] * (velmor.ONBOARD_MACRO_BLOCK_SIZE - len(start))


def test_onboard_block_takes_at_most_62_events():
    block = velmor.onboard_block([MacroEvent(5 + i % 3, delay=1) for i in range(velmor.ONBOARD_MACRO_EVENTS + 5)])
    assert len(block) == velmor.ONBOARD_MACRO_BLOCK_SIZE
    assert all(block[i] != 0 for i in range(0, len(block), 4))


def test_the_onboard_memory_becomes_the_profile(profiles, macros):
    macros.add_events("1", [PRESS, RELEASE])
    memory = bytearray(velmor.ONBOARD_BUFFER_SIZE)
    memory[1536 + 8:1536 + 8 + velmor.ONBOARD_MACRO_BLOCK_SIZE] = velmor.onboard_block(macros.events("1"))
    key_entry = 4 * (3 * 22 + 2)  # the key at row 3, column 2 sends key code 5
    memory[key_entry:key_entry + 2] = bytes([0, 5])
    profiles.load_onboard("1", bytes(memory))
    assert [(e.key_code, e.down) for e in profiles.bound_macro_events("1", "0")] == [(4, True), (4, False)]
    bound = profiles.bound_keys("1")
    assert len(bound) == 1
    assert profiles.binding("1", bound[0])["keyCode"] == bound[0]


@pytest.mark.parametrize("buffer, parts", [(bytes(100), velmor.ONBOARD_PARTS), (bytes(12288), ["colours"])],
                         ids=["short buffer", "unknown part"])
def test_a_short_buffer_or_an_unknown_part_is_refused(profiles, buffer, parts):
    with pytest.raises((VelmorError, ValueError)):
        profiles.load_onboard("1", buffer, parts)


LIGHT = LightSettings(Effect.ROW_RIPPLE)
BUFFER = bytes(velmor.ONBOARD_BUFFER_SIZE)


@pytest.mark.parametrize("call, status", [
    (lambda p, m, missing: ProfileFile(missing / "profiles.xml").create(), Status.NOT_WRITTEN),
    (lambda p, m, missing: ProfileFile(missing).add_profile("1", "Gaming"), Status.NOT_FOUND),
    (lambda p, m, missing: ProfileFile(missing).profiles(), Status.NOT_FOUND),
    (lambda p, m, missing: p.add_light("9", LIGHT), Status.NOT_FOUND),
    (lambda p, m, missing: p.rename_profile("9", "Work"), Status.NOT_FOUND),
    (lambda p, m, missing: p.delete_profile("9"), Status.NOT_FOUND),
    (lambda p, m, missing: p.light("9", Effect.ROW_RIPPLE), Status.NOT_FOUND),
    (lambda p, m, missing: ProfileFile(missing).load_onboard("1", BUFFER), Status.NOT_FOUND),
    (lambda p, m, missing: p.load_onboard("9", BUFFER, ["lights"]), Status.NOT_FOUND),
    (lambda p, m, missing: MacroFile(missing).add_macro("1", "Burst"), Status.NOT_FOUND),
    (lambda p, m, missing: m.rename_macro("9", "Rapid"), Status.NOT_FOUND),
    (lambda p, m, missing: m.delete_macro("9"), Status.NOT_FOUND),
], ids=["create in a missing folder", "add a profile to no file", "list no file", "light of no profile",
        "rename no profile", "delete no profile", "read a light of no profile", "onboard into no file",
        "onboard into no profile", "add a macro to no file", "rename no macro", "delete no macro"])
def test_every_call_that_did_not_do_what_it_says_raises(profiles, macros, tmp_path, call, status):
    before = open(profiles.path, "rb").read()
    with pytest.raises(VelmorError) as error:
        call(profiles, macros, tmp_path / "missing")
    assert error.value.status is status
    assert error.value.text and error.value.text in str(error.value)
    assert open(profiles.path, "rb").read() == before


def test_tests_answer_no_for_what_is_not_there(profiles, macros, tmp_path):
    assert not profiles.has_profile("9")
    assert not ProfileFile(tmp_path / "none.xml").has_profile("1")
    assert not macros.has_macro("9")
    assert profiles.has_profile("1") and macros.has_macro("1")
