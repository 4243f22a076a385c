// The shared document layer on its own, for what the exports do not reach.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "store/attributes.h"
#include "store/document.h"
#include "store/lookup.h"
#include "store/parse_depth.h"
#include "test_platform.h"
#include "velmorSdk.h"

namespace {

using namespace velmor::store;

// The walk reads text as the document layer hands it over: with the padding.
int depthOf(const std::string& text, int limit) {
    // The length passed on is that of the text without its padding, so the walk knows where the
    // text really ends.
    std::string padded = text + std::string(kParserPadding, '\0');
    return parseDepth(padded.c_str(), text.size(), limit);
}

TEST(DocumentLayerTest, ParseIntIsAtoiHeldAt32Bits) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Values beyond 32 bits stop at the nearest limit instead of wrapping, a leading zero does not
    // mean octal, and null, empty or non-numeric text gives 0.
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
        // RemoveChild deletes the element, so the walk must not need it to reach the next one.
        // Here the first child goes, and so does one between two that stay.
        if (one.in(*element) != nullptr) root->RemoveChild(element);
    }
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the result can be compared as one
    // line.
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
    // number compares values, so 3 finds '03'. The attribute match further down compares text, so
    // "3" does not find it.
    found = findChild(root, Match::number("index", 3), Trace::EmptyLine);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n");
    EXPECT_STREQ(found->Value(), "b");
    EXPECT_EQ(findChild(root, Match::attribute("index", "3")), nullptr);
    // A null value, parent or name gives a null result, so callers can pass on the outcome of a
    // failed lookup.
    EXPECT_EQ(findChild(root, Match::anyValue(nullptr)), nullptr);
    EXPECT_EQ(findChild(nullptr, Match::anyValue("x")), nullptr);
    EXPECT_EQ(child(root, nullptr), nullptr);
}

// Only elements add a level; comments, text and declarations do not, and neither does the document
// node itself. For <a><b/></a> b returns 0, a returns 1 and the document 2.
int treeDepth(const TiXmlNode& node) {
    int deepest = 0;
    for (const TiXmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling()) {
        deepest = std::max(deepest, treeDepth(*child) + (child->ToElement() != nullptr ? 1 : 0));
    }
    return deepest;
}

