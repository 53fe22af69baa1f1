// The seeded data as the service answers it: the table and its files load, a route narrowed by
// query items answers only requests that carry them, the narrowest matching route answers, and
// the lists page as the app pages them.
#include "tools/test-service/SeededRoutes.h"
#include "BuildPaths.h"
#include "tools/test-service/ServiceUrl.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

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

// The member who signs in to either program with the demo's address is the member whose profile
// that program answers with, and that profile holds the same address.
TEST(SeededRoutesTest, EachProgramsMemberHoldsTheAddressTheMemberSignsInWith) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    const std::string email = "demo@northwind.example";
    for (const std::string program : {"101", "202"}) {
        const std::optional<SeededRoutes::Answer> signedIn =
            routes.find("POST", "/api/authentications/sign_in", {},
                        R"({"program":)" + program + R"(,"email":")" + email +
                            R"(","password":"northwind-demo"})");
        ASSERT_TRUE(signedIn) << program;
        EXPECT_EQ(signedIn->status, 200) << program;
        const std::optional<QString> member = routes.memberOf(QString::fromStdString(program));
        ASSERT_TRUE(member) << program;
        const std::optional<SeededRoutes::Answer> profile = routes.find(
            "GET", "/api/v2/profiles/" + member->toStdString(), {{"program_id", program}});
        ASSERT_TRUE(profile) << program;
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(profile->body))
                      .object()[u"profiles"_qs][0][u"email"_qs]
                      .toString()
                      .toStdString(),
                  email)
            << program;
    }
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

namespace {

// The ids of the items that a seeded list answer holds, in its order.
std::vector<qint64> itemIds(const std::string& body) {
    std::vector<qint64> ids;
    const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    for (const char* list : {"feed", "contents"}) {
        for (const QJsonValue& item : document.value(QLatin1String(list)).toArray()) {
            const QJsonValue id =
                item.toObject().value(u"attributes"_qs).toObject().value(u"id"_qs);
            ids.push_back(id.isString() ? id.toString().toLongLong() : id.toInteger());
        }
    }
    return ids;
}

} // namespace

// The app pages from the next-to-last item it holds and merges each page into its list. Walked
// that way, every seeded list hands out each of its pages once and then an empty page, and every
// paging route in the table is one that walk reaches.
TEST(SeededRoutesTest, PagingRoutesFollowTheAppsRule) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    using Query = std::multimap<std::string, std::string>;
    struct Case {
        std::string path;
        Query firstPage;
        std::vector<size_t> pageSizes; // of the first page and every older one
    };
    const std::string feed = "/api/v2/feed";
    const std::vector<Case> cases = {
        {feed, {{"program", "101"}}, {20, 20, 5}},
        {feed, {{"program", "101"}, {"filter_type", "latest"}}, {20, 20, 5}},
        {feed, {{"program", "101"}, {"content_channel", "1001"}}, {20, 3}},
        {feed, {{"program", "101"}, {"content_channel", "1002"}}, {7}},
        {feed, {{"program", "101"}, {"content_channel", "1004"}}, {15}},
        {feed, {{"program", "101"}, {"content_channel", "1005"}}, {12}},
        {feed, {{"program", "202"}}, {10, 4}},
        {feed, {{"program", "202"}, {"filter_type", "latest"}}, {10, 4}},
        {feed, {{"program", "202"}, {"content_channel", "2001"}}, {10, 4}},
        {feed, {{"program", "202"}, {"content_channel", "2002"}}, {4}},
        {"/api/v2/profiles/5/contents/bookmarked", {{"program", "101"}}, {3}},
        {"/api/v2/profiles/5/contents/submitted", {{"program", "101"}}, {4}},
        {"/api/v2/profiles/205/contents/bookmarked", {{"program", "202"}}, {3}},
        {"/api/v2/profiles/205/contents/submitted", {{"program", "202"}}, {2}},
    };
    std::set<std::string> reached; // the older-than ids the walks asked for
    for (const Case& c : cases) {
        const std::string name =
            c.path + " " + c.firstPage.begin()->second + " " + std::prev(c.firstPage.end())->second;
        std::vector<qint64> held = itemIds(routes.find("GET", c.path, c.firstPage)->body);
        std::vector<size_t> sizes{held.size()};
        for (int pages = 0; pages < 10 && held.size() >= 2; ++pages) {
            Query older = c.firstPage;
            const std::string olderThan = std::to_string(held[held.size() - 2]);
            older.emplace("older_than_id", olderThan);
            older.emplace("page_size", "20");
            const std::optional<SeededRoutes::Answer> page = routes.find("GET", c.path, older);
            ASSERT_TRUE(page) << name;
            const std::vector<qint64> ids = itemIds(page->body);
            if (ids.empty())
                break;
            reached.insert(olderThan);
            for (const qint64 id : ids) {
                EXPECT_EQ(std::count(held.begin(), held.end(), id), 0) << name << " repeats " << id;
                held.push_back(id);
            }
            sizes.push_back(ids.size());
        }
        EXPECT_EQ(sizes, c.pageSizes) << name;
    }

    QFile table(QString::fromUtf8(buildpaths::testServiceDataDir) + u"/routes.json"_qs);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    static const QRegularExpression olderThan(uR"(older_than_id=([0-9]+))"_qs);
    for (const QJsonValue& route :
         QJsonDocument::fromJson(table.readAll()).object().value(u"routes"_qs).toArray()) {
        const QRegularExpressionMatch match =
            olderThan.match(route.toObject().value(u"query"_qs).toString());
        if (match.hasMatch()) {
            EXPECT_TRUE(reached.count(match.captured(1).toStdString()))
                << "no list pages from " << match.captured(1).toStdString();
        }
    }
}

