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
        const std::optional<SeededRoutes::Answer> answer =
            routes.find("GET", "/api/v2/content_channels", query);
        if (!answer)
            return std::string("none");
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer->body))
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

// A route narrowed by body members answers only a JSON body that holds all of them, with its own
// status; the next route of the same path catches the rest.
TEST(SeededRoutesTest, RoutesNarrowedByBodyMembersAnswerWithTheirStatus) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    const auto statusOf = [&routes](const std::string& body) {
        const std::optional<SeededRoutes::Answer> answer =
            routes.find("POST", "/api/authentications/sign_in", {}, body);
        return answer ? answer->status : 0;
    };
    EXPECT_EQ(statusOf(R"({"program":101,"email":"demo@northwind.example",)"
                       R"("password":"northwind-demo","t_and_c":true})"),
              200);
    EXPECT_EQ(statusOf(R"({"program":101,"email":"demo@northwind.example","password":"x"})"), 401);
    EXPECT_EQ(statusOf(R"({"email":"locked@northwind.example"})"), 423);
    EXPECT_EQ(statusOf("not json"), 401);
}
