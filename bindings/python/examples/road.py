"""An application's road through velmorSdk: list the keyboards and ask who
they are, store a light in a profile and run it, turn a macro into its
onboard block, convert the keyboard's memory into the profile, upgrade.
Run with --simulate to use the simulated keyboards."""
import sys, tempfile
from pathlib import Path
import velmor

if "--simulate" in sys.argv:
    velmor.use_simulator()
velmor.silence_diagnostics()                                     # the library's own lines
folder = Path(tempfile.mkdtemp())
for k in velmor.keyboards():                                     # list, ask
    print(f"{k.path}: {k.model} {k.vid:04X}:{k.pid:04X}, firmware {k.firmware_build}")
first = velmor.keyboards()[0]
model = first.description()
if first.model is None or model is None:
    sys.exit(f"{first.path} did not answer")
profiles = velmor.ProfileFile(folder / "profiles.xml").create()  # store
profiles.add_profile("1", "Gaming")
profiles.add_light("1", velmor.LightSettings(velmor.Effect.ROW_RIPPLE, multicolour=True))
engine = velmor.LightingEngine(profiles.light("1", "rowRipple"), model=first.model,  # light
                               key_count=model.key_count)
engine.press(3, 8)
frame = list(engine.frames(8))[-1]
print("key at row 3, column 8 shows", tuple(frame[3][8]))
macros = velmor.MacroFile(folder / "macros.xml").create()       # macro block
macros.add_macro("1", "Burst")
macros.add_events("1", [velmor.MacroEvent(4, down=True, delay=20), velmor.MacroEvent(4, down=False, delay=35)])
block = velmor.onboard_block(macros.events("1"))
print("onboard block:", block[:8].hex(" "), f"... ({len(block)} bytes)")
memory = bytearray(velmor.ONBOARD_BUFFER_SIZE)                   # convert
memory[1536 + 8:1536 + 8 + len(block)] = block                   # macro 0, after its header
profiles.load_onboard("1", bytes(memory))
print("bound macro 0 has", len(profiles.bound_macro_events("1", "0")), "events")
image = folder / "firmware.bin"                                  # upgrade
image.write_bytes(bytes(i * 7 % 256 for i in range(48 * 40)))
with velmor.upgrade_handle(first.path) as handle:
    velmor.upgrade_firmware(handle, str(image))
print("firmware upgraded")
