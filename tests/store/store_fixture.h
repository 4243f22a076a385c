// A fresh directory per test, the store family enabled, and helpers to make
// and inspect profile files.
#pragma once

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_platform.h"
#include "velmorSdk.h"

// Gives each test a directory of its own and the path of a profile file in it, with helpers that
// fill the file through the exported CVelmorXML calls and look at it through TinyXML. SetUp sets
// the directory and the path that the other helpers build on, so a derived fixture runs it before
// anything else. read and write move raw text, while at parses the file anew and keeps the tree in
// parsed_, so the element it returns stays valid after the call.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        CVelmorXML_Init();
        directory_ = testplatform::makeTempDirectory("velmor-store");
        path_ = file("profiles.xml");
    }
    void TearDown() override { testplatform::removeTree(directory_); }

    std::string file(const std::string& name) const { return directory_ + "/" + name; }
    const char* path() const { return path_.c_str(); }
    const std::string& directory() const { return directory_; }

    static std::string read(const std::string& path) {
        // Binary mode keeps line ends as they are stored, so texts can be compared byte for byte.
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& path, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the next call reads it. Earlier content is replaced.
        std::ofstream(path, std::ios::binary) << text;
    }

    // A profile file holding one template profile per index (name "P<index>").
    void makeProfiles(const std::vector<std::string>& indexes, int templateKind = 0) {
        CVelmorXML_CreateXMLFile(path());
        for (const std::string& index : indexes) {
            CVelmorXML_CreateProFileXmlParentNode(path(), index.c_str(), ("P" + index).c_str(), templateKind);
        }
    }

    // The file parsed again, to look at what the store wrote.
    struct Parsed {
        TiXmlDocument document;
        bool ok;
        // document is declared before ok and so is constructed by the time the load runs.
        explicit Parsed(const std::string& path) : ok(document.LoadFile(path.c_str())) {}
        TiXmlElement* root() { return document.RootElement(); }
        // The n-th child element of the root.
        TiXmlElement* profile(int n = 0) {
            // Null when the file has no root or fewer than n + 1 children: with two profiles, n =
            // 2 steps past the second one.
            TiXmlElement* element = root() == nullptr ? nullptr : root()->FirstChildElement();
            while (element != nullptr && n-- > 0) element = element->NextSiblingElement();
            return element;
        }
    };

    static std::vector<std::string> childNames(const TiXmlElement* element) {
        std::vector<std::string> names;
        for (const TiXmlElement* c = element->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
            names.push_back(c->Value());
        }
        return names;
    }
    static std::vector<std::pair<std::string, std::string>> attributes(const TiXmlElement* element) {
        std::vector<std::pair<std::string, std::string>> list;
        for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
            list.emplace_back(a->Name(), a->Value());
        }
        return list;
    }
    // The first element reached from the n-th profile by these names.
    TiXmlElement* at(const std::vector<std::string>& names, int profile = 0) {
        // This frees the tree of the call before, so an element from an earlier at() must not be
        // used after it.
        parsed_ = std::make_unique<Parsed>(path_);
        TiXmlElement* element = parsed_->profile(profile);
        for (const std::string& name : names) {
            // A name that is not found ends the walk with null, so tests can also check that an
            // element is absent.
            if (element == nullptr) return nullptr;
            element = element->FirstChildElement(name.c_str());
        }
        return element;
    }

private:
    std::string directory_;
    std::string path_;
    std::unique_ptr<Parsed> parsed_;
};
