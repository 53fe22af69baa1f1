/*
 * Checks that the folder lookups follow a TemporaryContainer's overrides, which must stay alive
 * throughout: the group container is its container path, and the other folders lie under its home
 * path and already exist.
 */
#include "platform/foundation/FileLocations.h"
#include "tests/support/TemporaryContainer.h"

#include <QFileInfo>

using foundation::FileLocations;

TEST(FileLocationsTest, FoldersFollowTheOverridesAndExist) {
    testsupport::TemporaryContainer container;
    EXPECT_EQ(FileLocations::applicationGroupContainer(QStringLiteral("group.x")),
              container.containerPath());
    for (const QString& folder :
         {FileLocations::documents(), FileLocations::caches(), FileLocations::temporary()}) {
        EXPECT_TRUE(folder.startsWith(container.homePath())) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
}
