#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An index of one text for the reader's scanners: where each double quote
// is, and where the markers longer than one character (closing tags, "-->")
// next occur. Scanners over parts of the text share it. Nested elements scan
// the same stretches of text once per level; with the index a level costs a
// few lookups rather than a walk over every quote and to the end of the text.
class QXmlMarkers {
public:
    explicit QXmlMarkers(std::string_view text);

    std::string_view text() const { return m_text; }

    // Index of the first occurrence of marker at or after from that ends by
    // limit, or npos.
    size_t find(std::string_view marker, size_t from, size_t limit);

    // Where a scan that starts at from and pairs the quotes it meets into
    // quoted stretches must go on, given a marker at `at`: `at` itself when
    // no stretch covers it, else just past the closing quote of the stretch
    // that does, or npos when that stretch never closes.
    size_t skipQuoted(size_t from, size_t at) const;

private:
    // For one marker: start of a stretch -> the occurrence that ends it (npos
    // for none). No occurrence starts inside a stretch; stretches are
    // disjoint, so no part of the text is searched twice for a marker.
    using Stretches = std::map<size_t, size_t>;

    // Where "</name>" occurs, or null when the index cannot say (a name with
    // a '>' in it, or no closing tag at all).
    const std::vector<size_t>* closings(std::string_view marker) const;

    std::string_view m_text;
    std::vector<size_t> m_quotes;  // every '"', in order
    // Every "</" of the text, by the name up to the next '>': the closing
    // tags an element's content can end at, found by one walk over the text
    // however many distinct names the elements have.
    std::unordered_map<std::string_view, std::vector<size_t>> m_closings;
    std::map<std::string, Stretches, std::less<>> m_known;
};

// The reader's scanner over one stretch of text. It views the text and never
// copies it: the caller keeps the text (and the index) alive while scanning.
class QXmlData {
public:
    // markers indexes a text that text is a part of.
    QXmlData(std::string_view text, QXmlMarkers& markers) : xmlString(text), m_markers(&markers) {}

    bool hasMore() const { return pos < xmlString.size(); }

    // The text from pos to the next `end` that is not inside double quotes;
    // pos moves past that end, or to the end of the text when there is none.
    // A quote without a partner hides everything after it. A token that both
    // begins and ends with '"' (and has two characters or more) loses them.
    std::string_view getString(std::string_view end);

    // A scanner over part, which views this scanner's text.
    QXmlData over(std::string_view part) const { return QXmlData(part, *m_markers); }

    std::string_view xmlString;
    size_t pos = 0;

private:
    QXmlMarkers* m_markers;
};
