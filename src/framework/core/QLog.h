#pragma once

#include <functional>
#include <string>
#include <string_view>

// The one way the framework and the game write to the host's log, and the
// one way a loader reports a problem with a data file.

// One problem of a data file: the file, the element (with its id when it
// has one, such as `object "gun/aa"`) and what is wrong with it.
struct QProblem {
    std::string file;
    std::string element;
    std::string text;

    // "file: element: text", the form of every data problem in the log.
    std::string line() const;
};

namespace QLog {

// One line for the host's log; dropped when no host is attached.
void write(std::string_view line);

// Hands the problem to the innermost collector, or writes its line to the
// log when none is collecting.
void problem(QProblem problem);
inline void problem(std::string file, std::string element, std::string text) {
    problem(QProblem{std::move(file), std::move(element), std::move(text)});
}

}  // namespace QLog

// The problems of one data file being read. Each is reported at once,
// naming the file; the reader asks at the end whether one of them made the
// whole file unusable.
class QFileProblems {
public:
    explicit QFileProblems(std::string file = {}) : m_file(std::move(file)) {}

    const std::string& file() const { return m_file; }
    // A problem the reader works around (skips the element, takes a default).
    void report(std::string element, std::string text) const;
    // A problem that makes the file unusable: the reader gives up on it.
    void reject(std::string element, std::string text);
    bool rejected() const { return m_rejected; }

private:
    std::string m_file;
    bool m_rejected = false;
};

// While it lives, data problems go to `collect` instead of the log: the
// content check gathers the loaders' complaints this way. Collectors nest;
// the innermost one gets the problems, and the one before it is back when it
// ends.
class QProblemCollector {
public:
    using Collect = std::function<void(const QProblem&)>;

    explicit QProblemCollector(Collect collect);
    ~QProblemCollector();
    QProblemCollector(const QProblemCollector&) = delete;
    QProblemCollector& operator=(const QProblemCollector&) = delete;

private:
    Collect m_collect;
    QProblemCollector* m_outer;
};
