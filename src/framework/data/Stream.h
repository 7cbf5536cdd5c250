#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// A sequential byte stream: what the data readers consume and what private
// files are written through.
class Stream {
public:
    virtual ~Stream() = default;

    // Copies up to count bytes into buffer and returns how many it copied.
    // 0 means the end of the stream (or an error that ends it).
    virtual size_t read(uint8_t* buffer, size_t count) = 0;
    // Returns how many bytes were written; 0 on a stream that cannot write.
    virtual size_t write(const uint8_t* buffer, size_t count) = 0;
    virtual bool canWrite() const = 0;
};

// Read-only bytes held in memory. The stream keeps its own copy, so the
// source may go away while the stream is read.
class MemoryStream final : public Stream {
public:
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    MemoryStream(const uint8_t* bytes, size_t size) : m_bytes(bytes, bytes + size) {}

    size_t read(uint8_t* buffer, size_t count) override;
    size_t write(const uint8_t*, size_t) override { return 0; }
    bool canWrite() const override { return false; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
};

// A stream over an open C file, which it owns and closes.
class FileStream final : public Stream {
public:
    // writable: the file was opened with a mode that allows writing.
    FileStream(std::FILE* file, bool writable) : m_file(file), m_writable(writable) {}
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t read(uint8_t* buffer, size_t count) override;
    size_t write(const uint8_t* buffer, size_t count) override;
    bool canWrite() const override { return m_writable; }

private:
    // C streams need a seek between a write and a following read (and the
    // other way round); this remembers which came last.
    void switchTo(bool writing);

    std::FILE* m_file;
    bool m_writable;
    bool m_writing = false;
};
