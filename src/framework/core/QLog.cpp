/*
 * Routes a data problem to the innermost live collector or, without one, to the host's log as a
 * line. Collectors save and restore the shared globals, so they must end in the reverse order of
 * their creation.
 */
#include "framework/core/QLog.h"

#include "framework/core/QContext.h"

namespace {

// The innermost live collector; collectors are scoped, so this is a stack
// threaded through them.
QProblemCollector* g_collector = nullptr;
// Points into g_collector's own member, so both change together.
const QProblemCollector::Collect* g_collect = nullptr;

}  // namespace

std::string QProblem::line() const { return file + ": " + element + ": " + text; }

void QLog::write(std::string_view line) {
    const platform::Platform& services = QContext::instance().platform();
    if (services.host) services.host->log(line);
}

void QLog::problem(QProblem problem) {
    if (g_collect) {
        (*g_collect)(problem);
    } else {
        write(problem.line());
    }
}

void QFileProblems::report(std::string element, std::string text) const {
    QLog::problem(m_file, std::move(element), std::move(text));
}

void QFileProblems::reject(std::string element, std::string text) {
    // Nothing clears the flag: later plain reports leave the file rejected.
    m_rejected = true;
    report(std::move(element), std::move(text));
}

// m_outer has to take the old g_collector before the body overwrites it.
QProblemCollector::QProblemCollector(Collect collect) : m_collect(std::move(collect)), m_outer(g_collector) {
    g_collector = this;
    g_collect = &m_collect;
}

QProblemCollector::~QProblemCollector() {
    g_collector = m_outer;
    g_collect = m_outer ? &m_outer->m_collect : nullptr;
}
