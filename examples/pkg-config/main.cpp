// Prints the library's version and its built-in device tables: the
// supported keyboards and the keyboard models.
#include <cstdio>

#include <velmorSdk.h>

int main() {
    char version[17];
    CVelmorSDK_VersionStr(version);
    std::printf("velmorSdk %s\n", version);
    if (CVelmorHid_Init() != 0) {
        std::printf("HID access could not be started\n");
        return 1;
    }
    std::list<SupportInfoStu> supported;
    CVelmorHid_GetSupportInfoList(supported);
    std::printf("%zu supported keyboards\n", supported.size());
    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    for (const auto& [name, model] : models) std::printf("%s: %s, %d keys\n", name.c_str(), model.likeName, model.keyNum);
    return supported.empty() ? 1 : 0;
}
