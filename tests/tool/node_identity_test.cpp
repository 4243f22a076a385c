// Opening a hidraw node for an upgrade: what is opened must be the device
// that sysfs names for the node, whatever the path became after the identity
// checks passed.
#include "node_identity.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tool/fake_sysfs.h"
#include "tool/tool_runner.h"

namespace {

namespace fs = std::filesystem;

// /dev/null, a character device every machine has, stands in for the
// keyboard: sysfs names its number for hidraw93.
constexpr unsigned kNullMajor = 1, kNullMinor = 3, kZeroMinor = 5;

class OpenedNodeTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        const std::string root = file("sys");
        addFakeHidraw(root, {"hidraw93", 3, 0x7E57, 0x1087, 2});
        std::ofstream(root + "/class/hidraw/hidraw93/dev") << kNullMajor << ":" << kNullMinor << "\n";
        setenv(velmor::tool::kSysfsRootVariable, root.c_str(), 1);
        node_ = file("hidraw93");
    }
    void TearDown() override {
        unsetenv(velmor::tool::kSysfsRootVariable);
        ToolTest::TearDown();
    }

    std::string node_;
};

bool makeNode(const std::string& path, unsigned minor) {
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(kNullMajor, minor)) == 0;
}

TEST_F(OpenedNodeTest, TheOpenedDescriptorMustBeTheNodeThatSysfsNames) {
    const bool root = getuid() == 0;  // only root makes device nodes
    if (root) {
        ASSERT_TRUE(makeNode(node_, kNullMinor));
        int handle = velmor::tool::openHidrawNode(node_);
        EXPECT_GE(handle, 0);
        close(handle);
        fs::remove(node_);
    }
    struct Case {
        const char* swappedIn;  // what the node became after its identity was checked
        std::function<bool(const std::string&)> make;
        int openError;  // 0: opened, then refused
        bool needsRoot;
    };
    const std::vector<Case> cases = {
        {"a symbolic link to the right device", [](const std::string& p) {
             fs::create_symlink("/dev/null", p);
             return true;
         }, ELOOP, false},
        {"another character device", [](const std::string& p) { return makeNode(p, kZeroMinor); }, 0, true},
        {"a file", [](const std::string& p) { return std::ofstream(p).good(); }, 0, false},
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, 0, false},
        {"nothing", [](const std::string&) { return true; }, ENOENT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swappedIn);
        if (c.needsRoot && !root) continue;
        if (root) {
            ASSERT_TRUE(makeNode(node_, kNullMinor));
            EXPECT_NO_THROW(velmor::tool::readNodeIdentity(node_, true));
            fs::remove(node_);
        }
        ASSERT_TRUE(c.make(node_));
        int handle = -1;
        errno = 0;
        try {
            handle = velmor::tool::openHidrawNode(node_);
            EXPECT_EQ(handle, -1);
            EXPECT_EQ(errno, c.openError);
        } catch (const velmor::tool::Failure& failure) {
            EXPECT_EQ(c.openError, 0);
            EXPECT_EQ(failure.code, velmor::tool::kNoKeyboard);
            EXPECT_EQ(std::string(failure.what()).rfind(node_ + " is not the device node of hidraw93", 0), 0u)
                << failure.what();
        }
        if (handle >= 0) close(handle);
        fs::remove(node_);
    }
}

}  // namespace