namespace {

// An organisation's own ids, as its membership answer names them: its program, the member's
// membership and the member.
std::map<std::string, std::string> ownIdsOf(const SeededRoutes& routes, const char* program) {
    const std::optional<SeededRoutes::Answer> answer =
        routes.find("GET", "/api/v2/program_memberships", {{"program_id", program}});
    if (!answer)
        return {};
    const QJsonObject membership = QJsonDocument::fromJson(QByteArray::fromStdString(answer->body))
                                       .object()
                                       .value(u"program_memberships"_qs)
                                       .toArray()
                                       .at(0)
                                       .toObject();
    const auto text = [&membership](const QString& key) {
        const QJsonValue value = membership.value(key);
        return (value.isString() ? value.toString() : QString::number(value.toInteger()))
            .toStdString();
    };
    return {{text(u"program_id"_qs), "{program}"},
            {text(u"id"_qs), "{membership}"},
            {text(u"advocate_id"_qs), "{member}"}};
}

// What a route asks of a request, with the organisation's own ids named by their role and every
// other number as "{n}": "GET /api/v3/programs/{program}/users/{member}/assistant page={n}".
// Query items are sorted, so that their order in the table does not count.
std::string shapeOf(const QJsonObject& route, const std::map<std::string, std::string>& ownIds) {
    static const QRegularExpression number(uR"((?<![0-9])[0-9]+(?![0-9]))"_qs);
    const auto named = [&ownIds](const QString& text) {
        QString shaped;
        qsizetype at = 0;
        for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
            shaped += text.mid(at, match.capturedStart() - at);
            const auto own = ownIds.find(match.captured().toStdString());
            shaped += own == ownIds.end() ? u"{n}"_qs : QString::fromStdString(own->second);
            at = match.capturedEnd();
        }
        return shaped + text.mid(at);
    };
    QStringList query = route.value(u"query"_qs).toString().split(u'&', Qt::SkipEmptyParts);
    query.sort();
    const QString body = QString::fromUtf8(
        QJsonDocument(route.value(u"body"_qs).toObject()).toJson(QJsonDocument::Compact));
    return named(route.value(u"method"_qs).toString() + u' ' + route.value(u"path"_qs).toString() +
                 u' ' + query.join(u'&') + u' ' + (route.contains(u"body"_qs) ? body : QString()))
        .toStdString();
}

