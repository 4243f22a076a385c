"""Finding and loading the shared library, and the simulated keyboards before it."""

from __future__ import annotations

import contextlib
import ctypes
import os
import sys
import threading
from pathlib import Path
from typing import Any, Callable, Dict, Iterator, List, Optional, Tuple

LIBRARY_VARIABLE = "VELMOR_LIBRARY"
SIMULATOR_VARIABLE = "VELMOR_SIMULATOR"
# Read by the simulator when it loads: which demonstration keyboards to plug.
DEMO_KEYBOARDS_VARIABLE = "VELMOR_SIMULATED_KEYBOARDS"
WITH_FAULTY_KEYBOARDS = "with-faulty-keyboards"

if sys.platform == "win32":
    LIBRARY_NAMES: Tuple[str, ...] = ("velmorSdk.dll",)
    # On Windows the simulator is a hidapi.dll of its own: loaded first, it is
    # the hidapi that velmorSdk.dll binds to. The library's own folder holds
    # the real one: the simulator is in simulated-keyboard/ of the build tree,
    # or in dist-simulated-keyboard/ beside the distribution's dist/.
    SIMULATOR_NAME = "hidapi.dll"
    SIMULATOR_BESIDE_LIBRARY: Tuple[str, ...] = ("simulated-keyboard", "../dist-simulated-keyboard")
    INSTALLED_LIBRARY_DIRS: Tuple[str, ...] = ()
else:
    LIBRARY_NAMES = ("libvelmorSdk.so.1", "libvelmorSdk.so")
    SIMULATOR_NAME = "libsimhid.so"
    # Where the simulator sits relative to the library: the install tree puts
    # it in a folder of the library's name, the build tree in simulator/.
    SIMULATOR_BESIDE_LIBRARY = ("velmorSdk", "simulator", ".")
    INSTALLED_LIBRARY_DIRS = (
        "/usr/lib/x86_64-linux-gnu",
        "/usr/lib/i386-linux-gnu",
        "/usr/lib64",
        "/usr/lib",
        "/usr/local/lib/x86_64-linux-gnu",
        "/usr/local/lib64",
        "/usr/local/lib",
    )


class LoadError(OSError):
    """The shared library or the simulated keyboards could not be found or loaded."""


_simulator: Optional[ctypes.CDLL] = None

# The library takes no lock of its own: every call of this package holds
# this one, so that an application's threads never interleave in it. A
# callback the library makes runs on the calling thread and may call again.
_calls = threading.RLock()
#: Run after every call, the lock still held (the diagnostics' flush).
after_call: List[Callable[[], None]] = []


class Library:
    """The loaded library, each function called under the package's lock."""

    #: The package's lock, for several calls and what they fill taken as one.
    lock = _calls

    def __init__(self, cdll: ctypes.CDLL) -> None:
        self._cdll = cdll

    def __getattr__(self, name: str) -> Callable[..., Any]:
        """A function's first use; it is kept as an attribute, which later
        uses find without coming here."""
        function = getattr(self._cdll, name)

        def serialised(*arguments: Any) -> Any:
            with _calls:
                try:
                    return function(*arguments)
                finally:
                    for hook in after_call:
                        hook()

        setattr(self, name, serialised)
        return serialised



_library: Optional[Library] = None


def _existing(paths: Iterator[Path]) -> Optional[Path]:
    for path in paths:
        if path.is_file():
            return path
    return None


def _library_candidates() -> Iterator[Path]:
    """Paths the library may have before asking the system loader: the
    environment's choice, then beside this package."""
    chosen = os.environ.get(LIBRARY_VARIABLE)
    if chosen:
        yield Path(chosen)
        return
    here = Path(__file__).resolve().parent
    for folder in (here, here.parent, _checkout_build(here)):
        for name in LIBRARY_NAMES:
            yield folder / name


