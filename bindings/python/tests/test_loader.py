"""How the package finds velmorSdk.dll and the simulated keyboard's hidapi.dll
on Windows, tried here with the platform, the DLL directories and the loads
faked: a copy of the loader runs as on Windows over folders laid out as the
distribution, the build tree and an application keep them."""

import os
import shutil
import sys
import types
from pathlib import Path

import pytest

import velmor._loader

LOADER = Path(velmor._loader.__file__)

# What each layout holds, beside the folder the loader's copy sits in
# (site/velmor, as a package installed with the application).
LAYOUTS = {
    "distribution": ["dist/velmorSdk.dll", "dist/hidapi.dll", "dist-simulated-keyboard/hidapi.dll"],
    "build tree": ["bin/velmorSdk.dll", "bin/hidapi.dll", "bin/simulated-keyboard/hidapi.dll"],
    "beside the package": ["site/velmor/velmorSdk.dll", "site/velmor/hidapi.dll",
                           "site/velmor/simulated-keyboard/hidapi.dll"],
    "simulator named": ["dist/velmorSdk.dll", "dist/hidapi.dll", "demo/hidapi.dll"],
}

# layout, VELMOR_LIBRARY, VELMOR_SIMULATOR, the library and the simulator loaded.
CASES = [
    ("distribution", "dist/velmorSdk.dll", None, "dist/velmorSdk.dll", "dist-simulated-keyboard/hidapi.dll"),
    ("build tree", "bin/velmorSdk.dll", None, "bin/velmorSdk.dll", "bin/simulated-keyboard/hidapi.dll"),
    ("beside the package", None, None, "site/velmor/velmorSdk.dll", "site/velmor/simulated-keyboard/hidapi.dll"),
    ("simulator named", "dist/velmorSdk.dll", "demo/hidapi.dll", "dist/velmorSdk.dll", "demo/hidapi.dll"),
]


class Windows:
    """The process as the loader sees it: the DLLs loaded, in order, each
    with the DLL directories added while it loaded, and the settings made in
    msvcrt.dll's environment."""

    def __init__(self, monkeypatch):
        self.loads = []
        self.directories = []
        self.msvcrt_settings = []
        monkeypatch.setattr(velmor._loader.os, "add_dll_directory", self.add_dll_directory, raising=False)

    def add_dll_directory(self, folder):
        windows = self

        class Added:
            def __enter__(self):
                return self

            def __exit__(self, *exception):
                windows.directories.remove(folder)

        self.directories.append(folder)
        return Added()

    def CDLL(self, name, mode=0):
        self.loads.append((name, list(self.directories)))
        windows = self
        return types.SimpleNamespace(_name=name, _putenv=lambda setting: windows.msvcrt_settings.append(setting))


def windows_loader(monkeypatch, root, windows):
    """A copy of the loader, from root/site/velmor, as it runs on Windows."""
    package = root / "site" / "velmor"
    package.mkdir(parents=True, exist_ok=True)
    shutil.copy(LOADER, package / "_loader.py")
    copy = package / "_loader.py"
    loader = types.ModuleType("velmor_loader_on_windows")
    loader.__file__ = str(copy)
    with monkeypatch.context() as importing:
        importing.setattr(sys, "platform", "win32")
        exec(compile(copy.read_text(), str(copy), "exec"), loader.__dict__)
    monkeypatch.setattr(loader, "sys", types.SimpleNamespace(platform="win32"))
    monkeypatch.setattr(loader, "ctypes", types.SimpleNamespace(CDLL=windows.CDLL, RTLD_GLOBAL=0))
    return loader


@pytest.mark.parametrize("layout, library_variable, simulator_variable, library, simulator", CASES,
                         ids=[case[0] for case in CASES])
def test_the_simulator_is_loaded_first_with_the_librarys_folder_searched_then_the_library(
        monkeypatch, tmp_path, layout, library_variable, simulator_variable, library, simulator):
    for file in LAYOUTS[layout]:
        (tmp_path / file).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / file).touch()
    for variable, value in (("VELMOR_LIBRARY", library_variable), ("VELMOR_SIMULATOR", simulator_variable)):
        if value is None:
            monkeypatch.delenv(variable, raising=False)
        else:
            monkeypatch.setenv(variable, str(tmp_path / value))
    monkeypatch.delenv("VELMOR_SIMULATED_KEYBOARDS", raising=False)
    windows = Windows(monkeypatch)
    loader = windows_loader(monkeypatch, tmp_path, windows)

    assert os.path.normpath(loader.use_simulator()) == str(tmp_path / simulator)
    loader._load_library()

    library_folder = str((tmp_path / library).resolve().parent)
    loads = [(os.path.normpath(name), directories) for name, directories in windows.loads]
    assert loads == [("msvcrt", []), (str(tmp_path / simulator), [library_folder]), (str(tmp_path / library), [])]
    assert windows.msvcrt_settings == [b"VELMOR_SIMULATED_KEYBOARDS=1"]


def test_without_a_library_in_view_it_is_left_to_the_dll_search_and_the_simulator_must_be_named(
        monkeypatch, tmp_path):
    monkeypatch.delenv("VELMOR_LIBRARY", raising=False)
    monkeypatch.delenv("VELMOR_SIMULATOR", raising=False)
    windows = Windows(monkeypatch)
    loader = windows_loader(monkeypatch, tmp_path, windows)

    with pytest.raises(loader.LoadError, match="set VELMOR_SIMULATOR"):
        loader.use_simulator()
    loader._load_library()
    assert windows.loads == [("velmorSdk.dll", [])]