// An answer that holds nothing of an organisation (no address, no item of a list), such as the
// empty object that accepts a write; both may share it.
bool holdsNothingOfItsOwn(const QByteArray& file) {
    if (file.contains("{{service}}"))
        return false;
    const QJsonObject answer = QJsonDocument::fromJson(file).object();
    return std::none_of(answer.begin(), answer.end(), [](const QJsonValue& member) {
        return member.isArray() && !member.toArray().isEmpty();
    });
}

} // namespace

// The second organisation answers every route that the first one answers (its program's, its
// membership's and its member's), from answers of its own: a member who switches organisations
// meets no missing page and none of the first organisation's data.
TEST(SeededRoutesTest, TheSecondOrganisationAnswersEveryRouteOfTheFirst) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    const std::map<std::string, std::string> northwind = ownIdsOf(routes, "101");
    const std::map<std::string, std::string> harbor = ownIdsOf(routes, "202");
    ASSERT_EQ(northwind.size(), 3u) << "the first organisation's ids are apart";
    ASSERT_EQ(harbor.size(), 3u) << "the second organisation's ids are apart";
    for (const auto& [id, role] : northwind)
        ASSERT_FALSE(harbor.count(id)) << "both organisations name " << role << " " << id;

    const QString dataDir = QString::fromUtf8(buildpaths::testServiceDataDir);
    QFile table(dataDir + u"/routes.json"_qs);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // Each route's shape as each organisation's, with the file it answers with.
    std::map<std::string, QString> ofNorthwind, ofHarbor;
    for (const QJsonValue& entry :
         QJsonDocument::fromJson(table.readAll()).object().value(u"routes"_qs).toArray()) {
        const QJsonObject route = entry.toObject();
        const QString file = route.value(u"file"_qs).toString();
        // A route names an organisation when its shape changes with that organisation's ids.
        const std::string common = shapeOf(route, {});
        if (const std::string shape = shapeOf(route, northwind); shape != common)
            ofNorthwind.emplace(shape, file);
        if (const std::string shape = shapeOf(route, harbor); shape != common)
            ofHarbor.emplace(shape, file);
    }
    ASSERT_GT(ofNorthwind.size(), 50u);
    const auto contents = [&dataDir](const QString& file) {
        QFile answer(dataDir + u'/' + file);
        return answer.open(QIODevice::ReadOnly) ? answer.readAll() : QByteArray();
    };
    for (const auto& [shape, file] : ofNorthwind) {
        const auto counterpart = ofHarbor.find(shape);
        if (counterpart == ofHarbor.end()) {
            ADD_FAILURE() << "the second organisation does not answer " << shape;
            continue;
        }
        EXPECT_TRUE(counterpart->second != file || holdsNothingOfItsOwn(contents(file)))
            << shape << " answers the first organisation's " << file.toStdString();
    }
}

namespace {

// Each object of `value`, nested ones included, that links to a story ("zr://post/<id>") beside
// a title of its own: the link's story id and that title.
void storyLinks(const QJsonValue& value, std::vector<std::pair<qint64, QString>>& links) {
    static const QRegularExpression post(uR"(^zr://post/([0-9]+)$)"_qs);
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            storyLinks(element, links);
        return;
    }
    const QJsonObject object = value.toObject();
    for (const QString& key : {u"endpoint"_qs, u"deeplink_url"_qs}) {
        const QRegularExpressionMatch link = post.match(object.value(key).toString());
        if (link.hasMatch() && object.value(u"title"_qs).isString())
            links.emplace_back(link.captured(1).toLongLong(), object.value(u"title"_qs).toString());
    }
    for (const QJsonValue& member : object)
        storyLinks(member, links);
}

} // namespace

