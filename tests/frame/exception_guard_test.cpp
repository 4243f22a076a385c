// Memory running out inside an export: every allocation of the process goes
// through the operator new below, which can be told to fail at the Nth. For
// each N until a call needs no more, the call returns (no exception leaves
// it), leaves VELMOR_STATUS_OUT_OF_MEMORY, and leaves the caller's file and
// container as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <list>
#include <new>
#include <sstream>
#include <string>

#include "test_platform.h"
#include "velmorSdk.h"

// TinyXML's parser is not exception-safe: a node it has made but not yet
// linked into the tree is lost when an allocation after it fails. That is
// its leak, not the library's; LeakSanitizer is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libtinyxml\n"; }

namespace {

long allocationsBeforeFailure = -1;  // -1: none fails
bool failed = false;

}  // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The nothrow form is asked by code that copes with no memory (a stable sort
// then sorts in place), so it never fails here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
// What the operators above allocate with malloc, free gives back; gcc, seeing
// a pointer of operator new reach free, would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
void operator delete(void* memory, const std::nothrow_t&) noexcept { ::operator delete(memory); }
void operator delete(void* memory, std::size_t) noexcept { ::operator delete(memory); }

namespace {

// Runs call with the Nth allocation failing, for N = 0, 1, ... until a run
// needs no failing allocation; check runs after each failed one. Returns the
// count of failed runs.
int failEachAllocation(const std::function<void()>& call, const std::function<void()>& check) {
    for (long n = 0;; ++n) {
        failed = false;
        allocationsBeforeFailure = n;
        call();
        allocationsBeforeFailure = -1;
        if (!failed) {
            EXPECT_EQ(velmor_LastStatus(), VELMOR_STATUS_OK);
            return static_cast<int>(n);
        }
        SCOPED_TRACE(n);
        EXPECT_EQ(velmor_LastStatus(), VELMOR_STATUS_OUT_OF_MEMORY);
        check();
    }
}

std::string contents(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class ExceptionGuard : public testing::Test {
protected:
    static void SetUpTestSuite() {
        velmor_SetDiagnosticOutput(VELMOR_DIAGNOSTICS_SILENT, nullptr, nullptr);
        CVelmorHid_Init();
        CVelmorLight_Init();
        CVelmorXML_Init();
    }
    void SetUp() override {
        dir_ = testplatform::makeTempDirectory("velmor-guard");
        file_ = dir_ + "/profiles.xml";
        CVelmorXML_CreateXMLFile(file_.c_str());
        CVelmorXML_CreateProFileXmlParentNode(file_.c_str(), "1", "Work", 1);
    }
    void TearDown() override { testplatform::removeTree(dir_); }
    std::string dir_, file_;
};

TEST_F(ExceptionGuard, AStoreChangeLeavesTheFileAsItWas) {
    const std::string before = contents(file_);
    int failures = failEachAllocation([&] { CVelmorXML_ModifyProfileNodeInfo(file_.c_str(), "1", "Play"); },
                                      [&] { EXPECT_EQ(contents(file_), before); });
    EXPECT_GT(failures, 0);
    EXPECT_NE(contents(file_), before) << "the last run changed it";
}

// The lighting engine allocates nothing of its own; its C form of the side
// configuration makes the list it hands over.
TEST_F(ExceptionGuard, ALightingConfigurationAnswersOutOfMemory) {
    ColorInfoDataStu light{};
    light.ledType = VELMOR_EFFECT_SIDE_WAVE;
    const int32_t leds[] = {1, 2, 3, 4};
    EXPECT_GT(failEachAllocation(
                  [&] {
                      int32_t status = velmor_SetSideColorInfoDataStu(light, leds, 4);
                      EXPECT_EQ(status, velmor_LastStatus());
                  },
                  [] {}),
              0);
}

TEST_F(ExceptionGuard, ContainerExportsLeaveTheContainerAsItWas) {
    std::list<SupportInfoStu> rows(1);
    std::strcpy(rows.front().nucName, "mine");
    std::vector<std::pair<std::string, std::string>> profiles{{"mine", "mine"}};
    EXPECT_GT(failEachAllocation([&] { CVelmorHid_GetSupportInfoList(rows); },
                                 [&] {
                                     ASSERT_EQ(rows.size(), 1u);
                                     EXPECT_STREQ(rows.front().nucName, "mine");
                                 }),
              0);
    EXPECT_GT(rows.size(), 1u);
    EXPECT_GT(failEachAllocation([&] { CVelmorXML_SelectProFileAllNodes(file_.c_str(), profiles); },
                                 [&] { EXPECT_EQ(profiles.front().first, "mine"); }),
              0);
    EXPECT_EQ(profiles.front().second, "Work");

    const std::string macros = dir_ + "/macros.xml";
    CVelmorXML_CreateXMLFile(macros.c_str());
    CVelmorXML_CreateMacroXmlParentNode(macros.c_str(), "1", "Burst");
    KeyOrMouseEventStu press{"m1", "20", "key", "4", "A", "down"}, release{"m2", "35", "key", "4", "A", "up"};
    CVelmorXML_AddKeyOrMouseEventItem(macros.c_str(), {press, release}, "1");
    std::list<KeyOrMouseEventStu> events(1);
    EXPECT_GT(failEachAllocation([&] { CVelmorXML_SelectAllKeyOrMouseEvent(macros.c_str(), "1", &events); },
                                 [&] { EXPECT_EQ(events.size(), 1u); }),
              0);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ExceptionGuard, CFormsAnswerOutOfMemory) {
    int32_t total = -1;
    VelmorIndexName names[2];
    EXPECT_GT(failEachAllocation(
                  [&] {
                      int32_t status = velmor_SelectProFileAllNodes(file_.c_str(), names, 2, &total);
                      EXPECT_EQ(status, velmor_LastStatus());
                  },
                  [&] { EXPECT_EQ(total, 0); }),
              0);
    EXPECT_EQ(total, 1);
}

}  // namespace
