#pragma once

#include <cstddef>
#include <cstdint>

// The JPEG decoder trusts a file's Huffman tables: a table of more than 256
// codes writes past the end of its arrays, and a scan that names a table the
// file never defined decodes through uninitialised memory. Walks the file's
// segments first and says whether every table it defines fits and every scan
// uses only tables defined before it. Bytes that are not a JPEG pass.
bool jpegTablesSound(const uint8_t* bytes, size_t size);
