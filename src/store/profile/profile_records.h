// Attribute bindings of the profile store's records: each field to the
// attribute of the same name, in the order the elements carry them.
#pragma once

#include <array>

#include "store/attributes.h"
#include "velmorSdk.h"

namespace velmor::store::profile {

// The bindings refer to the caller's struct and not to a copy: readProfile hands this array to
// readFields and its caller then finds the values in info. So info must outlive the returned
// array. The length is part of the type, and a further binding does not compile until the 4 is
// raised too.
inline std::array<Field, 4> profileFields(ProfileNodeInfoStu& info) {
    // The outer braces open the std::array, the inner ones the built-in array inside it.
    return {{textField("index", info.index), textField("name", info.name),
             textField("proFileAppName", info.proFileAppName), textField("proFileAppIco", info.proFileAppIco)}};
}

// All six values are bound as text, repeatNum included, so no number is parsed at this point.
// Value starts with a capital, and XML attribute names are case-sensitive, so its spelling must
// stay as it is.
inline std::array<Field, 6> keyEventFields(KeyEventInfoStu& item) {
    return {{textField("keyCode", item.keyCode), textField("keyChar", item.keyChar),
             textField("operateType", item.operateType), textField("repeatNum", item.repeatNum),
             textField("mode", item.mode), textField("Value", item.Value)}};
}

// The names must stay equal to those in the template's Setting element, where all four start as
// "0".
inline std::array<Field, 4> functionFields(FunctionInfoStu& info) {
    return {{textField("feature1", info.feature1), textField("feature2", info.feature2),
             textField("feature3", info.feature3), textField("feature4", info.feature4)}};
}

// Two colour triples sit in the middle, ledModeR to ledModeB and ledBgR to ledBgB; the other eight
// numbers stand alone.
inline std::array<Field, 14> lightItemFields(ColorInfoDataStu& item) {
    return {{numberField("ledKeyboardOrSide", item.ledKeyboardOrSide), numberField("ledType", item.ledType),
             numberField("ledBrightness", item.ledBrightness), numberField("ledSpeed", item.ledSpeed),
             numberField("ledModeR", item.ledModeR), numberField("ledModeG", item.ledModeG),
             numberField("ledModeB", item.ledModeB), numberField("ledBgR", item.ledBgR),
             numberField("ledBgG", item.ledBgG), numberField("ledBgB", item.ledBgB),
             numberField("ledDirection", item.ledDirection), numberField("ledModeType", item.ledModeType),
             numberField("ledOpenOrClose", item.ledOpenOrClose), numberField("ledUpdate", item.ledUpdate)}};
}

// Two kinds of binding are mixed: isUsing is text although usingFlagIndex beside it is a number.
inline std::array<Field, 4> customLightFields(CustomLightNodeStu& node) {
    return {{textField("index", node.index), textField("name", node.name), textField("isUsing", node.isUsing),
             numberField("usingFlagIndex", node.usingFlagIndex)}};
}

inline std::array<Field, 8> customItemFields(CustomLightItemStu& item) {
    return {{textField("keyCode", item.keyCode), textField("codeName", item.codeName),
             numberField("indexX", item.indexX), numberField("indexY", item.indexY), numberField("colorR", item.colorR),
             numberField("colorG", item.colorG), numberField("colorB", item.colorB),
             numberField("transparentNum", item.transparentNum)}};
}

inline std::array<Field, 4> desktopAreaFields(DesktopAreaInfoStu& info) {
    return {{numberField("AreaInfoPosX", info.AreaInfoPosX), numberField("AreaInfoPosY", info.AreaInfoPosY),
             numberField("AreaInfoSizeW", info.AreaInfoSizeW), numberField("AreaInfoSizeH", info.AreaInfoSizeH)}};
}

// The 16 bindings are one model number plus three groups of five: range start, range end, red,
// green, blue. The template's HardwareSensingInfo uses the same names, with default ranges 0 to
// 50, 51 to 70 and 71 to 100.
inline std::array<Field, 16> hardwareSensingFields(HardwareSensingInfoStu& info) {
    return {{numberField("ModelTypeNum", info.ModelTypeNum), numberField("NormalRangeStart", info.NormalRangeStart),
             numberField("NormalRangeEnd", info.NormalRangeEnd), numberField("NormalColorR", info.NormalColorR),
             numberField("NormalColorG", info.NormalColorG), numberField("NormalColorB", info.NormalColorB),
             numberField("OrangeRangeStart", info.OrangeRangeStart), numberField("OrangeRangeEnd", info.OrangeRangeEnd),
             numberField("OrangeColorR", info.OrangeColorR), numberField("OrangeColorG", info.OrangeColorG),
             numberField("OrangeColorB", info.OrangeColorB), numberField("RedRangeStart", info.RedRangeStart),
             numberField("RedRangeEnd", info.RedRangeEnd), numberField("RedColorR", info.RedColorR),
             numberField("RedColorG", info.RedColorG), numberField("RedColorB", info.RedColorB)}};
}

// A new profile's SleepTime element starts these at 600 and 30.
inline std::array<Field, 2> sleepTimeFields(SleepTimeInfoStu& info) {
    return {
        {numberField("lightSleepTime", info.lightSleepTime), numberField("keyboardSleepTime", info.keyboardSleepTime)}};
}

}  // namespace velmor::store::profile
