// A mingw-w64 application of its own C++ run time (linked statically, as the
// DLL links its own) that hands its standard-library containers to the
// shipped velmorSdk.dll: lists, a map and a vector filled by the DLL and
// freed by the program. Both run times allocate from msvcrt's heap, so this
// works for a program built by the same toolchain version. The exit status
// is the number of failed checks.
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "velmorSdk.h"

namespace {

int failures = 0;

void check(bool passed, const char* what) {
    std::printf("%s: %s\n", passed ? "ok" : "FAILED", what);
    failures += passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 100;
    const std::string profiles = std::string(argv[1]) + "\\container-client-profiles.xml";
    CVelmorHid_Init();
    CVelmorXML_Init();

    std::list<SupportInfoStu> support(3);  // replaced, so the DLL frees these nodes
    CVelmorHid_GetSupportInfoList(support);
    check(!support.empty() && support.front().Vid[0] != '\0', "the support list fills the program's list");

    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    check(models.count("VMAR87") == 1, "the model table fills the program's map");

    std::list<std::string> paths;
    CVelmorHid_GetHidInfoList(paths);
    check(!paths.empty(), "the simulated keyboards' paths fill the program's list of strings");

    CVelmorXML_CreateXMLFile(profiles.c_str());
    CVelmorXML_CreateProFileXmlParentNode(profiles.c_str(), "1", "A profile name longer than the small-string buffer", 0);
    std::vector<std::pair<std::string, std::string>> listed;
    CVelmorXML_SelectProFileAllNodes(profiles.c_str(), listed);
    check(listed.size() == 1 && listed.front().second == "A profile name longer than the small-string buffer",
          "the profiles fill the program's vector of string pairs");
    std::remove(profiles.c_str());
    return failures;
}
