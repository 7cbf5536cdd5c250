#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/host.h"

namespace platform {

// The desktop's preference store: one small text file in the data folder,
// rewritten whole on every change through a temporary file that is renamed
// over the old one, so a crash leaves either the old file or the new one.
//
//   skyfray-preferences 1
//   i<TAB>sounds<TAB>1
//   s<TAB>REVIEW_VERSION<TAB>1.1.11
//   end
//
// One line per key, sorted by key so equal contents give equal bytes. Types
// are i (int), f (float), s (string). Keys and strings escape backslash, tab,
// line feed and carriage return as \\ \t \n \r. The closing "end" tells a
// complete file from one cut short. A mission's status only ever grows
// (MissionProgress): a lower one written leaves the stored one.
class PreferenceFile : public PreferenceStore {
public:
    using LogSink = std::function<void(std::string_view)>;

    static constexpr std::string_view FILE_NAME = "preferences.txt";

    // No real preference file comes near this; a larger one is refused.
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;

    // Where changes go: to the file, or, when the data folder cannot be
    // written, nowhere but memory, for this run only.
    enum class Saving { ToFile, InMemoryOnly };

    // Reads the file in `folder`, creating the folder when it is missing.
    // Every line that reads is kept; when a line does not, a copy of the
    // original is kept beside it (".bad", then ".bad.1", ".bad.2" ...) and
    // the file is written again with the lines that read. A file that cannot
    // be read at all (not a regular file, too large) is renamed aside and the
    // store starts empty. Kept in memory only, the store reads what it can
    // and never writes to the folder.
    PreferenceFile(const std::string& folder, LogSink log, Saving saving = Saving::ToFile);

    std::optional<int32_t> getInt(const std::string& key) const override;
    std::optional<float> getFloat(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    // A failed save is logged; the value stays in memory for this run.
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

    const std::string& path() const { return m_path; }

    // One stored value; the alternatives are in the order of the type letters
    // i, f, s.
    using Value = std::variant<int32_t, float, std::string>;

private:
    template <typename T>
    std::optional<T> get(const std::string& key) const;
    void set(const std::string& key, Value value);
    void load();
    void keepAside(const std::string& problem);
    void keepCopy(const std::string& problems);
    static std::string readProblem(int error);
    void save();
    void log(const std::string& line) const;

    std::string m_folder;
    std::string m_path;
    LogSink m_log;
    Saving m_saving;
    std::map<std::string, Value> m_values;
};

}  // namespace platform
