/*
 * Makes two sibling folders under one temporary root and points two environment variables at them
 * while the object lives.
 */
#include "tests/support/TemporaryContainer.h"

#include "platform/foundation/FileLocations.h"

#include <QDir>

namespace testsupport {

using foundation::FileLocations;

// The old values are read in the initialiser list, before the body overwrites the variables.
TemporaryContainer::TemporaryContainer()
    : previousContainer_(qgetenv(FileLocations::containerEnvironmentKey)),
      previousHome_(qgetenv(FileLocations::homeEnvironmentKey)) {
    QDir().mkpath(containerPath());
    QDir().mkpath(homePath());
    qputenv(FileLocations::containerEnvironmentKey, containerPath().toUtf8());
    qputenv(FileLocations::homeEnvironmentKey, homePath().toUtf8());
}

// The variables change back before root_, a member, is destroyed and removes its folders.
TemporaryContainer::~TemporaryContainer() {
    qputenv(FileLocations::containerEnvironmentKey, previousContainer_);
    qputenv(FileLocations::homeEnvironmentKey, previousHome_);
}

QString TemporaryContainer::containerPath() const {
    return root_.path() + QStringLiteral("/group");
}

QString TemporaryContainer::homePath() const {
    return root_.path() + QStringLiteral("/home");
}

} // namespace testsupport
