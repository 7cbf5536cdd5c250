#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QXmlData;
class Stream;

// One attribute of a data-file element.
class QXmlAttribute {
public:
    // Reads `name=value` from a start tag's scanner: the name up to the next
    // '=', the value up to the next space, both trimmed, a quoted value
    // without its quotes. False when the tag holds nothing more.
    bool parse(QXmlData& scanner);

    std::string name;
    std::string value;
};

// One element of a data file, read with the framework's own small reader.
//
// The reader is no XML parser, and the data files are written for its rules:
// the text is cut at '<', '>', '=', ' ', "</name>" and "-->", and double-quoted
// stretches hide those markers. Line feeds, carriage returns and tabs are
// deleted before reading, so a line break separates nothing. A start tag ends
// at the first '>', an element's content at the first "</name>" of its own
// name (so it cannot hold a descendant of that name), and "<ab/>" or "<a />"
// is empty while "<a/>" is an element named "a/". Comments are skipped only
// where an element could start; a file that begins with one reads as an
// empty root. Text and attribute values are kept exactly as written: no
// entities, no trimming of text.
class QXmlObject {
public:
    QXmlObject() = default;
    // Copies and takes the tree apart without recursion: however deep a
    // malformed file nests, neither can overflow the stack.
    QXmlObject(const QXmlObject& other);
    QXmlObject(QXmlObject&&) noexcept = default;
    QXmlObject& operator=(const QXmlObject& other);
    QXmlObject& operator=(QXmlObject&&) noexcept = default;
    ~QXmlObject();

    // The root element of the text. Never fails: malformed text gives
    // whatever tree the rules make of it, and text without any element gives
    // an element with an empty name.
    static QXmlObject read(std::string_view text);
    // The whole stream, decoded as UTF-8.
    static QXmlObject read(Stream& stream);

    // The attribute of that name, or nullptr.
    const QXmlAttribute* attribute(std::string_view name) const;

    // Reads one element from scanner, which stands just after a '<'. False
    // when there is none there: the end of the text, or a comment.
    bool parse(QXmlData& scanner);

    std::map<std::string, QXmlAttribute, std::less<>> attributes;
    std::vector<QXmlObject> objects;
    std::string name;
    std::string value;

private:
    enum class Head { None, Empty, Open };

    // The element's start tag: its name and attributes, and for an open
    // element its content, still to be scanned for text and children.
    Head parseHead(QXmlData& scanner, std::string_view& content);
    void parseToken(QXmlData tag);
};
