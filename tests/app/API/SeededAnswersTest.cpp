// Every answer of the test service's seeded data, read by the reader the app reads it with: the
// route's path names the reader, and an answer that this reader refuses would meet the member
// as a failed page (a feed error, an empty screen) wherever the demo or a journey goes.
#include "API/ZRJSONDecoder.h"
#include "API/ZRVideoLoader.h"
#include "Models/ActivitiesDecodable.h"
#include "Models/AssistantBootstrapResponseCodable.h"
#include "Models/AssistantInitialSearchResponseCodable.h"
#include "Models/AssistantNotificationResponseCodable.h"
#include "Models/AssistantSearchResponseCodable.h"
#include "Models/BookmarksDecodable.h"
#include "Models/BootstrapModel.h"
#include "Models/ChannelsListDecodable.h"
#include "Models/FeedDecodable.h"
#include "Models/JSONMapping.h"
#include "Models/MobileEngagement.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "Models/ProgramsList.h"
#include "Models/ReactionModel.h"
#include "Models/SubmissionStatistics.h"
#include "Models/SubmissionSummary.h"
#include "Models/SubmissionsDecodable.h"
#include "Models/TrackableLink.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRFeedCarouselItem.h"
#include "Models/ZRFeedItem.h"
#include "Models/ZRLoginFlow.h"
#include "Models/ZRShareExtLinkPreviewModel.h"
#include "Modules/Login/PoliciesModel.h"

#include "BuildPaths.h"
#include "tools/test-service/ServiceUrl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

using namespace ferrolin;

