/*
 * Checks the XML reader at three levels: whole trees read from strings and streams, the lookup of
 * single attributes, and the scanner that cuts tokens. Trees are compared as text: dump turns one
 * into a single line, so a table row needs just the input and the expected line. The corpus test
 * sends files through the stream overload and pins some of those lines. The expected values record
 * what the reader does with malformed input as well as with proper XML, so a row that looks odd is
 * still a rule to keep.
 */
#include "framework/data/QXmlObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "framework/data/QXmlData.h"
#include "framework/data/Stream.h"

namespace {

// A tree in one line: name[key=value,...]'text'(child child ...).
std::string dump(const QXmlObject& element) {
    // The text of an element is printed before its children, wherever it stood in the input, so
    // the line shows the order among children but not between text and children. An element
    // without name, attributes, text and children gives an empty string, which is how the tables
    // state that nothing was read.
    std::string out = element.name;
    if (!element.attributes.empty()) {
        out += '[';
        // Attributes come out sorted by key and not in input order: n=5 m=x is printed as
        // [m=x,n=5].
        for (const auto& [key, attribute] : element.attributes) {
            EXPECT_EQ(key, attribute.name);
            // Right after the bracket no comma is due, so the first attribute goes without one.
            if (out.back() != '[') out += ',';
            out += key + "=" + attribute.value;
        }
        out += ']';
    }
    if (!element.value.empty()) out += "'" + element.value + "'";
    if (!element.objects.empty()) {
        out += '(';
        for (size_t i = 0; i < element.objects.size(); ++i) {
            if (i > 0) out += ' ';
            out += dump(element.objects[i]);
        }
        out += ')';
    }
    return out;
}

struct TreeCase {
    const char* rule;
    std::string text;
    std::string tree;
};

// The reading rules the data files rely on, quirks included.
const TreeCase TREES[] = {
    {"attributes and text", R"(<mission sky="a b">x</mission>)", "mission[sky=a b]'x'"},
    {"quotes hide markers", R"(<o t="a>b"></o>)", "o[t=a>b]"},
    {"an unquoted value ends at a space", "<ee n=5 m=x/>", "ee[m=x,n=5]"},
    {"spaces around = break the attribute", R"(<e a = "1"/>)", "e[1=,a=]"},
    {"single quotes are plain characters", "<ee a='1'/>", "ee[a='1']"},
    {"a repeated attribute keeps its last value", R"(<ee a="1" a="2"/>)", "ee[a=2]"},
    {"trailing spaces make an attribute without a name", R"(<a x="1"  >)", "a[=,x=1]"},
    {"Unicode spaces are trimmed from attributes",
     "<a x=\xC2\xA0"
     "1\xE3\x80\x80/>",
     "a[x=1]"},
    {"<ab/> is empty", "<r><ab/>x</r>", "r'x'(ab)"},
    {"<a /> is empty", "<r><a />x</r>", "r'x'(a)"},
    {"<a/> is an element named a/ running to the end", "<r><a/>x<bb/></r>y", "r(a/'x'(bb))"},
    {"the 3 of the empty rule counts characters, not bytes", "<r><\xC3\xA9/>t</r>", "r(\xC3\xA9/'t')"},
    {"a two-byte character and one more make an empty element",
     "<r><\xC3\xA9"
     "b/>t</r>",
     "r't'(\xC3\xA9"
     "b)"},
    {"content ends at the first closing tag of its name", "<a><a>x</a>y</a>", "a(a'x')"},
    {"a closing tag with a space closes nothing", "<a>x</a >y", "a'x'(/a'y')"},
    {"a missing closing tag runs to the end of the parent", "<a><b>x</a>y", "a(b'x')"},
    {"a comment holding '>'", "<r><!-- a > b -->x</r>", "r'x'"},
    {"a comment between text runs", "<r>x<!-- c -->y</r>", "r'xy'"},
    {"a quote in a comment hides the rest", R"(<r><!-- a"b --><c/>x</r>)", "r"},
    {"a file that starts with a comment is empty", "<!-- note --><mission/>", ""},
    {"an XML declaration is the root", R"(<?xml version="1.0"?><m a="1"/>)", R"(?xml[version="1.0"?](m[a=1]))"},
    {"text runs join with their spaces", "<a> x <bb/> y </a>", "a' x  y '(bb)"},
    {"line breaks and tabs vanish", "<a>one\ntwo\r\n\tthree</a>", "a'onetwothree'"},
    {"a line break separates nothing", "<a\nb=\"1\"/>", R"(ab="1")"},
    {"entities stay as written", R"(<a t="&amp;">&lt;</a>)", "a[t=&amp;]'&lt;'"},
    {"a quoted text run loses its quotes", R"(<a>"x"<bb/></a>)", "a'x'(bb)"},
    {"quoted content loses its quotes", R"(<a>"x<bb/>y"</a>)", "a'xy'(bb)"},
    {"an unclosed quote hides the rest", R"(<a t="x><bb/></a>)", R"(a[t="x><bb/></a>])"},
    {"children keep their order", R"(<m><o id="1"/><o id="2"></o>t</m>)", "m't'(o[id=1] o[id=2])"},
    {"text before the first element is skipped", "\xEF\xBB\xBFjunk <mm/>", "mm"},
    {"empty text", "", ""},
    {"text without an element", "just text", ""},
    {"only <", "<", ""},
};

}  // namespace

TEST(QXmlObjectTest, ReadsTreesByTheRules) {
    for (const TreeCase& c : TREES) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(dump(QXmlObject::read(c.text)), c.tree);
    }
}

