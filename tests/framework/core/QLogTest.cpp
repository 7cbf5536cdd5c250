/*
 * Checks where reported problems go. With no collector alive they reach the host's log as "file:
 * element: text"; while collectors exist, the innermost takes them instead. A collector works for
 * as long as its object lives, so the tests open and close scopes to change the receiver.
 */
#include "framework/core/QLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"

namespace {

class QLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Platform services;
        services.host = &host;
        m_attached.attach(services);
    }

    AttachedPlatform m_attached;
    FakeHost host;
};

TEST_F(QLogTest, ProblemsAreLoggedUnlessCollectedAndTheInnermostCollectorGetsThem) {
    QLog::problem("a.xml", "object \"x\"", "no \"x\"");
    EXPECT_EQ(host.logLines, std::vector<std::string>{"a.xml: object \"x\": no \"x\""});

    std::vector<std::string> outer, inner;
    {
        QProblemCollector collectOuter(
            [&](const QProblem& p) { outer.push_back(p.file + "|" + p.element + "|" + p.text); });
        {
            // Takes over from the outer collector until its scope closes. The outer one does not
            // see "b.xml" at all, then receives "c.xml".
            QProblemCollector collectInner([&](const QProblem& p) { inner.push_back(p.line()); });
            QLog::problem("b.xml", "sky", "inner");
        }
        QLog::problem("c.xml", "div", "outer");
        // Plain lines are not problems: they still reach the host.
        QLog::write("plain");
    }
    // Both collectors are destroyed by now, so the host gets problems again.
    QLog::problem("d.xml", "scene", "logged again");
    EXPECT_EQ(inner, std::vector<std::string>{"b.xml: sky: inner"});
    EXPECT_EQ(outer, std::vector<std::string>{"c.xml|div|outer"});
    EXPECT_EQ(host.logLines,
              (std::vector<std::string>{"a.xml: object \"x\": no \"x\"", "plain", "d.xml: scene: logged again"}));
}

TEST_F(QLogTest, AFileRejectedOnceStaysRejectedAndReportsUnderItsName) {
    QFileProblems file("mission/0/1-1-1.xml");
    // A report only logs and the file stays usable; `reject` logs in the same form and also sets
    // the flag.
    file.report("area", "unknown model \"tree\" (skipped)");
    EXPECT_FALSE(file.rejected());
    file.reject("object", "\"gun\" has no \"x\"");
    EXPECT_TRUE(file.rejected());
    EXPECT_EQ(host.logLines, (std::vector<std::string>{"mission/0/1-1-1.xml: area: unknown model \"tree\" (skipped)",
                                                       "mission/0/1-1-1.xml: object: \"gun\" has no \"x\""}));
}

}  // namespace