// The walk must see elements exactly where the parser does (the parser keeps
// what it read before an error, so its tree shows how deep it went).
TEST(DocumentLayerTest, ParseDepthAgreesWithTheParser) {
    struct Case {
        const char* what;
        const char* text;
        int depth;
    };
    for (const Case& c : {
             // Each depth is checked against the parser's tree and the walk. In the UTF-8 cases
             // \xE2 announces three bytes and takes the next two with it: in \xE2<b> the tag is
             // lost and a, c and d give 3, while the legacy encoding still sees b and gives 4.
             Case{"plain", "<a><b><c/></b></a>", 3},
             Case{"quoted > and />", "<a x='>' y=\"/>\"><b/></a>", 2},
             Case{"tags in a comment", "<a><!-- <b><b><b> --><c/></a>", 2},
             Case{"tags in character data", "<a><![CDATA[<b><b>]]><c/></a>", 2},
             Case{"unknown markup ends at its first >", "<!DOCTYPE a [<!ELEMENT a ANY>]><a><b/></a>", 0},
             Case{"UTF-8 lead byte swallows a <", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2<b><c><d/></c></a>",
                  3},
             Case{"legacy encoding reads bytes",
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE2<b><c><d/></c></a>", 4},
             Case{"byte-order mark means UTF-8", "\xEF\xBB\xBF<a x=\"\xE2\"/>\"><b><c/></b></a>", 3},
             Case{"no mark, no declaration: bytes", "<a x=\"\xE2\"/>\"><b><c/></b></a>", 1},
             Case{"wrong end tag stops the parser", "<a><b></b ><b></c><d><e/></d></b></a>", 2},
             Case{"unquoted values", "<a x=1><b y=2/></a>", 2},
             Case{"declaration inside an element", "<a><?xml version='<b>'?><c/></a>", 2},
             Case{"character reference", "<a>&#x3c;<b/></a>", 2},
             Case{"end tag outside the root", "</a><a><b/></a>", 2},
         }) {
        TiXmlDocument parsed;
        parsed.Parse(c.text, nullptr, TIXML_DEFAULT_ENCODING);
        EXPECT_EQ(treeDepth(parsed), c.depth) << c.what;
        EXPECT_EQ(depthOf(c.text, 100), c.depth) << c.what;
    }
    // Six levels under a limit of 3 return 4, not 6: one more than the limit is enough to tell
    // that it was passed.
    EXPECT_EQ(depthOf("<a><a><a><a><a><a>", 3), 4) << "gives up past the limit";
}

// Text placed so that its padding ends right before an unreadable page: any
// read past the padding, by the walk or by TinyXML's own readers (which ASan
// does not watch), stops the test.
class GuardedText {
public:
    // page_ gets its value from this call; placing a text and unmapping the memory both rely on
    // it.
    GuardedText() : memory_(testplatform::mapGuardedPages(page_)) {}
    ~GuardedText() { testplatform::unmapGuardedPages(memory_, page_); }
    const char* place(const std::string& text) {
        // Counts back from the end of the readable memory: with 4096 bytes, a 50-byte text starts
        // at 4046 less the padding. Text and padding together must fit into page_.
        char* start = memory_ + page_ - text.size() - kParserPadding;
        // Clearing everything first makes the padding NUL and removes the previous text. A pointer
        // from an earlier call then shows the new contents.
        std::fill(memory_, memory_ + page_, '\0');
        std::copy(text.begin(), text.end(), start);
        return start;
    }

private:
    std::size_t page_;
    char* memory_;
};

// TinyXML's character and entity readers step over a text's terminating NUL
// by the rest of a cut UTF-8 sequence; the padding absorbs that, and the walk
// stops at the text's end whatever position a reader hands back.
TEST(DocumentLayerTest, ParseDepthStaysInsideTextsCutInsideASequence) {
    GuardedText guarded;
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
    for (const char* cut : {"\xC3", "\xE2\x82", "\xF0", "\xF0\x9F\x98", "&", "&#x"}) {
        // The cut falls once in the text inside b and once in an attribute value of b, because the
        // two are read differently. Both a and b have been opened by then, so the depth is 2 each
        // time.
        for (const std::string& start : {declaration + "<a><b>", std::string("\xEF\xBB\xBF<a><b x=\"")}) {
            const std::string text = start + cut;
            EXPECT_EQ(parseDepth(guarded.place(text), text.size(), 100), 2) << ::testing::PrintToString(text);
        }
    }
}

// A text that ends inside a start or an end tag, where the parser's
// whitespace skip hands back no position at all.
TEST(DocumentLayerTest, ParseDepthStopsAtATextEndingInsideATag) {
    GuardedText guarded;
    for (const char* text : {"<a></a", "<a></a ", "<a ", "<a x=\"1\" ", "<a x", "<a/"}) {
        EXPECT_EQ(parseDepth(guarded.place(text), std::strlen(text), 100), 1) << text;
    }
}

TEST(DocumentLayerTest, FilesNestedTooDeeplyAreRefusedBeforeParsing) {
    const std::string directory = testplatform::makeTempDirectory("velmor-layer");
    const std::string path = directory + "/deep.xml";
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "<a>";
        for (int i = 0; i < levels; ++i) text += "</a>";
        return text;
    };
    struct Case {
        int levels;
        bool usable;
    };
    for (const Case& c :
         {Case{Document::kDeepestNesting, true}, Case{Document::kDeepestNesting + 1, false}, Case{300000, false}}) {
        std::ofstream(path) << nested(c.levels);
        Document document(path.c_str());
        EXPECT_EQ(document.root() != nullptr, c.usable) << c.levels;
        EXPECT_EQ(document.save(), c.usable ? Result::Done : Result::NoFile) << c.levels;
    }
    testplatform::removeTree(directory);
}

TEST(DocumentLayerTest, UnusableDocumentsAreNeverSaved) {
    const std::string directory = testplatform::makeTempDirectory("velmor-layer");
    const std::string path = directory + "/partial.xml";
    std::ofstream(path) << "<r><a/>";
    Document document(path.c_str());
    EXPECT_EQ(document.root(), nullptr);
    EXPECT_EQ(document.save(), Result::NoFile);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<r><a/>");
    testplatform::removeTree(directory);
}


// A store file in a directory of its own, with what the document layer made
// of it.
class BoundedFile {
public:
    BoundedFile() : directory_(testplatform::makeTempDirectory("velmor-layer")), path_(directory_ + "/bounds.xml") {}
    ~BoundedFile() { testplatform::removeTree(directory_); }
    const char* path() const { return path_.c_str(); }
    void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string directory_;
    std::string path_;
};

// The root of a store file holding `content`, then blanks up to `size` bytes.
std::string storeFile(const std::string& content, std::size_t size = 0) {
    std::string text = "<Parameters profileIndex=\"7\">" + content + "</Parameters>";
    if (text.size() < size) text.append(size - text.size(), ' ');
    return text;
}

std::string attributes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

