#include "platform/common/PreferenceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/common/MissionProgress.h"
#include "platform/common/WholeFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using Values = std::map<std::string, PreferenceFile::Value>;

constexpr std::string_view HEADER = "skyfray-preferences 1";
constexpr std::string_view END = "end";
constexpr std::string_view TEMP_SUFFIX = ".tmp";
constexpr std::string_view BAD_SUFFIX = ".bad";

// Indexed by the variant's alternative.
constexpr char TYPE_LETTERS[] = {'i', 'f', 's'};

struct Escape {
    char raw;
    char code;
};
constexpr Escape ESCAPES[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

// Tab and line feed are the file's separators and never appear raw in a key
// or a string; backslash escapes itself; carriage return is escaped so that a
// file opened in a text editor shows every value on its own line.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const Escape* escape =
            std::find_if(std::begin(ESCAPES), std::end(ESCAPES), [c](const Escape& e) { return e.raw == c; });
        if (escape == std::end(ESCAPES)) {
            out += c;
        } else {
            out += '\\';
            out += escape->code;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        char code = text[i];
        const Escape* escape =
            std::find_if(std::begin(ESCAPES), std::end(ESCAPES), [code](const Escape& e) { return e.code == code; });
        if (escape == std::end(ESCAPES)) return std::nullopt;
        out += escape->raw;
    }
    return out;
}

