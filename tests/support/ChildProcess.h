// Runs one test of this same executable in a child process, with a role in the environment.
//
// The child test reads the role from `roleEnvironmentKey` and does its part; without the
// role it skips. The child inherits the parent's environment, so it sees the same temporary
// container. Extra settings travel as environment variables too.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace storagetest {

class ChildProcess {
public:
    static constexpr const char* roleEnvironmentKey = "FERROLIN_STORAGE_CHILD_ROLE";

    /// Starts `testName` (as "Suite.Test") with `role` and the extra `settings`.
    ChildProcess(const QString& testName, const QString& role,
                 const QProcessEnvironment& settings = QProcessEnvironment());

    /// Waits for the child to end; true when it ran its test and the test passed.
    bool finishedWell(int timeoutMs = 60000);
    /// What the child printed, for failure messages.
    QString output() const { return output_; }

    /// The role this process was started with, or empty in the parent.
    static QString currentRole();

private:
    std::unique_ptr<QProcess> process_;
    QString output_;
};

} // namespace storagetest
