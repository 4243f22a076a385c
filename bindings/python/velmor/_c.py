"""The C side: the header's records as ctypes structures, and the argument
and result types of every function this package calls (plain exports and
C forms only; the container exports are C++'s alone)."""

from __future__ import annotations

import ctypes
import sys
from typing import Any, Callable, List, Type, TypeVar
from ctypes import POINTER, c_bool, c_char, c_char_p, c_int, c_int32, c_uint8, c_void_p

u8p = POINTER(c_uint8)
i32p = POINTER(c_int32)

# The header's named sizes (VELMOR_...).
VERSION_TEXT_SIZE = 17
GRID_ROWS = 6
GRID_COLUMNS = 22
GRID_CELLS = 132
SIDE_LED_COUNT = 60
ONBOARD_BUFFER_SIZE = 12288
ONBOARD_MACRO_BLOCK_SIZE = 248
ONBOARD_MACRO_EVENTS = 62
FIRMWARE_IMAGE_MAX_SIZE = 524288
PATH_WIDTH = 256
MODEL_NAME_WIDTH = 128
KEY_CODE_WIDTH = 16
INDEX_NAME_WIDTH = 64


def _text(width: int) -> "type[ctypes.Array[c_char]]":
    return c_char * width


class SupportInfoStu(ctypes.Structure):
    _fields_ = [("hidType", _text(64)), ("addTime", _text(64)), ("Vid", _text(16)), ("Pid", _text(16)),
                ("type", c_int32), ("nucName", _text(128))]


class HidInfoStu(ctypes.Structure):
    _fields_ = [("hidType", _text(64)), ("addTime", _text(64)), ("transparentImg", c_int32),
                ("SizeWidth", c_int32), ("SizeHeight", c_int32), ("LanguageNum", c_int32),
                ("hidName", _text(128)), ("keyNum", c_int32), ("productName", _text(128)),
                ("likeName", _text(128))]


class HidDeviceInfoStu(ctypes.Structure):
    _fields_ = [("vid", c_int32), ("pid", c_int32), ("path", _text(256)), ("manufacturer", _text(64)),
                ("product", _text(64)), ("hidName", _text(128)), ("nucName", _text(128)), ("type", c_int32),
                ("deviceInfoByte", c_int32)]


class FirmwareInfoStu(ctypes.Structure):
    _fields_ = [("nucPart1", _text(64)), ("nucPart2", _text(64)), ("nucPart3", _text(64)),
                ("nucPart4", _text(64)), ("hidName", _text(64)), ("reserved", _text(64)),
                ("infoField6", _text(64)), ("buildTime", _text(64)), ("path", _text(256)),
                ("infoField6Copy", _text(64))]


class ColorInfoDataStu(ctypes.Structure):
    _fields_ = [(name, c_int32) for name in (
        "ledKeyboardOrSide", "ledType", "ledBrightness", "ledSpeed", "ledModeR", "ledModeG", "ledModeB",
        "ledBgR", "ledBgG", "ledBgB", "ledDirection", "ledModeType", "ledOpenOrClose", "ledUpdate")]


class LightCell(ctypes.Structure):
    _fields_ = [(name, c_int32) for name in (
        "red", "green", "blue", "red2", "green2", "blue2", "level", "phase", "step", "meter", "rippleStart")]


class LightColor(ctypes.Structure):
    _fields_ = [("red", c_int32), ("green", c_int32), ("blue", c_int32)]


class ProfileNodeInfoStu(ctypes.Structure):
    _fields_ = [("index", _text(8)), ("name", _text(128)), ("proFileAppName", _text(256)),
                ("proFileAppIco", _text(256))]


class KeyEventInfoStu(ctypes.Structure):
    _fields_ = [("keyCode", _text(16)), ("keyChar", _text(64)), ("operateType", _text(8)),
                ("repeatNum", _text(8)), ("mode", _text(8)), ("Value", _text(256))]


class KeyOrMouseEventStu(ctypes.Structure):
    _fields_ = [("mark", _text(64)), ("delay", _text(16)), ("type", _text(16)), ("keyCode", _text(16)),
                ("codeName", _text(64)), ("operateExplain", _text(64))]


class MacroNodeStu(ctypes.Structure):
    _fields_ = [("index", c_int32), ("name", _text(256))]