// to_chars and from_chars ignore the locale, and the shortest form that
// to_chars writes reads back to the same float bit for bit.
template <typename T>
std::string numberText(T value) {
    char buffer[64];
    auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::string valueText(const PreferenceFile::Value& value) {
    if (auto* number = std::get_if<int32_t>(&value)) return numberText(*number);
    if (auto* number = std::get_if<float>(&value)) return numberText(*number);
    return escape(std::get<std::string>(value));
}

std::string format(const Values& values) {
    std::string text;
    text += HEADER;
    text += '\n';
    for (const auto& [key, value] : values) {
        text += TYPE_LETTERS[value.index()];
        text += '\t';
        text += escape(key);
        text += '\t';
        text += valueText(value);
        text += '\n';
    }
    text += END;
    text += '\n';
    return text;
}

struct Problem {
    size_t line;
    std::string what;
};

std::optional<PreferenceFile::Value> parseValue(char type, std::string_view text, std::string& problem) {
    switch (type) {
        case 'i':
            if (auto number = parseNumber<int32_t>(text)) return *number;
            problem = "bad number";
            return std::nullopt;
        case 'f':
            if (auto number = parseNumber<float>(text)) return *number;
            problem = "bad number";
            return std::nullopt;
        case 's':
            if (auto string = unescape(text)) return std::move(*string);
            problem = "bad escape in value";
            return std::nullopt;
    }
    problem = "bad type";
    return std::nullopt;
}

// One "TYPE<TAB>KEY<TAB>VALUE" line into `values`.
std::optional<std::string> parseEntry(std::string_view line, Values& values) {
    size_t keyStart = line.find('\t');
    size_t valueStart = keyStart == line.npos ? line.npos : line.find('\t', keyStart + 1);
    if (valueStart == line.npos || line.find('\t', valueStart + 1) != line.npos) {
        return "expected TYPE, KEY and VALUE separated by tabs";
    }
    if (keyStart != 1) return "bad type";
    std::optional<std::string> key = unescape(line.substr(keyStart + 1, valueStart - keyStart - 1));
    if (!key) return "bad escape in key";
    std::string problem;
    std::optional<PreferenceFile::Value> value = parseValue(line[0], line.substr(valueStart + 1), problem);
    if (!value) return problem;
    if (!values.emplace(std::move(*key), std::move(*value)).second) {
        return "duplicate key";
    }
    return std::nullopt;
}

// A final line feed ends the last line rather than starting an empty one.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == text.npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// Every line that reads goes into `values`; each one that does not is a
// problem, and reading goes on. A carriage return before a line feed is part
// of the line break, so a file with CRLF line ends reads as the same file.
std::vector<Problem> parse(std::string_view text, Values& values) {
    std::vector<Problem> problems;
    std::vector<std::string_view> lines = splitLines(text);
    for (std::string_view& line : lines) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    if (lines.empty() || lines[0] != HEADER) problems.push_back({1, "bad header"});
    const size_t first = !lines.empty() && lines[0] == HEADER ? 1 : 0;
    bool ended = false;
    for (size_t i = first; i < lines.size(); ++i) {
        if (lines[i] == END) {
            if (i + 1 != lines.size()) problems.push_back({i + 2, "text after end (ignored)"});
            ended = true;
            break;
        }
        Values one;
        if (auto problem = parseEntry(lines[i], one)) {
            // The header line of a damaged file is most likely an entry no more.
            if (i > 0 || first == 1) problems.push_back({i + 1, *problem});
            continue;
        }
        auto& [key, value] = *one.begin();
        if (!values.insert_or_assign(key, std::move(value)).second)
            problems.push_back({i + 1, "duplicate key (the later kept)"});
    }
    if (!ended) problems.push_back({lines.size() + 1, "missing end (file cut short)"});
    return problems;
}

std::string errorText(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

// Replaces `path` by a file holding `bytes` such that after a crash at any
// moment `path` holds either its old bytes or all the new ones. Returns what
// went wrong, or nothing.
std::optional<std::string> replaceDurably(const std::string& folder, const std::string& path, std::string_view bytes) {
    std::string temp = path + std::string(TEMP_SUFFIX);
    // Whatever lies at the temporary name (a file left by a crash, a FIFO
    // that would block the open, a link whose target would be overwritten)
    // goes first, and the file is made new: never opened through a link,
    // never one that already exists.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errorText("create temporary file", errno);
    const char* failedStep = nullptr;
    if (!writeAll(fd, bytes)) {
        failedStep = "write";
    } else if (::fsync(fd) != 0) {
        failedStep = "flush to disk";
    }
    int error = errno;
    // close reports errors of delayed writes on some file systems.
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        error = errno;
    }
    if (!failedStep && ::rename(temp.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
        error = errno;
    }
    if (failedStep) {
        ::unlink(temp.c_str());
        return errorText(failedStep, error);
    }
    // Makes the rename itself durable. The new file is complete either way,
    // and some file systems cannot sync a folder, so a failure is not reported.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

bool pathIsFree(const std::string& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::not_found;
}

// The first of "x.bad", "x.bad.1", "x.bad.2" ... that is not taken, so that no
// earlier damaged file is ever overwritten.
std::string freeBadName(const std::string& path) {
    std::string bad = path + std::string(BAD_SUFFIX);
    if (pathIsFree(bad)) return bad;
    for (int n = 1;; ++n) {
        std::string numbered = bad + "." + std::to_string(n);
        if (pathIsFree(numbered)) return numbered;
    }
}

}  // namespace

PreferenceFile::PreferenceFile(const std::string& folder, LogSink logSink, Saving saving)
    : m_folder(folder.empty() ? "." : folder),
      m_path((fs::path(m_folder) / FILE_NAME).string()),
      m_log(std::move(logSink)),
      m_saving(saving) {
    if (m_saving == Saving::ToFile) {
        std::error_code error;
        fs::create_directories(m_folder, error);
        if (error) log(m_folder + ": cannot create the data folder: " + error.message());
    }
    load();
}

template <typename T>
std::optional<T> PreferenceFile::get(const std::string& key) const {
    auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
}

std::optional<int32_t> PreferenceFile::getInt(const std::string& key) const { return get<int32_t>(key); }

std::optional<float> PreferenceFile::getFloat(const std::string& key) const { return get<float>(key); }

std::optional<std::string> PreferenceFile::getString(const std::string& key) const { return get<std::string>(key); }

void PreferenceFile::setInt(const std::string& key, int32_t value) { set(key, value); }

void PreferenceFile::setFloat(const std::string& key, float value) { set(key, value); }

void PreferenceFile::setString(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceFile::remove(const std::string& key) {
    m_values.erase(key);
    save();
}

void PreferenceFile::set(const std::string& key, Value value) {
    // A mission's status never goes backward (MissionProgress).
    auto found = m_values.find(key);
    if (found != m_values.end() && isMissionStatusKey(key)) {
        const int32_t* stored = std::get_if<int32_t>(&found->second);
        int32_t* written = std::get_if<int32_t>(&value);
        if (stored && written) *written = keptMissionStatus(*stored, *written);
    }
    m_values.insert_or_assign(key, std::move(value));
    save();
}

void PreferenceFile::load() {
    // A temporary file is only ever left by a save that did not finish; the
    // real file still holds what was saved before it.
    std::string temp = m_path + std::string(TEMP_SUFFIX);
    std::error_code ignored;
    if (m_saving == Saving::ToFile && fs::is_regular_file(fs::symlink_status(temp, ignored))) fs::remove(temp, ignored);

    int error = 0;
    std::optional<std::vector<uint8_t>> bytes = readWholeFile(m_path, error, MAX_FILE_BYTES);
    if (!bytes) {
        if (error != ENOENT) keepAside(readProblem(error));
        return;
    }
    const std::string text(bytes->begin(), bytes->end());
    std::vector<Problem> problems = parse(text, m_values);
    if (problems.empty()) return;
    std::string what;
    for (const Problem& problem : problems) {
        if (!what.empty()) what += "; ";
        what += "line " + std::to_string(problem.line) + ": " + problem.what;
    }
    keepCopy(what);
}

std::string PreferenceFile::readProblem(int error) {
    if (error == EFBIG) return "larger than any preference file (" + std::to_string(MAX_FILE_BYTES) + " bytes)";
    if (error == EINVAL) return "not a regular file";
    return errorText("cannot read", error);
}

void PreferenceFile::keepAside(const std::string& problem) {
    if (m_saving == Saving::InMemoryOnly) {
        log(m_path + ": " + problem + "; starting from defaults");
        return;
    }
    std::string bad = freeBadName(m_path);
    std::error_code error;
    fs::rename(m_path, bad, error);
    std::string kept =
        error ? "could not move it aside (" + error.message() + ")" : "kept as " + fs::path(bad).filename().string();
    log(m_path + ": " + problem + "; " + kept + "; starting from defaults");
}

void PreferenceFile::keepCopy(const std::string& problems) {
    if (m_saving == Saving::InMemoryOnly) {
        log(m_path + ": " + problems + "; " + std::to_string(m_values.size()) + " values kept");
        return;
    }
    std::string bad = freeBadName(m_path);
    std::error_code error;
    fs::copy_file(m_path, bad, error);
    std::string kept = error ? "could not copy it (" + error.message() + ")"
                             : "the original kept as " + fs::path(bad).filename().string();
    log(m_path + ": " + problems + "; " + kept + "; " + std::to_string(m_values.size()) + " values kept");
    // The file holds only what reads from now on.
    if (!error) save();
}

void PreferenceFile::save() {
    if (m_saving == Saving::InMemoryOnly) return;
    if (auto failure = replaceDurably(m_folder, m_path, format(m_values))) {
        log(m_path + ": cannot save: " + *failure + "; the change lasts until the game ends");
    }
}

void PreferenceFile::log(const std::string& line) const {
    if (m_log) m_log(line);
}

}  // namespace platform
