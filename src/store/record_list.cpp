/*
 * Collects the pairs in a map keyed by index text, which drops repeats, and then sorts them by
 * number, since text order would put "10" before "9".
 */
#include "store/record_list.h"

#include <algorithm>
#include <map>

#include "frame/fixed_text.h"
#include "store/attributes.h"

namespace velmor::store {
namespace {

std::string cutText(const char* value) {
    char field[64];
    frame::copyText(field, value);
    return field;
}

}  // namespace

IndexNameList indexNameList(const TiXmlElement& root) {
    std::map<std::string, std::string> byIndex;
    for (TiXmlElement* element : children(&root)) {
        byIndex.emplace(cutText(element->Attribute("index")), cutText(element->Attribute("name")));
    }
    std::vector<std::pair<int32_t, std::pair<std::string, std::string>>> numbered;
    numbered.reserve(byIndex.size());
    for (auto& entry : byIndex) numbered.emplace_back(parseInt(entry.first.c_str()), std::move(entry));
    // Different texts may have one number: "01" and "1" both stay, and the stable sort keeps them
    // in the map's text order.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    IndexNameList list;
    list.reserve(numbered.size());
    for (auto& entry : numbered) list.push_back(std::move(entry.second));
    return list;
}

}  // namespace velmor::store
