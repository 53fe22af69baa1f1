// The program's own plugins: a program of the build tree looks in the build tree's plugin
// folder, and a plugin that is not there gives no object and says why, without crashing.
#include "platform/foundation/PluginLibrary.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

namespace {

using foundation::PluginLibrary;

TEST(PluginLibraryTest, AMissingPluginGivesNothingAndTheReason) {
    EXPECT_EQ(PluginLibrary::path(u"ferrolin_example"_qs),
              QString::fromUtf8(buildpaths::pluginsDir) + u"/libferrolin_example.so"_qs);
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString error;
        EXPECT_EQ(PluginLibrary::instance(u"ferrolin_no_such_plugin"_qs, &error), nullptr);
        EXPECT_TRUE(error.contains(u"libferrolin_no_such_plugin.so"_qs)) << error.toStdString();
    }
}

} // namespace
