// hidapi's Windows backend lists every top-level collection as a device of
// its own, and its paths already spell the interface and the collection
// ("\\?\hid#vid_7e57&pid_1087&mi_02&col06#..."): they are the library's paths
// as they stand.
#include "platform/hid_paths.h"

namespace velmor::platform {

std::vector<std::string> interfacePaths(const hid_device_info* entries) {
    std::vector<std::string> paths;
    for (const hid_device_info* e = entries; e != nullptr; e = e->next) {
        paths.push_back(e->path != nullptr ? e->path : "");
    }
    return paths;
}

std::string openablePath(const char* interfacePath) { return interfacePath; }

}  // namespace velmor::platform
