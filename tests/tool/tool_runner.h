// Runs the velmor tool as a program in a fresh folder and keeps what it
// printed and its exit status.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/velmor-tool-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    std::string writeFile(const std::string& name, size_t bytes) const {
        std::ofstream(file(name), std::ios::binary) << std::string(bytes, '\x5A');
        return file(name);
    }

    // args (and environment settings placed before the program) are given to
    // the shell as they stand.
    ToolRun velmor(const std::string& args, const std::string& environment = "") const {
        std::string command =
            environment + VELMOR_TOOL + " " + args + " >" + file("stdout") + " 2>" + file("stderr");
        int raw = std::system(command.c_str());
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = read(file("stdout"));
        run.err = read(file("stderr"));
        return run;
    }

private:
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
};
