#include "framework/graphics/JpegTables.h"

namespace {

constexpr int MAX_CODES = 256;  // the decoder's arrays hold this many symbols

enum Marker : uint8_t {
    START_OF_IMAGE = 0xD8,
    END_OF_IMAGE = 0xD9,
    HUFFMAN_TABLES = 0xC4,
    PROGRESSIVE_FRAME = 0xC2,
    START_OF_SCAN = 0xDA,
};

bool standalone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// The file as the walk reads it; a read past the end gives 0, as in the decoder.
struct Reader {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;

    bool atEnd() const { return at >= size; }
    uint8_t byte() { return at < size ? bytes[at++] : 0; }
    int word() {
        const int high = byte();
        return high << 8 | byte();
    }
    // Reads a segment's length field and gives where the segment ends. The
    // length counts its own two bytes; a smaller one still moves forward.
    size_t segmentEnd() {
        const size_t start = at;
        const size_t length = static_cast<size_t>(word());
        return start + (length < 2 ? 2 : length);
    }
};

// Which DC (0) and AC (1) tables of the four slots each have been defined well.
struct Tables {
    bool defined[2][4] = {};
    bool progressive = false;
};

// Canonical code lengths fit when no length runs out of codes.
bool codeLengthsFit(const int counts[16]) {
    unsigned code = 0;
    for (int length = 1; length <= 16; ++length) {
        code += counts[length - 1];
        if (code > (1u << length)) return false;
        code <<= 1;
    }
    return true;
}

// Reads the tables as the decoder does: while the segment's length has bytes
// left, even when a table header would run past it.
bool readHuffmanTables(Reader& file, Tables& tables) {
    int left = file.word() - 2;
    while (left > 0) {
        const int header = file.byte();
        const int kind = header >> 4, slot = header & 15;
        if (kind > 1 || slot > 3) return false;
        int counts[16], codes = 0;
        for (int& count : counts) codes += count = file.byte();
        if (codes > MAX_CODES) return false;
        tables.defined[kind][slot] = codeLengthsFit(counts);
        file.at += codes;
        left -= 17 + codes;
    }
    return true;  // a length that does not add up is the decoder's to report
}

// The scan header names a DC and an AC table per component; a scan decodes
// with the ones its spectral range needs.
bool scanTablesDefined(Reader& file, const Tables& tables) {
    const size_t end = file.segmentEnd();
    const int components = file.byte();
    int selectors[4] = {}, used = 0;
    for (int i = 0; i < components && i < 4; ++i, ++used) {
        file.byte();  // component id
        selectors[i] = file.byte();
    }
    file.at += 2 * (components - used);
    const int spectralStart = file.byte();
    file.byte();  // spectral end
    const int successive = file.byte();
    const bool refinement = tables.progressive && (successive >> 4) != 0;
    const bool needsDc = spectralStart == 0 && !refinement;
    const bool needsAc = !tables.progressive || spectralStart > 0;
    for (int i = 0; i < used; ++i) {
        const int dc = selectors[i] >> 4, ac = selectors[i] & 15;
        if (needsDc && (dc > 3 || !tables.defined[0][dc])) return false;
        if (needsAc && (ac > 3 || !tables.defined[1][ac])) return false;
    }
    file.at = end;
    return true;
}

// Entropy-coded data runs to the next marker that is not a stuffed 0xFF or a
// restart.
void skipScanData(Reader& file) {
    while (file.at + 1 < file.size) {
        if (file.bytes[file.at] == 0xFF && file.bytes[file.at + 1] != 0 && !standalone(file.bytes[file.at + 1])) return;
        ++file.at;
    }
    file.at = file.size;
}

}  // namespace

bool jpegTablesSound(const uint8_t* bytes, size_t size) {
    // The decoder lets fill bytes (0xFF) stand before the first marker too.
    size_t start = 1;
    while (start < size && bytes[start] == 0xFF) ++start;
    if (size < 2 || bytes[0] != 0xFF || start >= size || bytes[start] != START_OF_IMAGE) return true;
    Reader file{bytes, size, start + 1};
    Tables tables;
    while (!file.atEnd()) {
        if (file.byte() != 0xFF) continue;  // the decoder reports the stray byte
        uint8_t marker = file.byte();
        while (marker == 0xFF && !file.atEnd()) marker = file.byte();
        if (marker == END_OF_IMAGE) return true;
        if (standalone(marker)) continue;
        if (marker == PROGRESSIVE_FRAME) tables.progressive = true;
        if (marker == HUFFMAN_TABLES) {
            if (!readHuffmanTables(file, tables)) return false;
        } else if (marker == START_OF_SCAN) {
            if (!scanTablesDefined(file, tables)) return false;
            skipScanData(file);
        } else {
            file.at = file.segmentEnd();
        }
    }
    return true;
}