TEST(QXmlObjectTest, AttributeLookupIsExactAndNullWhenAbsent) {
    QXmlObject root = QXmlObject::read(R"(<obj id="gun" hp="12"/>)");
    ASSERT_NE(root.attribute("hp"), nullptr);
    EXPECT_EQ(root.attribute("hp")->value, "12");
    EXPECT_EQ(root.attribute("HP"), nullptr);
    // A key that merely starts with the name asked for is no match.
    EXPECT_EQ(root.attribute("h"), nullptr);
}

TEST(QXmlObjectTest, StreamIsDecodedAsUtf8BeforeReading) {
    // FF cannot occur in UTF-8, and E2 82 is the start of a three-byte character cut short; each
    // of the two becomes one U+FFFD, written EF BF BD. The decoder must not swallow the < after E2
    // 82, or the closing tag would be lost. The byte order mark at the front leaves no trace in
    // the tree.
    const std::string bytes = "\xEF\xBB\xBF<name t=\"\xC3\xA9\xFF\">\xE2\x82</name>";
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    QXmlObject root = QXmlObject::read(stream);
    EXPECT_EQ(dump(root), "name[t=\xC3\xA9\xEF\xBF\xBD]'\xEF\xBF\xBD'");
}

// 100,000 unclosed elements nest 100,000 deep; reading and destroying the
// tree must use neither deep recursion nor time that grows with depth times
// size. A closed variant ends every level at the same closing tag.
TEST(QXmlObjectTest, DeepNestingIsReadAndFreedWithoutRecursion) {
    constexpr int DEPTH = 100000;
    std::string open;
    for (int i = 0; i < DEPTH; ++i) open += "<a>";
    // Content ends at the first closing tag of its name, so all levels end at the first </a> and
    // the other 99,999 are left over behind the root. The quotes around x are stripped, which
    // leaves the value x.
    std::string closed = open + "\"x\"";
    for (int i = 0; i < DEPTH; ++i) closed += "</a>";

    const struct {
        const std::string& text;
        const char* innermost;
    } cases[] = {{open, ""}, {closed, "x"}};
    for (const auto& c : cases) {
        // Declared inside the loop, so the tree is also destroyed once per case and not just read.
        QXmlObject root = QXmlObject::read(c.text);
        const QXmlObject* node = &root;
        int depth = 1;
        while (!node->objects.empty()) {
            // ASSERT leaves the test at the first wrong level, where EXPECT could report the same
            // trouble 100,000 times.
            ASSERT_EQ(node->objects.size(), 1u);
            ASSERT_EQ(node->name, "a");
            node = &node->objects[0];
            ++depth;
        }
        EXPECT_EQ(depth, DEPTH);
        EXPECT_EQ(node->value, c.innermost);
    }
}

