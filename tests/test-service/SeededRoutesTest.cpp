// The seeded data as the service answers it: the table and its files load, and a route narrowed
// by query items answers only requests that carry them.
#include "tools/test-service/SeededRoutes.h"
#include "BuildPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using testservice::SeededRoutes;

TEST(SeededRoutesTest, RoutesNarrowedByQueryItems) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;

    const auto firstChannelId = [&routes](const std::multimap<std::string, std::string>& query) {
        const std::optional<std::string> body =
            routes.find("GET", "/api/v2/content_channels", query);
        if (!body)
            return std::string("none");
        return QJsonDocument::fromJson(QByteArray::fromStdString(*body))
            .object()
            .value(u"content_channels"_qs)
            .toArray()
            .at(0)
            .toObject()
            .value(u"id"_qs)
            .toString()
            .toStdString();
    };
    EXPECT_EQ(firstChannelId({{"program_id", "101"}, {"width", "750"}}), "1001");
    EXPECT_EQ(firstChannelId({{"width", "750"}, {"program_id", "202"}}), "2001");
    EXPECT_EQ(firstChannelId({{"program_id", "303"}}), "none");
    EXPECT_EQ(firstChannelId({}), "none");
    // Routes without a query answer whatever the request carries.
    EXPECT_TRUE(routes.find("GET", "/api/v2/programs", {{"page", "2"}}));
}