namespace {

// Whether the app's reader takes `answer`, the answer to a request on `path` (a route's path
// pattern, its ids as written there); a refusal throws or returns false.
using Reader = std::function<bool(const QJsonObject& answer, const QString& path)>;

// The decoded value is dropped: a refusal leaves decode as an exception, so reaching the return
// means that the answer was read. The test's loop catches the exception and reports it.
template <class Decodable> Reader decodes() {
    return [](const QJsonObject& answer, const QString&) {
        ZRJSONDecoder().decode<Decodable>(answer);
        return true;
    };
}

// For models whose fromJSON answers with an empty optional instead of throwing. Model is deduced
// from the function given, so a row only names it, as in builds(&PoliciesModel::fromJSON).
template <class Model> Reader builds(std::optional<Model> (*fromJSON)(const QJsonObject&)) {
    return [fromJSON](const QJsonObject& answer, const QString&) {
        return fromJSON(answer).has_value();
    };
}

// The answer's texts or flags are not read: any JSON object goes.
bool anyObject(const QJsonObject&, const QString&) {
    // An empty object passes as well, so for these routes only the service's status matters.
    return true;
}

// A member's profile: the one asked for, when the path names a member.
bool profileOfThePath(const QJsonObject& answer, const QString& path) {
    const std::optional<ProfileModel> profile = ProfileModel::fromJSON(answer);
    // The pattern is tied to the end of the path: "/api/v2/profiles/5" gives 5, and a path that
    // ends in anything but digits gives no match.
    static const QRegularExpression member(uR"(/profiles/([0-9]+)$)"_qs);
    const QRegularExpressionMatch named = member.match(path);
    // With a number in the path the profile must carry that same id, so the answer of another
    // member's file is refused. Without one, any readable profile will do.
    return profile && (!named.hasMatch() || profile->userId == named.captured(1).toLongLong());
}

// The member's followed channels: the cards of carousels, and nothing else.
bool followedChannels(const QJsonObject& answer, const QString&) {
    // Needed because the check below is true of an empty list: an answer with neither member could
    // otherwise pass as a member who follows nothing.
    if (!answer.contains(u"feed"_qs) && !answer.contains(u"contents"_qs))
        return false;
    const auto items = ZRFeedItem::items(answer);
    // The cast gives null for an item of another kind, so a single such item refuses the whole
    // answer. An empty feed passes.
    return std::all_of(items.begin(), items.end(), [](const std::shared_ptr<ZRFeedItem>& item) {
        return std::dynamic_pointer_cast<ZRFeedCarouselItem>(item) != nullptr;
    });
}

bool memberships(const QJsonObject& answer, const QString&) {
    const auto read = ProgramMembership::programMemberships(answer);
    // Stricter than a successful read: a list that reads well but holds no membership is refused
    // too.
    return read && !read->empty();
}

bool programs(const QJsonObject& answer, const QString&) {
    const auto read = Program::programs(answer);
    return read && !read->empty();
}

bool foundPrograms(const QJsonObject& answer, const QString&) {
    // This reader returns a list and not an optional, so an empty list is the only sign that
    // nothing was read.
    return !ProgramsList::fromJSON(QJsonValue(answer)).items.isEmpty();
}

bool loginFlow(const QJsonObject& answer, const QString&) {
    // The flow comes as a pointer, and null is its refusal.
    return ZRLoginFlow::fromJSON(answer) != nullptr;
}

// A reset link's flow: the app gives it an empty canvas when it has none.
bool resetFlow(QJsonObject answer, const QString&) {
    if (!answer.contains(u"canvas"_qs))
        answer.insert(u"canvas"_qs, QJsonObject());
    return ZRLoginFlow::fromJSON(answer) != nullptr;
}

// As with memberships, at least one engagement has to be read.
bool engagements(const QJsonObject& answer, const QString&) {
    const auto read = MobileEngagement::engagements(answer);
    return read && !read->empty();
}

// A missing list is refused and so is one with a single unreadable reaction, but an empty list
// passes, since content may have no likes.
bool likers(const QJsonObject& answer, const QString&) {
    const auto reactions = JSONMapping::objectArray(answer, u"reactions"_qs);
    return reactions && std::all_of(reactions->begin(), reactions->end(), [](const QJsonObject& r) {
               return ReactionModel::fromJSON(r).has_value();
           });
}

bool inviteLink(const QJsonObject& answer, const QString&) {
    // A missing member reads as undefined, which is not a string, so it is refused as a number or
    // null would be.
    return answer.value(u"invite_link"_qs).isString();
}

bool videoAsset(const QJsonObject& answer, const QString&) {
    return ZRVideoLoader::asset(answer).has_value();
}

bool uploadAddress(const QJsonObject& answer, const QString&) {
    const QUrl url(answer.value(u"url"_qs).toString());
    // A missing address becomes an empty URL, which is not valid. The scheme is checked as well
    // because a bare path such as "/uploads/videos/a" is a valid URL to Qt but has no scheme.
    return url.isValid() && (url.scheme() == u"http"_qs || url.scheme() == u"https"_qs);
}

// One row of the table. A route belongs to it when both patterns match in full; the reader's name
// serves only for messages and does not choose the function.
struct ReaderOfRoutes {
    const char* methods; // a pattern over the route's method
    const char* paths;   // a pattern over the route's path pattern, "[^/]+" for an id (".+"
                         // where the route's own pattern holds a '/')
    const char* reader;  // the app's reader, for the failure's message
    Reader reads;
};

// The app's reader of each route's answer; a route that none of them names fails the test, so
// that a new route comes with its reader.
const std::vector<ReaderOfRoutes>& readers() {
    // Built once and kept for the whole run, which lets readerOf return pointers into it. An id
    // pattern stops at a slash, so "/api/v2/profiles/[^/]+" does not take
    // "/api/v2/profiles/5/avatar", which needs its own row.
    static const std::vector<ReaderOfRoutes> table = {
        {"GET", "/health", "none: the service's own", anyObject},
        {"GET", "/api/v2/bootstrap/detect", "BootstrapModel", builds(&BootstrapModel::fromJSON)},
        {"GET|PUT", "/api/v2/program_memberships(/[^/]+)?", "ProgramMembership", memberships},
        {"GET|PUT", "/api/v2/profiles/[^/]+", "ProfileModel", profileOfThePath},
        {"POST", "/api/v2/profiles/[^/]+/avatar", "none: the upload's status", anyObject},
        {"GET", "/api/v2/profiles/[^/]+/contents/following", "ZRFeedCarouselItem",
         followedChannels},
        {"GET", "/api/v2/profiles/[^/]+/contents/bookmarked", "BookmarksDecodable",
         decodes<BookmarksDecodable>()},
        {"GET", "/api/v2/profiles/[^/]+/contents/submitted", "ActivitiesDecodable",
         decodes<ActivitiesDecodable>()},
        {"GET", "/api/v2/profiles/[^/]+/submission_stats", "SubmissionStatistics",
         decodes<SubmissionStatistics>()},
        {"POST", "/api/v2/invite_links", "InviteAPI's link", inviteLink},
        {"POST", "/api/programs/lookup", "ProgramsList", foundPrograms},
        {"GET", "/api/v2/programs(/[^/]+)?", "Program", programs},
        {"GET", "/api/v2/content_channels", "ChannelsListDecodable",
         decodes<ChannelsListDecodable>()},
        {"GET", "/api/v1/authentications", "ZRLoginFlow", loginFlow},
        {"GET", "/api/v1/authentications/password_resets/[^/]+", "ZRLoginFlow", resetFlow},
        {"PUT", "/api/v1/authentications/email_confirmations/[^/]+", "ZRLoginSuccessResponse",
         anyObject},
        {"POST|PUT", "/api/authentications/.+", "ZRLoginSuccessResponse", anyObject},
        {"GET", "/api/v1/programs/[^/]+/policies", "PoliciesModel",
         builds(&PoliciesModel::fromJSON)},
        {"POST", "/api/v1/(responses|authorizations/onboarding)", "none: the service's object",
         anyObject},
        {"POST", "/api/v2/contents/[^/]+/engagements", "MobileEngagement", engagements},
        {"POST|DELETE", "/api/v2/contents/[^/]+/reactions/[^/]+", "none: the write's status",
         anyObject},
        {"GET", "/api/v2/contents/[^/]+/reactions/[^/]+", "ReactionModel", likers},
        {"POST", "/api/v2/contents/[^/]+/trackable_links", "TrackableLink",
         builds(&TrackableLink::fromJSON)},
        {"GET", "/api/v2/discovery", "ZRLoginFlow", loginFlow},
        {"PUT|POST", "/api/v2/sessions(/validate)?", "none: the session's status", anyObject},
        {"POST", "/api/v1/push_notification_devices", "none: the device's status", anyObject},
        {"GET", "/api/v2/feed", "FeedDecodable", decodes<FeedDecodable>()},
        {"GET", "/api/v2/feed/[^/]+/video/credentials", "ZRVideoLoader's asset", videoAsset},
        {"POST", "/api/v2/link_previews", "ZRShareExtLinkPreviewModel",
         builds(&ZRShareExtLinkPreviewModel::fromJSON)},
        {"GET", "/api/v2/submissions/video_upload_url/.+", "SubmissionAPI's upload address",
         uploadAddress},
        {"GET|PUT", "/uploads/videos/.+", "none: the upload's status", anyObject},
        {"POST", "/api/v2/submissions", "none: the post's status", anyObject},
        {"GET", "/api/v2/submissions/summary", "SubmissionSummary", decodes<SubmissionSummary>()},
        {"GET", "/api/v2/submissions/summary/[^/]+", "SubmissionsDecodable",
         decodes<SubmissionsDecodable>()},
        {"GET", "/api/v3/programs/[^/]+/users/[^/]+/assistant", "AssistantNotificationResponse",
         decodes<AssistantNotificationResponseCodable>()},
        {"GET", "/api/v3/programs/[^/]+/users/[^/]+/assistant/bootstrap",
         "AssistantBootstrapResponse", decodes<AssistantBootstrapResponseCodable>()},
        {"GET", "/api/v3/programs/[^/]+/users/[^/]+/assistant/search",
         "AssistantInitialSearchResponse", decodes<AssistantInitialSearchResponseCodable>()},
        {"GET", "/api/v3/programs/[^/]+/users/[^/]+/assistant/find", "AssistantSearchResponse",
         decodes<AssistantSearchResponseCodable>()},
        {"GET", "/api/v3/programs/[^/]+/users/[^/]+/assistant/results",
         "FeedDecodable (search results)", decodes<FeedDecodable>()},
        {"PUT", "/api/v3/programs/[^/]+/users/[^/]+/assistant/notifications/.+",
         "none: the acknowledgement's status", anyObject},
    };
    return table;
}

// The first row that matches both method and path wins, so a broader pattern put above a narrower
// one would hide it. Null means that no row matches.
const ReaderOfRoutes* readerOf(const QString& method, const QString& path) {
    for (const ReaderOfRoutes& reader : readers()) {
        // Anchored so that the whole method must match, with the alternatives grouped: "GET|PUT"
        // takes either word and nothing longer.
        const QRegularExpression methods(
            QRegularExpression::anchoredPattern(QString::fromLatin1(reader.methods)));
        // Without the anchoring, the row ending in "/assistant" would also match
        // "/assistant/bootstrap", and that answer would go to the wrong decoder.
        const QRegularExpression paths(
            QRegularExpression::anchoredPattern(QString::fromLatin1(reader.paths)));
        if (methods.match(method).hasMatch() && paths.match(path).hasMatch())
            return &reader;
    }
    return nullptr;
}

TEST(SeededAnswersTest, EverySeededAnswerReadsWithTheAppsReaderOfItsRoute) {
    // The routes are read from the service's own data file, so no service has to be started and a
    // route added there is checked without a change to this loop.
    QFile table(QString::fromUtf8(buildpaths::testServiceDataDir) + u"/routes.json"_qs);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QJsonArray routes =
        QJsonDocument::fromJson(table.readAll()).object().value(u"routes"_qs).toArray();
    // A file that does not parse, or has no routes member, gives an empty array. The loop would
    // then check nothing and the test would pass, which this lower bound prevents.
    ASSERT_GT(routes.size(), 50);
    for (const QJsonValue& entry : routes) {
        const QJsonObject route = entry.toObject();
        const QString method = route.value(u"method"_qs).toString();
        // The path as the route table writes it, so an id may be a pattern here and not a number.
        const QString path = route.value(u"path"_qs).toString();
        const QString file = route.value(u"file"_qs).toString();
        // Names the route in each failure message below; the query is included because routes may
        // share a method and a path and differ in their file.
        const std::string what = method.toStdString() + " " + path.toStdString() + " " +
                                 route.value(u"query"_qs).toString().toStdString() + ": " +
                                 file.toStdString();
        // A file whose text is not a JSON object comes out as an empty object, and it is then up
        // to the route's reader to refuse it.
        const QJsonObject answer =
            QJsonDocument::fromJson(
                QByteArray::fromStdString(testservice::ServiceUrl::seededFile(file.toStdString())))
                .object();
        // A route without a status counts as 200 and goes to its reader. From 300 up the answer is
        // an error, which the success reader is not meant to read.
        if (route.value(u"status"_qs).toInt(200) >= 300) {
            // A refusal: the member reads the service's own title of it.
            EXPECT_NE(ZRAPIError(answer).title(), ZRAPIError().title()) << what;
            continue;
        }
        const ReaderOfRoutes* reader = readerOf(method, path);
        if (!reader) {
            // Records the failure and goes on, so that one run lists all the routes without a
            // reader and not just the first.
            ADD_FAILURE() << what << ": no reader of the app names this route";
            continue;
        }
        // A reader can refuse by returning false or by throwing. Both become a failure with the
        // route's name, and catching here lets the remaining routes be checked.
        try {
            EXPECT_TRUE(reader->reads(answer, path))
                << what << " does not read as " << reader->reader;
        } catch (const std::exception& refused) {
            ADD_FAILURE() << what << " does not read as " << reader->reader << ": "
                          << refused.what();
        }
    }
}

} // namespace
