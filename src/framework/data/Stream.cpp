/*
 * Serves bytes from memory or a C file, each call continuing where the last one stopped.
 */
#include "framework/data/Stream.h"

#include <algorithm>
#include <cstring>

size_t MemoryStream::read(uint8_t* buffer, size_t count) {
    // m_pos never passes the size, so the subtraction cannot wrap; at the end n is 0.
    size_t n = std::min(count, m_bytes.size() - m_pos);
    if (n > 0) std::memcpy(buffer, m_bytes.data() + m_pos, n);
    m_pos += n;
    return n;
}

FileStream::~FileStream() {
    if (m_file) std::fclose(m_file);
}

void FileStream::switchTo(bool writing) {
    // A seek of zero bytes keeps the position and still permits the change of direction.
    if (m_writing != writing) std::fseek(m_file, 0, SEEK_CUR);
    m_writing = writing;
}

size_t FileStream::read(uint8_t* buffer, size_t count) {
    if (!m_file || count == 0) return 0;
    switchTo(false);
    return std::fread(buffer, 1, count, m_file);
}

size_t FileStream::write(const uint8_t* buffer, size_t count) {
    if (!m_file || !m_writable || count == 0) return 0;
    switchTo(true);
    return std::fwrite(buffer, 1, count, m_file);
}
