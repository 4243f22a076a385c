// A profile file of 50 profiles "0" to "49", each with four light items and
// four key bindings, in a directory of its own that goes with it.
#pragma once

#include <cstdlib>
#include <string>

#include "velmorSdk.h"

namespace velmor::bench {

class ProfileFile {
public:
    ProfileFile() {
        CVelmorXML_Init();
        char pattern[] = "/tmp/velmor-store-bench-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/profiles.xml";
        CVelmorXML_CreateXMLFile(path());
        for (int i = 0; i < 50; ++i) {
            std::string index = std::to_string(i);
            CVelmorXML_CreateProFileXmlParentNode(path(), index.c_str(), ("Profile " + index).c_str(), 1);
            for (int type = 0; type < 4; ++type) {
                CVelmorXML_AddProFileLightInfoItem(path(), index.c_str(), 0, type, 100, 3, 255, 0, 0, 0, 0, 0, 0, 1, 0,
                                                   0);
            }
            for (int code = 4; code < 8; ++code) {
                std::string keyCode = std::to_string(code);
                CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), index.c_str(), keyCode.c_str(), "K", "0", "1", "1",
                                                          "5");
            }
        }
    }
    ~ProfileFile() { std::system(("rm -rf '" + directory_ + "'").c_str()); }
    const char* path() const { return path_.c_str(); }
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
    std::string path_;
};

}  // namespace velmor::bench
