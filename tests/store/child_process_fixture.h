// Store tests that run saves in child processes and look at what a save left
// in the directory (fork, wait): Linux only.
#pragma once

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "store/store_fixture.h"

class ChildProcessStoreTest : public StoreTest {
protected:
    // The names in the test's directory (temporary files included).
    std::vector<std::string> directoryEntries() const {
        std::vector<std::string> names;
        DIR* dir = opendir(directory().c_str());
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
        return names;
    }

    // Runs body in a child process; its exit status, or -1 when it did not exit.
    static int inChild(const std::function<int()>& body) {
        pid_t child = fork();
        if (child == 0) _exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
