"""The examples in the package's documentation run as they read."""

import doctest
import importlib

import pytest


@pytest.mark.parametrize("module", ["velmor", "velmor.lighting", "velmor.store", "velmor.device",
                                    "velmor.diagnostics"])
def test_the_documentation_examples_run(module, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)  # the store examples write their files here
    failed, _ = doctest.testmod(importlib.import_module(module), optionflags=doctest.ELLIPSIS)
    assert failed == 0
