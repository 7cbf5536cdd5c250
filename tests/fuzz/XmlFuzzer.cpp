// Feeds arbitrary bytes to the data-file reader and the number parsers. Any
// crash, sanitizer report or broken invariant below is a bug. The reader is
// also compared with a plain transcription of its rules (recursive, copying
// every substring), which the fast reader must match tree for tree.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/Stream.h"

namespace {

// Independent of the decoder under test: well-formed UTF-8 per RFC 3629.
bool isUtf8(std::string_view text) {
    static constexpr uint32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < text.size();) {
        uint32_t c = static_cast<uint8_t>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        if (n == 0 || text.size() - i <= n) return false;
        c &= 0x3Fu >> n;
        for (size_t k = 1; k <= n; ++k) {
            uint32_t next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < SMALLEST[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

void check(bool condition) {
    if (!condition) std::abort();
}

namespace plain {

// The rule's "characters": every byte that does not continue a UTF-8
// sequence, so "<é/>" is a two-character tag.
size_t characters(const std::string& text) {
    size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

constexpr size_t npos = std::string::npos;

struct Data {
    std::string xmlString;
    size_t pos = 0;
};

std::string getString(Data& d, const std::string& end) {
    const std::string& s = d.xmlString;
    size_t start = d.pos, a = start;
    while (a < s.size()) {
        size_t e = s.find(end, a);
        if (e == npos) {
            a = d.pos = s.size();
            break;
        }
        size_t q = s.find('"', d.pos);
        if (q == npos || q >= e) {
            d.pos = e + end.size();
            a = e;
            break;
        }
        size_t c = s.find('"', q + 1);
        a = d.pos = c == npos ? s.size() : c + 1;
    }
    std::string token = start < s.size() ? s.substr(start, a - start) : "";
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        token = token.substr(1, token.size() - 2);
    }
    return token;
}

struct Object {
    std::map<std::string, std::string> attributes;
    std::vector<Object> objects;
    std::string name, value;
};

void parseToken(Object& o, const std::string& tag) {
    Data d{tag};
    o.name = getString(d, " ");
    while (d.pos < d.xmlString.size()) {
        std::string name(QStringUtil::trim(getString(d, "=")));
        o.attributes[name] = QStringUtil::trim(getString(d, " "));
    }
}

bool parse(Object& o, Data& d);

void parseValue(Object& o, const std::string& content) {
    Data d{content};
    while (d.pos < d.xmlString.size()) {
        o.value += getString(d, "<");
        Object child;
        if (parse(child, d)) o.objects.push_back(std::move(child));
    }
}

bool parse(Object& o, Data& d) {
    if (d.pos >= d.xmlString.size()) return false;
    std::string tag = getString(d, ">");
    if (tag.rfind("!--", 0) == 0) {
        if (!tag.ends_with("--")) getString(d, "-->");
        return false;
    }
    if (characters(tag) >= 3 && tag.back() == '/') {
        parseToken(o, tag.substr(0, tag.size() - 1));
        return true;
    }
    parseToken(o, tag);
    parseValue(o, getString(d, "</" + o.name + ">"));
    return true;
}

Object read(std::string_view text) {
    Data d;
    for (char c : text) {
        if (c != '\n' && c != '\r' && c != '\t') d.xmlString += c;
    }
    getString(d, "<");
    Object root;
    parse(root, d);
    return root;
}

bool same(const QXmlObject& fast, const Object& slow) {
    if (fast.name != slow.name || fast.value != slow.value) return false;
    if (fast.attributes.size() != slow.attributes.size()) return false;
    for (const auto& [key, value] : slow.attributes) {
        const QXmlAttribute* attribute = fast.attribute(key);
        if (!attribute || attribute->value != value) return false;
    }
    if (fast.objects.size() != slow.objects.size()) return false;
    for (size_t i = 0; i < slow.objects.size(); ++i) {
        if (!same(fast.objects[i], slow.objects[i])) return false;
    }
    return true;
}

}  // namespace plain

// Everything the reader hands out from decoded text is valid UTF-8, and no
// attribute is stored under a name other than its own.
void checkTree(const QXmlObject& root) {
    std::vector<const QXmlObject*> pending{&root};
    while (!pending.empty()) {
        const QXmlObject* element = pending.back();
        pending.pop_back();
        check(isUtf8(element->name) && isUtf8(element->value));
        for (const auto& [key, attribute] : element->attributes) {
            check(key == attribute.name && isUtf8(attribute.value));
            check(QStringUtil::trim(attribute.value) == attribute.value);
        }
        for (const QXmlObject& child : element->objects) pending.push_back(&child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QXmlObject tree = QXmlObject::read(bytes);
    // The transcription recurses once per level: keep it to shallow inputs.
    if (std::count(bytes.begin(), bytes.end(), '<') < 1500) check(plain::same(tree, plain::read(bytes)));

    MemoryStream stream(data, size);
    checkTree(QXmlObject::read(stream));

    std::string text = QStringUtil::fromByteArray(data, size);
    check(isUtf8(text));
    check(QStringUtil::fromByteArray(reinterpret_cast<const uint8_t*>(text.data()), text.size()) == text);
    std::string_view trimmed = QStringUtil::trim(text);
    check(QStringUtil::trim(trimmed) == trimmed);

    QStringUtil::toInt(bytes);
    QStringUtil::toLong(bytes);
    QStringUtil::toFloat(bytes);
    return 0;
}
