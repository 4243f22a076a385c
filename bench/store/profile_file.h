// Profile files for the store benchmarks, and the floor of any
// load-change-save design: the same durable save done directly.
#pragma once

#include <fcntl.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "velmorSdk.h"

namespace velmor::bench {

// A profile file of the given number of profiles, 4 light items and 4 key
// bindings each (about 2.4 KB a profile). One profile is made through the
// exports; the others are copies of it, so that large files are quick to make.
class ProfileFile {
public:
    explicit ProfileFile(int profiles) : last_(std::to_string(profiles - 1)) {
        CVelmorXML_Init();
        char pattern[] = "/tmp/velmor-store-bench-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/profiles.xml";
        CVelmorXML_CreateXMLFile(path());
        CVelmorXML_CreateProFileXmlParentNode(path(), "0", "Profile 0", 1);
        for (int type = 0; type < 4; ++type) {
            CVelmorXML_AddProFileLightInfoItem(path(), "0", 0, type, 100, 3, 255, 0, 0, 0, 0, 0, 0, 1, 0, 0);
        }
        for (int code = 4; code < 8; ++code) {
            std::string keyCode = std::to_string(code);
            CVelmorXML_AddProFileMacroWithKeyInfoItem(path(), "0", keyCode.c_str(), "K", "0", "1", "1", "5");
        }
        TiXmlDocument document;
        document.LoadFile(path());
        TiXmlElement* root = document.RootElement();
        const TiXmlElement* first = root->FirstChildElement();
        for (int i = 1; i < profiles; ++i) {
            TiXmlElement copy(*first);
            copy.SetAttribute("index", i);
            copy.SetAttribute("name", ("Profile " + std::to_string(i)).c_str());
            root->InsertEndChild(copy);
        }
        document.SaveFile(path());
    }
    ~ProfileFile() { std::filesystem::remove_all(directory_); }
    const char* path() const { return path_.c_str(); }
    const std::string& directory() const { return directory_; }
    // The last profile, so that lookups walk past all others.
    const char* lastProfile() const { return last_.c_str(); }

private:
    std::string last_;
    std::string directory_;
    std::string path_;
};

// The printed tree written to a temporary file, flushed, renamed over the
// file and the directory flushed.
inline bool durableSave(const ProfileFile& file, TiXmlPrinter& printer) {
    const std::string temporary = file.directory() + "/.profiles.xml.tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && write(fd, printer.CStr(), printer.Size()) == static_cast<ssize_t>(printer.Size());
    ok = fd >= 0 && fsync(fd) == 0 && ok;
    ok = fd >= 0 && close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), file.path()) == 0;
    int directory = open(file.directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = directory >= 0 && fsync(directory) == 0 && ok;
    if (directory >= 0) close(directory);
    return ok;
}

}  // namespace velmor::bench
