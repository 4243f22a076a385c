// Runs the velmor tool as a program in a fresh folder and keeps what it
// printed and its exit status.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
        return shell(environment + VELMOR_TOOL + " " + args);
    }

    // A shell command line, its output kept.
    ToolRun shell(const std::string& commandLine) const {
        std::string command = "{ " + commandLine + "; } >" + file("stdout") + " 2>" + file("stderr");
        int raw = std::system(command.c_str());
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = read(file("stdout"));
        run.err = read(file("stderr"));
        return run;
    }

    // Starts the tool in the background; stopped() waits for its end.
    pid_t start(const std::string& args, const std::string& environment = "") const {
        std::filesystem::remove(file("stdout"));  // waitForOutput must not read an earlier run's
        std::string command = "exec env " + environment + " " + VELMOR_TOOL + " " + args + " >" + file("stdout") +
                              " 2>" + file("stderr") + " </dev/null";
        pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    // Waits (at most 20 s) until the running tool has printed `text`.
    bool waitForOutput(const std::string& text) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (read(file("stdout")).find(text) != std::string::npos) return true;
            usleep(500);
        }
        return false;
    }

    ToolRun stopped(pid_t child) const {
        int raw = 0;
        waitpid(child, &raw, 0);
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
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