// Each bound, just kept and just passed: a file past one is malformed, never
// parsed and never written back.
TEST(DocumentLayerTest, FilesPastTheParseBoundsAreMalformed) {
    struct Case {
        std::string what;
        std::string text;
        bool usable;
    };
    const std::size_t largest = Document::kLargestFile;
    const std::vector<Case> cases{
        {"as many attributes as taken", storeFile("<config" + attributes(Document::kMostAttributes) + "/>"), true},
        {"one attribute more", storeFile("<config" + attributes(Document::kMostAttributes + 1) + "/>"), false},
        {"one attribute more, in a start tag", storeFile("<config" + attributes(Document::kMostAttributes + 1) + "></config>"),
         false},
        {"the largest file", storeFile("<config/>", largest), true},
        {"one byte more", storeFile("<config/>", largest + 1), false},
    };
    BoundedFile file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.write(c.text);
        Document document(file.path());
        EXPECT_EQ(document.root() != nullptr, c.usable);
        EXPECT_EQ(document.save(), c.usable ? Result::Done : Result::NoFile);
        if (!c.usable) {
            EXPECT_TRUE(file.read() == c.text) << "left byte for byte";
        }
    }
}

// Each level of nesting indents every line under it by four spaces, so a file
// nested within the bound can print many times larger than it is: such a
// print, which the store could not read back, is not written.
TEST(DocumentLayerTest, PrintsLargerThanTheLargestFileAreNotWritten) {
    auto nestedLeaves = [](std::size_t leaves) {
        std::string text;
        for (int level = 2; level < Document::kDeepestNesting; ++level) text += "<d>";
        for (std::size_t i = 0; i < leaves; ++i) text += "<b/>";
        for (int level = 2; level < Document::kDeepestNesting; ++level) text += "</d>";
        return storeFile(text);
    };
    const std::size_t printedLeaf = 4 * Document::kDeepestNesting + 6;
    BoundedFile file;
    for (std::size_t leaves : {Document::kLargestFile / printedLeaf / 2, Document::kLargestFile / printedLeaf * 2}) {
        const bool fits = leaves * printedLeaf < Document::kLargestFile;
        SCOPED_TRACE(leaves);
        const std::string text = nestedLeaves(leaves);
        ASSERT_LT(text.size(), Document::kLargestFile);
        file.write(text);
        Document document(file.path());
        ASSERT_NE(document.root(), nullptr);
        EXPECT_EQ(document.save(), fits ? Result::Done : Result::NotWritten);
        if (fits) {
            EXPECT_LE(file.read().size(), Document::kLargestFile);
            EXPECT_NE(Document(file.path()).root(), nullptr) << "what is written reads back";
        } else {
            EXPECT_TRUE(file.read() == text) << "left byte for byte";
        }
    }
}

// The worst shapes found for TinyXML's parser and the store's walks, each as
// large as the size bound lets it be. Those past a bound are malformed (the
// root's profileIndex 7 reads as 1) and left as they are; the others work.
// Their times are measured in bench/store/hostile_files_bench.cpp.
TEST(DocumentLayerTest, HostileShapesWithinTheSizeBound) {
    CVelmorXML_Init();
    const std::size_t room = Document::kLargestFile - 64;
    auto repeated = [room](const std::string& unit, const std::string& before = "", const std::string& after = "") {
        std::string text = before;
        while (text.size() + unit.size() + after.size() < room) text += unit;
        return text + after;
    };
    std::string oneElement = "<config";
    for (int i = 0; oneElement.size() < room; ++i) oneElement += " a" + std::to_string(i) + "=\"\"";
    std::string nesting;
    for (int level = 2; level < Document::kDeepestNesting; ++level) nesting += "<d>";
    std::string closing;
    for (int level = 2; level < Document::kDeepestNesting; ++level) closing += "</d>";
    struct Case {
        const char* what;
        std::string text;
        bool usable;
    };
    const std::vector<Case> cases{
        {"one element with as many attributes as fit", storeFile(oneElement + "/>"), false},
        {"elements with one attribute too many",
         storeFile(repeated("<e" + attributes(Document::kMostAttributes + 1) + "/>")), false},
        {"elements with as many attributes as taken",
         storeFile(repeated("<e" + attributes(Document::kMostAttributes) + "/>")), true},
        {"tiny elements as deep as taken", storeFile(repeated("<b/>", nesting, closing)), true},
        {"tiny siblings", storeFile(repeated("<b/>")), true},
        {"one long attribute value", storeFile(repeated("x", "<config v=\"", "\"/>")), true},
        // Character references, which the parser finds the end of with strchr,
        // are left to the benchmark: AddressSanitizer's strchr measures the
        // whole rest of the text each time.
        {"entities", storeFile(repeated("&amp;&lt;&gt;&quot;&apos;")), true},
    };
    BoundedFile file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.text.size(), Document::kLargestFile);
        file.write(c.text);
        EXPECT_EQ(CVelmorXML_GetCreateXMLFileProfileIndex(file.path()), c.usable ? 7 : 1);
        CVelmorXML_ModifyXMLFileProfileIndex(file.path(), 4);
        if (!c.usable) {
            EXPECT_TRUE(file.read() == c.text) << "left byte for byte";
        }
    }
}

}  // namespace