// A notification's card or a search result that opens a story names that story by its own
// title, so that what the member reads is what the tap opens.
TEST(SeededRoutesTest, EveryLinkToAStoryCarriesThatStorysTitle) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    const QString dataDir = QString::fromUtf8(buildpaths::testServiceDataDir);
    size_t checked = 0;
    QDirIterator files(dataDir + u"/api"_qs, {u"*.json"_qs}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<std::pair<qint64, QString>> links;
        storyLinks(QJsonDocument::fromJson(file.readAll()).object(), links);
        for (const auto& [id, title] : links) {
            const std::string where = file.fileName().mid(dataDir.size() + 1).toStdString() +
                                      ": zr://post/" + std::to_string(id);
            const std::optional<QJsonObject> story = routes.items().find(id);
            ASSERT_TRUE(story) << where << " opens no seeded story";
            EXPECT_EQ(story->value(u"attributes"_qs)[u"title"_qs].toString().toStdString(),
                      title.toStdString())
                << where;
            ++checked;
        }
    }
    EXPECT_GT(checked, 25u);
}

// The unread notifications that the landing counts and shows are notifications of the member's
// list, word for word: opening the list shows each of them again, and none that the list lacks.
TEST(SeededRoutesTest, TheUnreadNotificationsAreNotificationsOfTheList) {
    SeededRoutes routes;
    std::string error;
    ASSERT_TRUE(routes.load(buildpaths::testServiceDataDir, error)) << error;
    const auto page = [&routes](const std::string& path,
                                const std::multimap<std::string, std::string>& query) {
        const std::optional<SeededRoutes::Answer> answer = routes.find("GET", path, query);
        return answer ? QJsonDocument::fromJson(QByteArray::fromStdString(answer->body)).object()
                      : QJsonObject();
    };
    const auto recordsOf = [](const QJsonObject& answer) {
        return answer.value(u"meta"_qs)[u"page"_qs][u"total_records"_qs].toInteger();
    };
    for (const char* path :
         {"/api/v3/programs/101/users/5/assistant", "/api/v3/programs/202/users/205/assistant"}) {
        SCOPED_TRACE(path);
        std::map<QString, QJsonObject> listed;
        QJsonObject first;
        for (int number = 1; number <= 10; ++number) {
            const QJsonObject answer = page(path, {{"page", std::to_string(number)}});
            if (number == 1)
                first = answer;
            for (const QJsonValue& notification : answer.value(u"assistant"_qs).toArray())
                listed.emplace(notification[u"id"_qs].toString(), notification.toObject());
            if (number >= answer.value(u"meta"_qs)[u"page"_qs][u"total"_qs].toInteger())
                break;
        }
        EXPECT_EQ(qint64(listed.size()), recordsOf(first));

        const QJsonObject unread = page(path, {{"page", "1"}, {"unacknowledged", "true"}});
        const QJsonArray notifications = unread.value(u"assistant"_qs).toArray();
        ASSERT_FALSE(notifications.isEmpty());
        EXPECT_LE(notifications.size(), recordsOf(unread));
        EXPECT_LE(recordsOf(unread), qint64(listed.size()));
        for (const QJsonValue& notification : notifications) {
            const QString id = notification[u"id"_qs].toString();
            const auto inList = listed.find(id);
            ASSERT_NE(inList, listed.end()) << id.toStdString() << " is not in the list";
            EXPECT_EQ(inList->second, notification.toObject()) << id.toStdString();
        }
    }
}

// Every mark gives way to the base URL, wherever it stands, and a base URL that itself reads
// like a mark is not filled again.
TEST(SeededRoutesTest, TheServicesAddressFillsEveryMarkOnce) {
    using testservice::ServiceUrl;
    const std::string base = "http://127.0.0.1:8080";
    const struct {
        std::string text;
        std::string filled;
    } cases[] = {
        {"", ""},
        {"no mark", "no mark"},
        {"{{service}}", base},
        {"{{service}}/a", base + "/a"},
        {"x{{service}}{{service}}y", "x" + base + base + "y"},
        {"{{service}", "{{service}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceUrl::fill(c.text, base), c.filled) << c.text;
    EXPECT_EQ(ServiceUrl::fill("a{{service}}b", "{{service}}"), "a{{service}}b");
}