def _checkout_build(package: Path) -> Path:
    """The normal build's folder, when this package is that of a checkout
    (bindings/python/velmor) built as the README says."""
    return package.parents[2] / "build"


def _library_path() -> Optional[Path]:
    """The library's file when known before loading; None leaves the search
    to the system loader (an installed library)."""
    chosen = os.environ.get(LIBRARY_VARIABLE)
    found = _existing(_library_candidates())
    if chosen and found is None:
        raise LoadError(f"{LIBRARY_VARIABLE} names {chosen}, which is not a file")
    return found


def _simulator_candidates(library: Optional[Path]) -> Iterator[Path]:
    chosen = os.environ.get(SIMULATOR_VARIABLE)
    if chosen:
        yield Path(chosen)
        return
    folders = [library.parent] if library is not None else []
    folders += [Path(d) for d in INSTALLED_LIBRARY_DIRS]
    for folder in folders:
        for relative in SIMULATOR_BESIDE_LIBRARY:
            yield folder / relative / SIMULATOR_NAME


def _load_library() -> ctypes.CDLL:
    path = _library_path()
    names = [str(path)] if path is not None else list(LIBRARY_NAMES)
    errors = []
    for name in names:
        try:
            return ctypes.CDLL(name)
        except OSError as error:
            errors.append(str(error))
    raise LoadError(
        "velmorSdk was not found (set " + LIBRARY_VARIABLE + " to its path): " + "; ".join(errors)
    )


def library() -> Library:
    """The loaded library, loaded on first use; its diagnostic messages go
    to the logger ``velmor`` from the start."""
    global _library
    with _calls:
        if _library is None:
            from . import _c, diagnostics

            _library = Library(_c.declare(_load_library()))
            diagnostics.on_diagnostic(None)
        return _library


def simulator() -> Optional[ctypes.CDLL]:
    """The loaded simulator, or None when the real HID layer is in use."""
    return _simulator


def use_simulator(faulty_keyboard: bool = False) -> Path:
    """Loads the simulated keyboards ahead of the library, as ``velmor
    --simulate`` does, so that every HID call of the library lands on them.

    Two demonstration keyboards are plugged in; ``faulty_keyboard`` adds
    two more: one that answers no identity request, and one that answers but
    refuses the third firmware packet. Must be called before anything else of this package touches the
    library. Returns the simulator's path.
    """
    global _simulator
    if _simulator is not None:
        return Path(_simulator._name)
    if _library is not None:
        raise LoadError("the library is already loaded with the real HID layer; call use_simulator() first")
    path = _existing(_simulator_candidates(_library_path()))
    if path is None:
        raise LoadError(
            "the simulated keyboard library was not found (set " + SIMULATOR_VARIABLE + " to its path)"
        )
    os.environ.setdefault(DEMO_KEYBOARDS_VARIABLE, WITH_FAULTY_KEYBOARDS if faulty_keyboard else "1")
    _simulator = _load_simulator(path, _library_path())
    return path


def _load_simulator(path: Path, library: Optional[Path]) -> ctypes.CDLL:
    if sys.platform != "win32":
        # Global, so that the library loaded next binds its hidapi calls here.
        return ctypes.CDLL(str(path), mode=ctypes.RTLD_GLOBAL)
    # velmorSdk.dll imports hidapi.dll by name, and Windows gives it the
    # module of that name already loaded: this one. The simulator reads its
    # keyboards from msvcrt.dll's own copy of the environment, which
    # os.environ does not reach, and takes the run-time DLLs from beside the
    # library, whose folder is searched while it loads.
    setting = f"{DEMO_KEYBOARDS_VARIABLE}={os.environ[DEMO_KEYBOARDS_VARIABLE]}"
    ctypes.CDLL("msvcrt")._putenv(setting.encode())
    with contextlib.ExitStack() as folders:
        if library is not None:
            folders.enter_context(os.add_dll_directory(str(library.resolve().parent)))
        simulator = ctypes.CDLL(str(path))
    return simulator
