// Runs the velmor tool as a program in a fresh folder and keeps what it
// printed and its exit status. On Linux through the shell; on Windows (under
// Wine) with CreateProcess, its standard output and error in files, which
// Wine fills as Windows does, and its input the NUL device.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// A path on the tool's command line, as one argument.
inline std::string quoted(const std::string& path) {
#ifdef _WIN32
    return "\"" + path + "\"";
#else
    return "'" + path + "'";
#endif
}

class ToolTest : public ::testing::Test {
protected:
#ifdef _WIN32
    void SetUp() override {
        static unsigned serial = 0;
        const auto name = "velmor-tool-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial++);
        dir_ = (std::filesystem::temp_directory_path() / name).string();
        // Wine hands out process ids again: a folder of this name is the
        // leftover of an earlier run that ended before its tear-down.
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(std::filesystem::create_directory(dir_));
    }
#else
    void SetUp() override {
        char name[] = "/tmp/velmor-tool-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
#endif
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    std::string writeFile(const std::string& name, size_t bytes) const {
        std::ofstream(file(name), std::ios::binary) << std::string(bytes, '\x5A');
        return file(name);
    }

#ifdef _WIN32
    // args are the command line after the program's name; environment holds
    // settings NAME=VALUE, each followed by a space.
    ToolRun velmor(const std::string& args, const std::string& environment = "") const {
        std::vector<std::pair<std::string, std::string>> settings;
        for (size_t at = 0, equals; (equals = environment.find('=', at)) != std::string::npos;) {
            size_t end = environment.find(' ', equals);
            settings.emplace_back(environment.substr(at, equals - at), environment.substr(equals + 1, end - equals - 1));
            at = end == std::string::npos ? environment.size() : end + 1;
        }
        for (const auto& [name, value] : settings) SetEnvironmentVariableA(name.c_str(), value.c_str());
        ToolRun run = runProgram("\"" + std::string(VELMOR_TOOL) + "\" " + args);
        for (const auto& setting : settings) SetEnvironmentVariableA(setting.first.c_str(), nullptr);
        return run;
    }
#else
    // args (and environment settings placed before the program) are given to
    // the shell as they stand.
    ToolRun velmor(const std::string& args, const std::string& environment = "") const {
        return shell(environment + VELMOR_TOOL + " " + args);
    }
#endif

#ifdef _WIN32
    ToolRun runProgram(std::string commandLine) const {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        auto create = [&](const std::string& path, DWORD access, DWORD disposition) {
            return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = create("NUL", GENERIC_READ, OPEN_EXISTING);
        startup.hStdOutput = create(file("stdout"), GENERIC_WRITE, CREATE_ALWAYS);
        startup.hStdError = create(file("stderr"), GENERIC_WRITE, CREATE_ALWAYS);
        PROCESS_INFORMATION process{};
        ToolRun run;
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            run.status = static_cast<int>(code);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(handle);
        run.out = read(file("stdout"));
        run.err = read(file("stderr"));
        return run;
    }
#else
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

    // Runs the tool as `velmor ARGS | head -n LINES` does: its standard output
    // goes into a pipe whose reader takes `lines` lines and closes it. The
    // tool starts with SIGPIPE ignored or at its default action, whatever
    // the harness has, and with the settings (NAME=VALUE) in its environment.
    ToolRun readFirstLines(const std::vector<std::string>& args, size_t lines, bool sigpipeIgnored,
                           const std::vector<std::string>& settings = {}) const {
        int ends[2];
        if (pipe(ends) != 0) return {};
        const std::string errors = file("stderr");
        pid_t child = fork();
        if (child == 0) {
            for (const std::string& setting : settings) putenv(const_cast<char*>(setting.c_str()));
            signal(SIGPIPE, sigpipeIgnored ? SIG_IGN : SIG_DFL);
            dup2(ends[1], STDOUT_FILENO);
            dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
            dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
            close(ends[0]);
            close(ends[1]);
            std::vector<char*> argv{const_cast<char*>(VELMOR_TOOL)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(VELMOR_TOOL, argv.data());
            _exit(127);
        }
        close(ends[1]);
        std::string text;
        FILE* reader = fdopen(ends[0], "r");
        char line[4096];
        for (size_t n = 0; n < lines && std::fgets(line, sizeof line, reader) != nullptr; ++n) text += line;
        std::fclose(reader);
        ToolRun run = stopped(child);
        run.out = text;
        return run;
    }
#endif

private:
    // The tool writes text: on Windows its lines end in CR LF, read as LF.
    static std::string read(const std::string& path) {
#ifdef _WIN32
        std::ifstream in(path);
#else
        std::ifstream in(path, std::ios::binary);
#endif
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
};
