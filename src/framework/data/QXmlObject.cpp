#include "framework/data/QXmlObject.h"

#include <utility>
#include <vector>

#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlData.h"

namespace {

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t codePoints(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

bool QXmlAttribute::parse(QXmlData& scanner) {
    if (!scanner.hasMore()) return false;
    name = QStringUtil::trim(scanner.getString("="));
    value = QStringUtil::trim(scanner.getString(" "));
    return true;
}

QXmlObject::QXmlObject(const QXmlObject& other) : attributes(other.attributes), name(other.name), value(other.value) {
    // Level by level: each element's children are copied without theirs,
    // then queued to be filled. A vector is complete before pointers into it
    // are queued, so they stay valid.
    std::vector<std::pair<const QXmlObject*, QXmlObject*>> unfilled{{&other, this}};
    while (!unfilled.empty()) {
        auto [from, to] = unfilled.back();
        unfilled.pop_back();
        to->objects.reserve(from->objects.size());
        for (const QXmlObject& child : from->objects) {
            QXmlObject alone;
            alone.attributes = child.attributes;
            alone.name = child.name;
            alone.value = child.value;
            to->objects.push_back(std::move(alone));
        }
        for (size_t i = 0; i < from->objects.size(); ++i) unfilled.push_back({&from->objects[i], &to->objects[i]});
    }
}

QXmlObject& QXmlObject::operator=(const QXmlObject& other) {
    if (this != &other) *this = QXmlObject(other);
    return *this;
}

QXmlObject::~QXmlObject() {
    // Grandchildren move up into this element's own list before their parent
    // dies, so no element is destroyed while it still has children.
    while (!objects.empty()) {
        QXmlObject last = std::move(objects.back());
        objects.pop_back();
        for (QXmlObject& child : last.objects) objects.push_back(std::move(child));
        last.objects.clear();
    }
}

QXmlObject QXmlObject::read(std::string_view textOriginal) {
    std::string text;
    text.reserve(textOriginal.size());
    for (char c : textOriginal) {
        if (c != '\n' && c != '\r' && c != '\t') text += c;
    }
    QXmlMarkers markers(text);
    QXmlData scanner(text, markers);
    scanner.getString("<");  // whatever precedes the first element: a byte-order mark, text
    QXmlObject root;
    root.parse(scanner);
    return root;
}

QXmlObject QXmlObject::read(Stream& stream) { return read(QStringUtil::fromByteArray(QFile::read(stream))); }

const QXmlAttribute* QXmlObject::attribute(std::string_view attributeName) const {
    auto found = attributes.find(attributeName);
    return found == attributes.end() ? nullptr : &found->second;
}

bool QXmlObject::parse(QXmlData& scanner) {
    std::string_view content;
    Head head = parseHead(scanner, content);
    if (head != Head::Open) return head == Head::Empty;

    // The open elements, innermost last, each with the scanner over its
    // content. The same tree as the natural recursion (an element's content
    // is text runs and children, each child read from the same scanner), but
    // a file nested 100,000 deep costs heap, not stack. The pointers stay
    // valid: only the innermost element gains children.
    struct Open {
        QXmlObject* element;
        QXmlData scanner;
    };
    std::vector<Open> open{{this, scanner.over(content)}};
    while (!open.empty()) {
        Open& top = open.back();
        if (!top.scanner.hasMore()) {
            open.pop_back();
            continue;
        }
        top.element->value += top.scanner.getString("<");
        QXmlObject child;
        head = child.parseHead(top.scanner, content);
        if (head == Head::None) continue;
        top.element->objects.push_back(std::move(child));
        if (head == Head::Open) {
            Open inner{&top.element->objects.back(), top.scanner.over(content)};
            open.push_back(inner);
        }
    }
    return true;
}

QXmlObject::Head QXmlObject::parseHead(QXmlData& scanner, std::string_view& content) {
    if (!scanner.hasMore()) return Head::None;
    std::string_view tag = scanner.getString(">");
    if (tag.starts_with("!--")) {
        // "<!-- x -->" ended at this '>'; "<!-- a > b -->" goes on to "-->".
        if (!tag.ends_with("--")) scanner.getString("-->");
        return Head::None;
    }
    // "At least 3 characters": code points, so "<é/>" is an element "é/".
    if (codePoints(tag) >= 3 && tag.back() == '/') {
        parseToken(scanner.over(tag.substr(0, tag.size() - 1)));
        return Head::Empty;
    }
    parseToken(scanner.over(tag));
    content = scanner.getString("</" + name + ">");
    return Head::Open;
}

void QXmlObject::parseToken(QXmlData tag) {
    name = tag.getString(" ");
    while (true) {
        QXmlAttribute attribute;
        if (!attribute.parse(tag)) return;
        std::string key = attribute.name;
        attributes.insert_or_assign(std::move(key), std::move(attribute));  // the last one wins
    }
}
