/*
 * Reads and writes the framed item list that passes between the page and the program, and checks
 * text for valid UTF-8. An item is a kind letter, then its name and its text, each as a byte
 * count, a colon and the bytes: "v9:skyfray.a2:xy". Since the reader goes by counts, a field may
 * hold colons, digits or kind letters without breaking the list.
 */
#include "platform/web/StorageItemList.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char KIND_LETTERS[] = {'v', 'u', 'r'};  // indexed by StorageItem::Kind

// "COUNT:BYTES" at `at`; moves `at` past it.
bool readField(std::string_view list, size_t& at, std::string& field, std::string& problem) {
    size_t count = 0;
    const size_t start = at;
    while (at < list.size() && list[at] >= '0' && list[at] <= '9') {
        count = count * 10 + static_cast<size_t>(list[at] - '0');
        // Checked at each digit, so a long run of digits is refused before `count` can overflow.
        if (count > MAX_STORAGE_FIELD_BYTES) {
            problem = "a length beyond " + std::to_string(MAX_STORAGE_FIELD_BYTES) + " bytes at byte " +
                      std::to_string(start);
            return false;
        }
        ++at;
    }
    if (at == start || at >= list.size() || list[at] != ':') {
        problem = "no length at byte " + std::to_string(start);
        return false;
    }
    ++at;
    // Compared with what is left, not by adding to `at`, so the sum cannot wrap.
    if (count > list.size() - at) {
        problem = "an item cut short at byte " + std::to_string(start);
        return false;
    }
    field.assign(list.substr(at, count));
    at += count;
    return true;
}

}  // namespace

std::vector<StorageItem> readStorageItems(std::string_view list, std::string& problem) {
    problem.clear();
    std::vector<StorageItem> items;
    size_t at = 0;
    while (at < list.size()) {
        StorageItem item;
        switch (list[at]) {
            case 'v':
                item.kind = StorageItem::Kind::Value;
                break;
            case 'u':
                item.kind = StorageItem::Kind::Unreadable;
                break;
            case 'r':
                item.kind = StorageItem::Kind::Removed;
                break;
            default:
                problem = "an unknown kind of item at byte " + std::to_string(at);
                return items;
        }
        ++at;
        // An item is added only when both fields read; those before the break are still returned,
        // so a caller must look at `problem` to know whether the list is whole.
        if (!readField(list, at, item.name, problem) || !readField(list, at, item.text, problem)) return items;
        items.push_back(std::move(item));
    }
    return items;
}

void appendStorageItem(std::string& list, const StorageItem& item) {
    list += KIND_LETTERS[static_cast<int>(item.kind)];
    // Both fields are written even when empty, as "0:", because the reader expects two after each
    // kind letter.
    for (const std::string* field : {&item.name, &item.text}) {
        list += std::to_string(field->size());
        list += ':';
        list += *field;
    }
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The sequence takes `extra` + 1 bytes, so a character cut off by the end of the text is
        // refused before its bytes are read.
        if (text.size() - i <= static_cast<size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr uint32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        // Refuses a code written in more bytes than it needs (C0 80 decodes to 0, below 0x80), one
        // past the last Unicode code point, and the surrogates (ED A0 80 decodes to 0xD800).
        if (code < SMALLEST[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace platform