class VelmorPathText(ctypes.Structure):
    _fields_ = [("path", _text(PATH_WIDTH))]


class VelmorModelInfo(ctypes.Structure):
    _fields_ = [("model", _text(MODEL_NAME_WIDTH)), ("info", HidInfoStu)]


class VelmorKeyCodeText(ctypes.Structure):
    _fields_ = [("keyCode", _text(KEY_CODE_WIDTH))]


class VelmorIndexName(ctypes.Structure):
    _fields_ = [("index", _text(INDEX_NAME_WIDTH)), ("name", _text(INDEX_NAME_WIDTH))]


class VelmorEffectName(ctypes.Structure):
    _fields_ = [("type", c_int32), ("name", c_char_p)]


LightFrameCallback = ctypes.CFUNCTYPE(c_int, POINTER(LightCell))
#: A null frame callback: the frame is read with CVelmorHid_lightColorMix.
NO_LIGHT_FRAME_CALLBACK = LightFrameCallback(0)
FirmwareProgressCallback = ctypes.CFUNCTYPE(c_int, c_int, c_int)
# The text comes as an address: a message may hold NULs within its length.
DiagnosticCallback = ctypes.CFUNCTYPE(None, c_void_p, c_int32, c_void_p)
NO_DIAGNOSTIC_CALLBACK = DiagnosticCallback(0)
# The platform's handle of a device node: a file descriptor, on Windows a HANDLE.
PlatformFileHandle = c_void_p if sys.platform == "win32" else c_int

P = POINTER
# name: (result, argument types): the plain exports, and the functions of the
# C interface that return something other than a status.
PLAIN_EXPORTS = {
    "CVelmorSDK_VersionStr": (None, [c_char_p]),
    "CVelmorHid_Init": (c_int32, []),
    "CVelmorLight_Init": (c_int32, []),
    "CVelmorXML_Init": (c_int32, []),
    "CVelmorHid_GetHidAndFirmwareInfoStu": (c_bool, [c_char_p, P(HidDeviceInfoStu), P(FirmwareInfoStu)]),
    "CVelmorHid_FirmwareUpgrade": (c_int32, [PlatformFileHandle, c_char_p, c_int32, c_bool, c_int32, FirmwareProgressCallback]),
    "CVelmorHid_SetKeyboardColorInfoDataStu": (None, [ColorInfoDataStu, c_int32, c_char_p, c_bool]),
    "CVelmorHid_keyboardLightColorRuning": (None, [LightFrameCallback]),
    "CVelmorHid_lightColorMix": (LightColor, [c_int32, c_int32]),
    "CVelmorHid_keyClickedSendXY": (c_int32, [c_int32, c_int32]),
    "CVelmorXML_CreateXMLFile": (None, [c_char_p]),
    "CVelmorXML_CreateProFileXmlParentNode": (None, [c_char_p, c_char_p, c_char_p, c_int32]),
    "CVelmorXML_IsExistenceSelectProfileNode": (c_bool, [c_char_p, c_char_p]),
    "CVelmorXML_SelectProfileNodeInfo": (c_bool, [c_char_p, c_char_p, P(ProfileNodeInfoStu)]),
    "CVelmorXML_ModifyProfileNodeInfo": (None, [c_char_p, c_char_p, c_char_p]),
    "CVelmorXML_DeleteProFileSelectedNode": (None, [c_char_p, c_char_p]),
    "CVelmorXML_AddProFileLightInfoItem": (None, [c_char_p, c_char_p] + [c_int32] * 14),
    "CVelmorXML_IsProFileAlreadyHaveLightInfo": (c_bool, [c_char_p, c_char_p, c_int32, c_int32]),
    "CVelmorXML_SelectProfileColorDataInfo": (c_bool, [c_char_p, c_char_p, c_int32, c_int32, P(ColorInfoDataStu)]),
    "CVelmorXML_AddProFileMacroWithKeyInfoItemStu": (None, [c_char_p, c_char_p, P(KeyEventInfoStu)]),
    "CVelmorXML_SelectProFileKeyOperateInfo": (None, [c_char_p, c_char_p, c_char_p, P(KeyEventInfoStu)]),
    "CVelmorXML_DeleteProFileMacroWithKeyInfoItem": (None, [c_char_p, c_char_p, c_char_p]),
    "CVelmorXML_ProFilesDataDeal_CustomEventKey": (None, [c_char_p, c_char_p, u8p]),
    "CVelmorXML_ProFilesDataDeal_MacrosDataInfo": (None, [c_char_p, c_char_p, u8p]),
    "CVelmorXML_ProFilesDataDeal_CustomLightRGB": (None, [c_char_p, c_char_p, u8p]),
    "CVelmorXML_ProFilesDataDeal_LightConfigInfo": (None, [c_char_p, c_char_p, u8p]),
    "CVelmorXML_CreateMacroXmlParentNode": (None, [c_char_p, c_char_p, c_char_p]),
    "CVelmorXML_DeleteMacroNode": (c_bool, [c_char_p, c_char_p]),
    "CVelmorXML_ModifyMacroNodeName": (c_bool, [c_char_p, c_char_p, c_char_p]),
    "CVelmorXML_IsExistenceSelectMacroNode": (c_bool, [c_char_p, c_char_p]),
    "CVelmorXML_SelectMacroNodeStuDataInfo": (c_bool, [c_char_p, c_char_p, P(MacroNodeStu)]),
    "CVelmorXML_DeleteEventItem": (c_bool, [c_char_p, c_char_p, c_char_p]),
    # The status of the calling thread's last call, and its text.
    "velmor_LastStatus": (c_int32, []),
    "velmor_StatusText": (c_char_p, [c_int32]),
    "velmor_KeyboardEffectNames": (P(VelmorEffectName), [i32p]),
    "velmor_SideEffectNames": (P(VelmorEffectName), [i32p]),
}

