/*
 * Holds the default element tree of a profile as constant data, which appendProfile copies into a
 * file through appendTemplate. The tree is built once, on first use, and then shared by reference.
 * The nested section has a function of its own and is placed as the last child of the whole.
 */
#include "store/profile/profile_template.h"

namespace velmor::store::profile {

const ElementTemplate& expandLightTemplate() {
    // Being local to the function, the section is built when first asked for, so it is ready
    // whenever profileTemplate needs it, whatever the order in which source files are initialised.
    static const ElementTemplate section{
        "expandLight",
        {},
        {
            {"DesktopAreaInfo",
             {{"AreaInfoPosX", "0"}, {"AreaInfoPosY", "0"}, {"AreaInfoSizeW", "0"}, {"AreaInfoSizeH", "0"}},
             {}},
            {"HardwareSensingInfo",
             {{"ModelTypeNum", "1"},
              {"NormalRangeStart", "0"},
              {"NormalRangeEnd", "50"},
              {"NormalColorR", "0"},
              {"NormalColorG", "255"},
              {"NormalColorB", "0"},
              {"OrangeRangeStart", "51"},
              {"OrangeRangeEnd", "70"},
              {"OrangeColorR", "255"},
              {"OrangeColorG", "255"},
              {"OrangeColorB", "0"},
              {"RedRangeStart", "71"},
              {"RedRangeEnd", "100"},
              {"RedColorR", "255"},
              {"RedColorG", "0"},
              {"RedColorB", "0"}},
             {}},
        }};
    return section;
}

const ElementTemplate& profileTemplate() {
    // Sections without attributes are still listed, so that a new profile already contains them as
    // empty elements. The third value, true, on linkStatus marks it as optional.
    static const ElementTemplate config{
        "config",
        {{"index", ""}, {"name", ""}, {"proFileAppName", ""}, {"proFileAppIco", ""}},
        {
            {"light0", {{"usingIndex", "2"}, {"ledOpenOrClose", "0"}, {"SynchronizeStatus", "0"}}, {}},
            {"light1", {{"usingIndex", "2"}, {"linkStatus", "0", true}}, {}},
            {"light2", {{"usingIndex", "2"}, {"linkStatus", "0", true}}, {}},
            {"customColor", {}, {}},
            {"customLight", {}, {}},
            {"ribbon", {}, {}},
            {"onboardBinding", {}, {}},
            {"keyEvent", {}, {}},
            {"dpi", {}, {}},
            {"function",
             {},
             {
                 {"Setting", {{"feature1", "0"}, {"feature2", "0"}, {"feature3", "0"}, {"feature4", "0"}}, {}},
                 {"SleepTime", {{"lightSleepTime", "600"}, {"keyboardSleepTime", "30"}}, {}},
             }},
            {"bindMacro", {}, {}},
            expandLightTemplate(),
        }};
    return config;
}

}  // namespace velmor::store::profile
