// The shared document layer on its own, for what the exports do not reach.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include "store/attributes.h"
#include "store/document.h"
#include "store/lookup.h"

namespace {

using namespace velmor::store;

TEST(DocumentLayerTest, ParseIntIsAtoiHeldAt32Bits) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    for (const Case& c : {Case{"  -12abc", -12}, Case{"+7", 7}, Case{"03", 3}, Case{"", 0}, Case{"x1", 0},
                          Case{"99999999999", INT32_MAX}, Case{"-99999999999", INT32_MIN}, Case{nullptr, 0}}) {
        EXPECT_EQ(parseInt(c.text), c.expected) << (c.text == nullptr ? "null" : c.text);
    }
}

TEST(DocumentLayerTest, ElementsMayBeRemovedWhileWalkingThem) {
    TiXmlDocument tree;
    tree.Parse("<r><a k='1'/><b k='2'/><c k='1'/><d k='3'/></r>");
    TiXmlElement* root = tree.RootElement();
    Match one = Match::attribute("k", "1");
    for (TiXmlElement* element : children(root)) {
        if (one.in(*element) != nullptr) root->RemoveChild(element);
    }
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    root->Accept(&printer);
    EXPECT_EQ(printer.Str(), "<r><b k=\"2\" /><d k=\"3\" /></r>");
}

TEST(DocumentLayerTest, MatchesAndTheirTraces) {
    TiXmlDocument tree;
    tree.Parse("<r><a index='1' name='x'/><b index='03' name='1'/></r>");
    TiXmlElement* root = tree.RootElement();
    testing::internal::CaptureStdout();
    TiXmlElement* found = findChild(root, Match::anyValue("x"), Trace::Attributes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "index:1 name:x \n");
    EXPECT_STREQ(found->Value(), "a");
    testing::internal::CaptureStdout();
    found = findChild(root, Match::number("index", 3), Trace::EmptyLine);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n");
    EXPECT_STREQ(found->Value(), "b");
    EXPECT_EQ(findChild(root, Match::attribute("index", "3")), nullptr);
    EXPECT_EQ(findChild(root, Match::anyValue(nullptr)), nullptr);
    EXPECT_EQ(findChild(nullptr, Match::anyValue("x")), nullptr);
    EXPECT_EQ(child(root, nullptr), nullptr);
}

TEST(DocumentLayerTest, UnusableDocumentsAreNeverSaved) {
    char pattern[] = "/tmp/velmor-layer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/partial.xml";
    std::ofstream(path) << "<r><a/>";
    Document document(path.c_str());
    EXPECT_EQ(document.root(), nullptr);
    EXPECT_FALSE(document.save());
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<r><a/>");
    std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
}

}  // namespace
