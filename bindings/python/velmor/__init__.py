"""velmor: Python access to velmorSdk, the keyboard SDK for RGB and
Hall-effect gaming keyboards, through its C interface (ctypes; nothing to
compile).

The library is looked for where ``VELMOR_LIBRARY`` points, beside this
package, then where the system installs it; :func:`use_simulator` loads the
simulated keyboards ahead of it (from ``VELMOR_SIMULATOR``, beside the
library, or installed), for tests and demonstrations.

>>> import velmor
>>> simulator = velmor.use_simulator()
>>> [k.model for k in velmor.keyboards()]
['VMAR87', 'VMTN104']
"""

from ._c import FIRMWARE_IMAGE_MAX_SIZE, ONBOARD_BUFFER_SIZE, ONBOARD_MACRO_BLOCK_SIZE, ONBOARD_MACRO_EVENTS
from ._loader import LoadError, use_simulator
from .device import (FirmwareUpgradeError, Keyboard, Model, SupportedKeyboard, UpgradeResult, keyboard,
                     keyboard_paths, keyboards, models, package_version, supported_keyboards, upgrade_firmware,
                     upgrade_handle, version)
from .diagnostics import on_diagnostic, silence_diagnostics, to_standard_output
from .errors import Status, VelmorError
from .lighting import (COLUMNS, ROWS, SIDE_LEDS, Colour, Effect, EngineReplacedError, Frame, LightingEngine,
                       LightSettings, SideEffect, SideFrame)
from .store import ONBOARD_PARTS, MacroEvent, MacroFile, ProfileFile, onboard_block

__all__ = [
    "COLUMNS", "Colour", "FIRMWARE_IMAGE_MAX_SIZE", "ONBOARD_BUFFER_SIZE", "ONBOARD_MACRO_BLOCK_SIZE",
    "ONBOARD_MACRO_EVENTS", "Effect", "EngineReplacedError", "FirmwareUpgradeError", "Frame", "Keyboard", "LightSettings",
    "LightingEngine", "LoadError", "MacroEvent", "MacroFile", "Model", "ONBOARD_PARTS", "ProfileFile", "ROWS",
    "SIDE_LEDS", "SideEffect", "SideFrame",
    "Status", "SupportedKeyboard", "UpgradeResult", "VelmorError", "keyboard", "keyboard_paths", "keyboards",
    "models", "on_diagnostic", "onboard_block", "package_version", "silence_diagnostics", "supported_keyboards", "to_standard_output",
    "upgrade_firmware", "upgrade_handle", "use_simulator", "version",
]

