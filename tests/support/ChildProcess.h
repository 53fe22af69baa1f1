// Runs one test of this same executable in a child process, with a role in the environment:
// how a test sees what a second process (the share extension, another writer) does with the
// same files.
//
// The child test reads its role with currentRole() and skips without one. The child inherits
// the parent's environment, so it sees the same temporary container; extra settings travel as
// environment variables too. The child is a fresh start of the executable, never a fork() of
// this (multi-threaded) process.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <optional>

namespace testsupport {

class ChildProcess {
public:
    static constexpr const char* roleEnvironmentKey = "FERROLIN_TEST_CHILD_ROLE";

    /// Starts `testName` (as "Suite.Test") with `role` and the extra `settings`.
    ChildProcess(const QString& testName, const QString& role,
                 const QProcessEnvironment& settings = QProcessEnvironment());
    /// Kills a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits for the child to end; true when it ran its test and the test passed.
    bool finishedWell(int timeoutMs = 60000);
    /// Waits until the child has printed `line` as a line of its own; false when it ended or
    /// the time ran out first.
    bool printed(const QByteArray& line, int timeoutMs = 10000);
    /// Kills the child and waits for it; true when it was still running until the kill.
    bool kill();
    /// Asks the child to stop, as the desktop does at logout (SIGTERM).
    void terminate() { process_->terminate(); }
    /// Waits for the child to end by itself and gives its exit code; nothing when it crashed,
    /// died of a signal or had not ended in time (it is then killed).
    std::optional<int> exitCode(int timeoutMs = 60000);
    /// What the child printed, for failure messages.
    QString output() const { return QString::fromLocal8Bit(output_); }

    /// The role this process was started with, or empty in the parent.
    static QString currentRole();

private:
    void readOutput();

    std::unique_ptr<QProcess> process_;
    QByteArray output_;
};

} // namespace testsupport
