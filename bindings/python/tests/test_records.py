"""Every record the package declares (velmor/_c.py) has the header's layout
as the C compiler makes it: the table the build writes
(VELMOR_RECORD_LAYOUTS), size by size and field by field."""

import ctypes
import json
import os
import re
from pathlib import Path

import pytest

from velmor import _c

from conftest import HEADER

LAYOUTS = json.loads(Path(os.environ["VELMOR_RECORD_LAYOUTS"]).read_text())
DECLARED = {name: record for name, record in vars(_c).items()
            if isinstance(record, type) and issubclass(record, ctypes.Structure) and record is not ctypes.Structure}


def test_the_table_holds_every_record_of_the_header():
    assert set(LAYOUTS) == set(re.findall(r"^(?:typedef )?struct (\w+) \{", HEADER.read_text(), re.MULTILINE))


def test_the_package_declares_only_records_of_the_header():
    assert DECLARED and set(DECLARED) <= set(LAYOUTS)


@pytest.mark.parametrize("name", sorted(DECLARED))
def test_a_declared_record_has_the_size_and_field_places_of_the_header(name):
    record = DECLARED[name]
    fields = [[field, getattr(record, field).offset, getattr(record, field).size] for field, *_ in record._fields_]
    assert {"size": ctypes.sizeof(record), "fields": fields} == LAYOUTS[name]
