"""Version, the simulated keyboards, the tables and the firmware upgrade."""

import os
import re
import subprocess
import sys

import pytest

import velmor

from conftest import HEADER

ARCUS = dict(model="VMAR87", vid=0x7E57, pid=0x1087, firmware_build="2025/9/3 10:20:30", product="Arcus 87")
TERN = dict(model="VMTN104", vid=0x7E58, pid=0x4104, firmware_build="2025/6/21 09:15:00", product="Tern 104")


def test_version_is_the_library_text():
    assert re.fullmatch(r"V_1\.0\.9\.\d{8}", velmor.version())


def test_keyboards_are_the_simulated_ones_with_their_identity():
    found = velmor.keyboards()
    assert [k.answered for k in found] == [True, True]
    for keyboard, expected in zip(found, (ARCUS, TERN)):
        assert {name: getattr(keyboard, name) for name in expected} == expected
        assert keyboard.path in velmor.keyboard_paths()
        assert keyboard.path.startswith("/dev/hidraw") and "#mi_02" in keyboard.path


def test_model_table_describes_each_keyboard():
    table = velmor.models()
    assert table["VMAR87"].key_count == 87
    assert table["VMTN104"].key_count == 104
    assert [k.description() for k in velmor.keyboards()] == [table["VMAR87"], table["VMTN104"]]
    assert list(table) == sorted(table)


def test_support_list_holds_the_simulated_ids():
    ids = {(row.vid, row.pid) for row in velmor.supported_keyboards()}
    assert {(0x7E57, 0x1087), (0x7E58, 0x4104)} <= ids


def test_a_path_that_names_no_keyboard_does_not_answer():
    assert velmor.keyboard("/dev/hidraw99#mi_02") == velmor.Keyboard(path="/dev/hidraw99#mi_02", answered=False)


def image(tmp_path, packets):
    path = tmp_path / "firmware.bin"
    path.write_bytes(bytes(i * 7 % 256 for i in range(48 * packets)))
    return str(path)


def test_firmware_upgrade_sends_every_packet(tmp_path):
    seen = []
    with velmor.upgrade_handle(velmor.keyboards()[0].path) as handle:
        velmor.upgrade_firmware(handle, image(tmp_path, 20), progress=lambda total, done: seen.append((total, done)))
    assert seen and seen[-1][0] == seen[-1][1] == len(seen)


@pytest.mark.parametrize("make_image", [
    lambda tmp: str(tmp / "missing.bin"),
    lambda tmp: str(tmp),
    lambda tmp: (tmp / "big.bin").write_bytes(bytes(velmor.FIRMWARE_IMAGE_MAX_SIZE + 1)) or str(tmp / "big.bin"),
    lambda tmp: (tmp / "empty.bin").write_bytes(b"") or str(tmp / "empty.bin"),
], ids=["missing", "a folder", "too large", "empty"])
def test_an_unusable_image_is_refused_before_anything_is_sent(tmp_path, make_image):
    with velmor.upgrade_handle(velmor.keyboards()[0].path) as handle:
        with pytest.raises((velmor.FirmwareUpgradeError, OSError)):
            velmor.upgrade_firmware(handle, make_image(tmp_path))


FAULTY = """
import velmor
velmor.use_simulator(faulty_keyboard=True)
velmor.silence_diagnostics()
silent = [k for k in velmor.keyboards() if not k.answered]
print(len(silent), silent[0].model)
refusing = [k for k in velmor.keyboards() if k.pid == 0x1084]
with velmor.upgrade_handle(refusing[0].path) as handle:
    try:
        velmor.upgrade_firmware(handle, {image!r})
    except velmor.FirmwareUpgradeError as error:
        print(error.result)
"""


def test_the_faulty_keyboards_stay_silent_or_refuse_the_third_packet(tmp_path):
    env = dict(os.environ)
    env.pop("VELMOR_SIMULATED_KEYBOARDS", None)
    out = subprocess.run([sys.executable, "-c", FAULTY.format(image=image(tmp_path, 10))], env=env,
                         capture_output=True, text=True, check=True).stdout.split()
    assert out[:2] == ["1", "None"]
    assert int(out[2]) == 103


def test_every_upgrade_result_has_the_header_name():
    text = HEADER.read_text()
    named = {name: int(value) for name, value in re.findall(r"\bVELMOR_UPGRADE_(\w+)\s*=\s*(-?\d+)", text)}
    assert {r.name: r.value for r in velmor.UpgradeResult} == named
    for result in velmor.UpgradeResult:
        error = velmor.FirmwareUpgradeError(result)
        assert error.result is result and error.status is result and result.name in str(error)
    assert "NOT_ENABLED" not in str(velmor.FirmwareUpgradeError(-1))


def test_an_empty_image_is_refused_as_not_sent_and_sends_nothing(tmp_path):
    empty = tmp_path / "empty.bin"
    empty.write_bytes(b"")
    seen = []
    with velmor.upgrade_handle(velmor.keyboards()[0].path) as handle:
        with pytest.raises(velmor.FirmwareUpgradeError, match="is empty") as error:
            velmor.upgrade_firmware(handle, str(empty), progress=lambda total, done: seen.append(done))
    assert error.value.result is velmor.UpgradeResult.NOT_SENT and seen == []


def test_an_exception_of_the_progress_callback_is_raised_once_the_transfer_ends(tmp_path, capfd):
    calls = []

    def progress(total, done):
        calls.append(done)
        raise RuntimeError(f"stopped at {done}")

    with velmor.upgrade_handle(velmor.keyboards()[0].path) as handle:
        with pytest.raises(RuntimeError, match="stopped at 1"):
            velmor.upgrade_firmware(handle, image(tmp_path, 40), progress=progress)
    assert calls == [1]
    assert capfd.readouterr().err == ""
