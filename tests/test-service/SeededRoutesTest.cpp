// The seeded data as the service answers it: the table and its files load, a route narrowed by
// query items answers only requests that carry them, and the narrowest matching route answers.
#include "tools/test-service/SeededRoutes.h"
#include "BuildPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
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

// A route without a query is its path's fallback wherever it stands in the table; the route
// that asks most of the request answers, and of equals the one that comes first.
TEST(SeededRoutesTest, TheNarrowestMatchingRouteAnswers) {
    QTemporaryDir data;
    const auto write = [&data](const QString& name, const QByteArray& content) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write(u"routes.json"_qs, R"({"routes":[
        {"method":"GET","path":"/a","file":"plain.json"},
        {"method":"GET","path":"/a","query":"x=1","file":"x.json"},
        {"method":"GET","path":"/a","query":"x=1&y=2","file":"xy.json"},
        {"method":"GET","path":"/a","query":"y=2","file":"y.json"},
        {"method":"GET","path":"/a","query":"z=3","file":"z.json"}]})");
    for (const char* name : {"plain", "x", "xy", "y", "z"})
        write(QString::fromLatin1(name) + u".json"_qs, "[\"" + QByteArray(name) + "\"]");
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(data.path().toStdString(), error)) << error;
    struct Case {
        std::multimap<std::string, std::string> query;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {{}, R"(["plain"])"},
        {{{"x", "2"}}, R"(["plain"])"},
        {{{"x", "1"}}, R"(["x"])"},
        {{{"y", "2"}, {"x", "1"}}, R"(["xy"])"},
        {{{"y", "2"}, {"x", "3"}}, R"(["y"])"},
        {{{"z", "3"}, {"x", "1"}}, R"(["x"])"}, // equals: the first in the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(routes.find("GET", "/a", c.query)->body, c.answer) << c.answer;

    // The seeded memberships carry the organisation's feed filters however they are asked for.
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    for (const auto& query : std::vector<std::multimap<std::string, std::string>>{
             {}, {{"program_id", "101"}}, {{"program_id", "101"}, {"width", "750"}}}) {
        const QJsonObject membership =
            QJsonDocument::fromJson(
                QByteArray::fromStdString(
                    routes.find("GET", "/api/v2/program_memberships", query)->body))
                .object()
                .value(u"program_memberships"_qs)
                .toArray()
                .at(0)
                .toObject();
        EXPECT_EQ(membership.value(u"feed_filters"_qs).toArray().size(), 3) << query.size();
    }
}
