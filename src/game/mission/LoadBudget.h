#pragma once

#include <array>
#include <string>

#include "framework/core/QLog.h"

// How much one mission load may take in: far more than any real mission
// (the longest has ten scenes, a few hundred objects and three lines of
// brief), so that a repeated element costs the time and memory of its
// bound, not of its copies. Each bound is reported once, when reached.
class LoadBudget {
public:
    enum class Kind { Scenes, Objects, Areas, BriefLines, Count };

    // The most of each kind a load takes.
    static constexpr std::array<int, size_t(Kind::Count)> MOST = {100, 10000, 500, 10};

    void reset() {
        m_taken = {};
        m_refused = {};
    }
    // Whether one more of kind fits; the first refusal is reported on
    // `element` of the file being read.
    bool take(Kind kind, const QFileProblems& reading, const std::string& element) {
        const size_t k = size_t(kind);
        if (m_taken[k] < MOST[k]) {
            ++m_taken[k];
            return true;
        }
        if (!m_refused[k])
            reading.report(element, "more than " + std::to_string(MOST[k]) + " " + NAMES[k] +
                                        " in the mission (the rest skipped)");
        m_refused[k] = true;
        return false;
    }
    // Whether kind has been refused during this load.
    bool full(Kind kind) const { return m_refused[size_t(kind)]; }

private:
    static constexpr std::array<const char*, size_t(Kind::Count)> NAMES = {"scenes", "objects", "areas",
                                                                           "lines of brief2"};
    std::array<int, size_t(Kind::Count)> m_taken{};
    std::array<bool, size_t(Kind::Count)> m_refused{};
};
