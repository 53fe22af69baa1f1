// A test fixture that points the application-group container and the per-user data root at
// fresh temporary folders, and puts the previous values back afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

class TemporaryContainer {
public:
    TemporaryContainer();
    ~TemporaryContainer();
    TemporaryContainer(const TemporaryContainer&) = delete;
    TemporaryContainer& operator=(const TemporaryContainer&) = delete;

    /// The folder that stands in for the application-group container.
    QString containerPath() const;
    /// The folder that stands in for the per-user data root.
    QString homePath() const;

private:
    QTemporaryDir root_;
    QByteArray previousContainer_;
    QByteArray previousHome_;
};

/// A GoogleTest fixture that owns a TemporaryContainer for each test.
class ContainerTest : public ::testing::Test {
protected:
    TemporaryContainer container;
};

} // namespace testsupport