# The C forms: (result, argument types); every result is a VelmorStatus.
C_FORMS = {
    "velmor_SetDiagnosticOutput": [c_int32, DiagnosticCallback, c_void_p],
    "velmor_GetSupportInfoList": [P(SupportInfoStu), c_int32, i32p],
    "velmor_GetHidInfoStuMapList": [P(VelmorModelInfo), c_int32, i32p],
    "velmor_GetHidInfoList": [P(VelmorPathText), c_int32, i32p],
    "velmor_SelectProFileAllNodes": [c_char_p, P(VelmorIndexName), c_int32, i32p],
    "velmor_ProFileKeyInfoSelectAll": [c_char_p, c_char_p, P(VelmorKeyCodeText), c_int32, i32p],
    "velmor_ProFileMacroWithKeyInfoSelectAll": [c_char_p, c_char_p, c_char_p, P(KeyOrMouseEventStu), c_int32, i32p],
    "velmor_AddKeyOrMouseEventItem": [c_char_p, P(KeyOrMouseEventStu), c_int32, c_char_p],
    "velmor_SelectAllKeyOrMouseEvent": [c_char_p, c_char_p, P(KeyOrMouseEventStu), c_int32, i32p],
    "velmor_SelectMacroAllNodes": [c_char_p, P(VelmorIndexName), c_int32, i32p],
    "velmor_OnboardEditMacroWriteDeal": [P(KeyOrMouseEventStu), c_int32, u8p, c_int32, i32p],
    "velmor_SetSideColorInfoDataStu": [ColorInfoDataStu, i32p, c_int32],
    "velmor_KeyboardFrame": [P(LightColor), c_int32],
    "velmor_SideFrame": [P(LightColor), c_int32],
}


def declare(library: ctypes.CDLL) -> ctypes.CDLL:
    """Sets the argument and result types of every function used."""
    for name, (result, arguments) in PLAIN_EXPORTS.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    for name, arguments in C_FORMS.items():
        function = getattr(library, name)
        function.restype = c_int32
        function.argtypes = arguments
    return library


Record = TypeVar("Record", bound=ctypes.Structure)


def fill_list(function: Callable[..., int], record: Type[Record], *arguments: Any) -> List[Record]:
    """Calls a C form that fills a list: first for the total alone (no
    array), then with an array of that size, again should the list have
    grown in between."""
    from .errors import Status, check

    total = c_int32(0)
    check(function(*arguments, None, 0, ctypes.byref(total)))
    while True:
        capacity = total.value
        items = (record * capacity)()
        status = function(*arguments, items, capacity, ctypes.byref(total))
        if status != Status.BUFFER_TOO_SMALL:
            check(status)
            return list(items[:total.value])
