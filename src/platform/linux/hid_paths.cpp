// hidapi's hidraw backend names every node /dev/hidrawN and lists one entry
// per top-level collection, all with the node's path. The library's paths
// add the interface number and, where a node has several collections, the
// entry's place among them: "/dev/hidraw5#mi_02&col06".
#include <cstdio>
#include <map>
#include <string>

#include "platform/hid_paths.h"

namespace velmor::platform {

namespace {

constexpr char kInterfaceMark[] = "#mi_";

std::string twoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

}  // namespace

std::vector<std::string> interfacePaths(const hid_device_info* entries) {
    std::map<std::string, int> entriesPerNode;
    for (const hid_device_info* e = entries; e != nullptr; e = e->next) {
        if (e->path != nullptr) ++entriesPerNode[e->path];
    }
    std::vector<std::string> paths;
    std::map<std::string, int> seenPerNode;
    for (const hid_device_info* e = entries; e != nullptr; e = e->next) {
        std::string node = e->path != nullptr ? e->path : "";
        // An entry without a USB interface number keeps hidapi's path.
        if (e->path == nullptr || e->interface_number < 0) {
            paths.push_back(node);
            continue;
        }
        std::string path = node + kInterfaceMark + twoDigits(e->interface_number);
        int collection = ++seenPerNode[node];
        if (entriesPerNode[node] > 1) path += "&col" + twoDigits(collection);
        paths.push_back(path);
    }
    return paths;
}

std::string openablePath(const char* interfacePath) {
    std::string path = interfacePath;
    size_t mark = path.rfind(kInterfaceMark);
    return mark == std::string::npos ? path : path.substr(0, mark);
}

}  // namespace velmor::platform
