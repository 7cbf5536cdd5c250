#include "framework/data/QXmlData.h"

#include <algorithm>

namespace {
constexpr size_t npos = std::string_view::npos;
}

QXmlMarkers::QXmlMarkers(std::string_view text) : m_text(text) {
    for (size_t at = text.find('"'); at != npos; at = text.find('"', at + 1)) m_quotes.push_back(at);
    for (size_t at = text.find("</"); at != npos; at = text.find("</", at + 2)) {
        const size_t end = text.find('>', at + 2);
        if (end == npos) break;
        m_closings[text.substr(at + 2, end - at - 2)].push_back(at);
    }
}

const std::vector<size_t>* QXmlMarkers::closings(std::string_view marker) const {
    if (marker.size() < 3 || !marker.starts_with("</") || marker.back() != '>') return nullptr;
    const std::string_view name = marker.substr(2, marker.size() - 3);
    if (name.find('>') != npos) return nullptr;
    static const std::vector<size_t> none;
    auto found = m_closings.find(name);
    return found == m_closings.end() ? &none : &found->second;
}

size_t QXmlMarkers::find(std::string_view marker, size_t from, size_t limit) {
    // Single characters turn up close by; only the searches that can run far
    // are remembered.
    if (marker.size() == 1) return m_text.substr(0, limit).find(marker[0], from);
    if (const std::vector<size_t>* at = closings(marker)) {
        auto next = std::lower_bound(at->begin(), at->end(), from);
        return next != at->end() && *next + marker.size() <= limit ? *next : npos;
    }
    auto known = m_known.find(marker);
    if (known == m_known.end()) known = m_known.emplace(std::string(marker), Stretches()).first;
    Stretches& stretches = known->second;

    auto next = stretches.upper_bound(from);
    size_t at = npos;
    if (next != stretches.begin() && from <= std::prev(next)->second) {
        at = std::prev(next)->second;
    } else {
        // Search only up to the next known stretch; it ends at the answer
        // when nothing comes before it, and is then taken into the new one.
        size_t end = next == stretches.end() ? m_text.size() : next->first;
        at = m_text.substr(0, std::min(m_text.size(), end + marker.size() - 1)).find(marker, from);
        if (at == npos && next != stretches.end()) {
            at = next->second;
            stretches.erase(next);
        }
        stretches.emplace(from, at);
    }
    return at != npos && at + marker.size() <= limit ? at : npos;
}

size_t QXmlMarkers::skipQuoted(size_t from, size_t at) const {
    auto first = std::lower_bound(m_quotes.begin(), m_quotes.end(), from);
    auto past = std::lower_bound(first, m_quotes.end(), at);
    // The quotes before the marker pair up from the first; an odd one out
    // opens a stretch that the first quote at or after the marker closes.
    if ((past - first) % 2 == 0) return at;
    return past == m_quotes.end() ? npos : *past + 1;
}

std::string_view QXmlData::getString(std::string_view end) {
    const size_t offset = static_cast<size_t>(xmlString.data() - m_markers->text().data());
    const size_t length = xmlString.size();
    const size_t start = pos;
    size_t a = start;
    while (a < length) {
        size_t e = m_markers->find(end, offset + a, offset + length);
        if (e == npos) {
            a = length;
            pos = length;
            break;
        }
        size_t resume = m_markers->skipQuoted(offset + a, e);
        if (resume == e) {
            a = e - offset;
            pos = a + end.size();
            break;
        }
        // The marker was quoted: look again after the stretch, which may run
        // past this scanner's text.
        a = resume == npos ? length : std::min(resume - offset, length);
        pos = a;
    }
    std::string_view token = xmlString.substr(start, a - start);
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        token = token.substr(1, token.size() - 2);
    }
    return token;
}