// A token runs from pos to the next end marker outside quotes, and pos moves behind that marker:
// in a</x>b the marker starts at 1 and is 4 long, so pos becomes 5. Without a marker the token is
// the rest and pos ends at the length of the text.
TEST(QXmlDataTest, GetStringCutsOutsideQuotes) {
    struct Case {
        const char* text;
        const char* end;
        const char* token;
        size_t pos;
    };
    const Case cases[] = {
        {"ab>cd", ">", "ab", 3},          {R"(a">"b>c)", ">", R"(a">"b)", 6},  // a quoted marker is skipped
        {R"("q">)", ">", "q", 4},                                              // a quoted token loses its quotes
        {R"(a"b>c)", ">", R"(a"b>c)", 5},                                      // an unclosed quote hides the marker
        {"abc", "</x>", "abc", 3},                                             // no marker: the rest
        {"a</x>b", "</x>", "a", 5},       {"\"", ">", "\"", 1},                // one quote is too short to strip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QXmlMarkers markers(c.text);
        QXmlData scanner(c.text, markers);
        EXPECT_EQ(scanner.getString(c.end), c.token);
        EXPECT_EQ(scanner.pos, c.pos);
    }
    QXmlMarkers markers("ab");
    QXmlData done("ab", markers);
    // At the end of the text getString gives an empty token and leaves pos alone, so a further
    // call cannot move past the end.
    done.pos = 2;
    EXPECT_EQ(done.getString(">"), "");
    EXPECT_EQ(done.pos, 2u);
}

namespace {

std::string fileBytes(const std::filesystem::path& path) {
    // Binary mode keeps CR LF pairs on platforms that would otherwise translate them. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// Every file of the corpus must read without a crash or a sanitizer report;
// a few of them also pin the tree they give.
TEST(XmlCorpusTest, EveryInputReads) {
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(SKYFRAY_FIXTURES) / "xml" / "corpus";
    std::map<std::string, std::string> trees;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        const std::string bytes = fileBytes(entry.path());
        MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        trees[entry.path().filename().string()] = dump(QXmlObject::read(stream));
    }
    // Keeps the test from passing on a directory that holds little or nothing. It has to come
    // before the lookups below, since operator[] adds an entry for a name that is not there.
    ASSERT_GE(trees.size(), 20u);
    EXPECT_EQ(trees["empty.xml"], "");
    EXPECT_EQ(trees["only-lt.xml"], "");
    EXPECT_EQ(trees["short-empty-tag.xml"], "r(a/'x'(b/))");
    // The quote before day is never closed, so everything up to the end of the file becomes part
    // of the sky value.
    EXPECT_EQ(trees["unclosed-quote.xml"], R"(mission[name=Dawn,sky="day><obj id="1"/></mission>])");
    EXPECT_EQ(trees["bom-crlf.xml"], "mission(obj[id=1])");

    const QXmlObject mission = QXmlObject::read(fileBytes(corpus / "mission.xml"));
    // With position 0 rfind can match at the start alone, which makes this a prefix test; some of
    // the children are checked one by one below.
    EXPECT_EQ(dump(mission).rfind("mission[name=Harbour raid,scene=coast,sky=dusk]", 0), 0u);
    ASSERT_EQ(mission.objects.size(), 4u);  // the comment is no child
    // Line breaks vanish but spaces stay, so the blanks around the child join into one text run.
    EXPECT_EQ(dump(mission.objects[0]), "target[star=1,type=destroy]'      '(obj[id=ship1])");
    // The comma in -12,5 belongs to the value of y; for a further key dump would have written an =
    // as well.
    EXPECT_EQ(dump(mission.objects[2]), "obj[model=gun,x=300,y=-12,5]'      '(smoke[model=black])");
    EXPECT_EQ(mission.objects[3].value, "Sink the destroyer &amp; return");
}
