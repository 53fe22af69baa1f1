// What a member writes is what the service's later reads show, within one run: an edited
// profile, a followed or unfollowed channel, a new post in review; a reset, a new start or a
// write told to fail leaves the seeded answers.
#include "tools/test-service/CommentPages.h"
#include "tools/test-service/TestService.h"

#include "tests/support/WaitFor.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using testservice::CommentPages;
using testservice::Failure;
using testservice::TestService;

namespace {

// Gtest builds a new fixture for each test, so each test gets its own service and network manager
// and starts from the seeds. The tests talk to the service over HTTP alone: a helper sends one
// request, runs the event loop until the answer is complete and returns its JSON. When a helper
// returns, its write has been answered, and the next read can be compared with it.
class MemberWritesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test sends requests to a
    // service that did not start.
    void SetUp() override { ASSERT_GT(service.start(), 0); }

    // The base URL is asked for at every call, so a request built after a stop and a new start
    // goes to wherever the service listens then. The JSON content type does not suit forms: those
    // build their own QNetworkRequest.
    QNetworkRequest request(const std::string& pathAndQuery) const {
        QNetworkRequest request(QUrl(QString::fromStdString(service.baseUrl() + pathAndQuery)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return request;
    }
    // The JSON body of the answer to `reply`, or an empty object when it failed.
    static QJsonObject answered(QNetworkReply* reply) {
        // Takes over the reply, which is deleted on return; callers must not touch it afterwards.
        // The raw pointer in the wait's condition is used only while this function runs.
        std::unique_ptr<QNetworkReply> owned(reply);
        // The checks here are EXPECT, not ASSERT, because an ASSERT can only stand in a function
        // that returns void. A failed check is recorded and the function goes on.
        EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }, 30000));
        // Qt reports HTTP statuses such as 404 and 500 as errors too, so this helper fits only
        // requests that must succeed. Tests that expect a refusal use `network` directly and read
        // the status themselves.
        EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->url().toString().toStdString();
        // A body that is not a JSON object ends as an empty object, whose fields are all
        // undefined, so a caller's comparison with a real value fails without a crash.
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    QJsonObject get(const std::string& pathAndQuery) {
        return answered(network.get(request(pathAndQuery)));
    }
    QJsonObject put(const std::string& path, const QJsonObject& body) {
        return answered(network.put(request(path), QJsonDocument(body).toJson()));
    }
    QJsonObject post(const std::string& path, const QJsonObject& body) {
        return answered(network.post(request(path), QJsonDocument(body).toJson()));
    }
    /// Posts a multipart form of text `fields` and one JPEG picture, as the app sends a picture.
    QJsonObject postForm(const std::string& path,
                         const std::vector<std::pair<QByteArray, QByteArray>>& fields,
                         const QByteArray& pictureName, const QByteArray& picture) {
        // The form is on the heap because Qt reads it while the request is being sent and does not
        // take ownership of it: it has to live as long as the reply.
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           "form-data; name=\"" + name + "\"");
            part.setBody(value);
            form->append(part);
        }
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       "form-data; name=\"" + pictureName + "\"; filename=\"image.jpg\"");
        file.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
        file.setBody(picture);
        form->append(file);
        // This request leaves the content type unset, so that Qt fills in multipart/form-data with
        // the form's own boundary. Built with request(), it would keep the JSON type, and the
        // service would not be told the boundary.
        QNetworkReply* sent = network.post(
            QNetworkRequest(QUrl(QString::fromStdString(service.baseUrl() + path))), form);
        // As a child of the reply, the form is deleted when answered() deletes the reply, and not
        // before the sending is over.
        form->setParent(sent);
        return answered(sent);
    }
    QJsonObject profile() {
        return get("/api/v2/profiles/5?program_id=101&width=750")[u"profiles"_qs][0].toObject();
    }
    // Looks the channel up in the list that the service shows, not in a write's answer. A channel
    // that is not listed gives an empty object; its `following` is then undefined, which is not
    // equal to false, so a check for an unfollowed channel cannot pass on a missing one.
    QJsonObject channel(const QString& id) {
        // toArray() returns an array that holds its own share of the data, and the loop keeps it
        // alive, so the elements stay valid though the answer itself is gone once the loop starts.
        for (const QJsonValue& channel :
             get("/api/v2/content_channels?program_id=101")[u"content_channels"_qs].toArray())
            if (channel[u"id"_qs] == id)
                return channel.toObject();
        return {};
    }
    // The cards of the member's followed channels by channel id.
    QMap<QString, QJsonObject> followedCards() {
        // The map sorts by id, so keys() can be compared with a fixed list whatever order the
        // service lists the cards in. An answer without a feed or without cards gives an empty
        // map.
        QMap<QString, QJsonObject> cards;
        for (const QJsonValue& card :
             get("/api/v2/profiles/5/contents/following?program_id=101&width=750")[u"feed"_qs][0]
                                                                                  [u"attributes"_qs]
                                                                                  [u"cards"_qs]
                                                                                      .toArray())
            cards.insert(card[u"attributes"_qs][u"subject_id"_qs].toString(),
                         card[u"attributes"_qs].toObject());
        return cards;
    }
    // Finds the row by its description, which is matched in the percent-encoded form the service
    // sends. Without such a row the result is -1 and not 0. A row missing both before and after a
    // post is caught as well, since -1 differs from -1 + 1.
    qint64 postsInReview() {
        for (const QJsonValue& row :
             get("/api/v2/profiles/5/submission_stats?program_id=101")[u"user"_qs].toArray())
            if (row[u"description"_qs] == u"Posts%20in%20review"_qs)
                return row[u"count"_qs].toInteger();
        return -1;
    }

    // Members are destroyed in reverse order, so the manager and its connections go before the
    // service they are connected to.
    TestService service;
    QNetworkAccessManager network;
};

TEST_F(MemberWritesTest, AnEditedProfileIsTheOneReadUntilTheWritesAreForgotten) {
    // The birthdate goes out as seconds since 1970 and comes back as text: 591408000 / 86400 is
    // 6845 whole days, which is midnight UTC on 1988-09-28. The last name is left out on purpose,
    // to see that a partial edit keeps it, while the empty start date is sent and clears the
    // stored one.
    const QJsonObject edit{{u"program_id"_qs, 101},         {u"first_name"_qs, u"Dee"_qs},
                           {u"job_title"_qs, u"Editor"_qs}, {u"private_profile"_qs, true},
                           {u"birthdate"_qs, 591408000.0}, // 1988-09-28
                           {u"start_date"_qs, u""_qs}};
    const QJsonObject stored = put("/api/v2/profiles/5", edit)[u"profiles"_qs][0].toObject();
    EXPECT_EQ(stored[u"first_name"_qs], u"Dee"_qs);
    // The same checks run on the answer to the write and on a separate read, so the two cannot
    // drift apart.
    for (const QJsonObject& read : {stored, profile()}) {
        EXPECT_EQ(read[u"user_id"_qs], 5);
        EXPECT_EQ(read[u"first_name"_qs], u"Dee"_qs);
        EXPECT_EQ(read[u"last_name"_qs], u"Moreno"_qs) << "what was not sent stays";
        EXPECT_EQ(read[u"job_title"_qs], u"Editor"_qs);
        EXPECT_EQ(read[u"private_profile"_qs], true);
        EXPECT_EQ(read[u"birthdate"_qs], u"1988-09-28T00:00:00Z"_qs);
        EXPECT_TRUE(read[u"start_date"_qs].isNull()) << "an empty date clears it";
        EXPECT_TRUE(read[u"avatar"_qs][u"url"_qs].toString().startsWith(
            QString::fromStdString(service.baseUrl())));
    }

    service.forgetWrites();
    EXPECT_EQ(profile()[u"first_name"_qs], u"Dana"_qs);
    // forgetWrites() has dropped the first edit, so it is written once more. Without this the
    // restart below would have nothing to forget, and the last check would hold even if writes
    // outlived a run.
    put("/api/v2/profiles/5", edit);
    service.stop();
    ASSERT_GT(service.start(), 0);
    EXPECT_EQ(profile()[u"first_name"_qs], u"Dana"_qs) << "every run starts from the seeds";
}

TEST_F(MemberWritesTest, AWriteToldToFailIsNotApplied) {
    // A default Failure makes the service answer this method and path with status 500, as checked
    // below.
    service.fail("PUT", "/api/v2/profiles/5", Failure{});
    // Sent without the put() helper, whose check for errors would fail the test on the expected
    // 500.
    std::unique_ptr<QNetworkReply> reply(network.put(
        request("/api/v2/profiles/5"),
        QJsonDocument(QJsonObject{{u"program_id"_qs, 101}, {u"first_name"_qs, u"Dee"_qs}})
            .toJson()));
    ASSERT_TRUE(waitFor([&reply] { return reply->isFinished(); }, 30000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    service.clearFailures();
    // The seeded name shows that the write was refused before it was stored, not stored and then
    // answered with an error.
    EXPECT_EQ(profile()[u"first_name"_qs], u"Dana"_qs);
}

TEST_F(MemberWritesTest, AFollowedChannelIsAmongTheMembersChannelsWithItsPicture) {
    const QJsonObject program{{u"program_id"_qs, 101}};
    const QJsonObject followed =
        put("/api/v2/content_channels/1002/follow", program)[u"content_channel"_qs].toObject();
    EXPECT_EQ(followed[u"following"_qs], true);
    EXPECT_EQ(followed[u"follower_count"_qs], 41);
    EXPECT_EQ(followed[u"description"_qs], u"Customers, wins and the plans of the sales team."_qs);
    const QString picture =
        QString::fromStdString(service.baseUrl()) + u"/media/pictures/sales-team-city.jpg"_qs;
    EXPECT_EQ(followed[u"background_image_url"_qs], picture);
    // Compares whole objects: the channel in the list must match the write's answer field for
    // field, so a field that is present in only one of them fails here.
    EXPECT_EQ(channel(u"1002"_qs), followed);
    // The count goes from the seeded 40 to 41 with the first follow and stays there with the
    // second. The unfollow further down brings it back to 40, not 39 or 41.
    EXPECT_EQ(put("/api/v2/content_channels/1002/follow",
                  program)[u"content_channel"_qs][u"follower_count"_qs],
              41)
        << "a member counts once";

    QMap<QString, QJsonObject> cards = followedCards();
    EXPECT_EQ(cards.keys(), QStringList({u"1002"_qs, u"1004"_qs, u"1005"_qs}));
    EXPECT_EQ(cards[u"1002"_qs][u"title"_qs], u"Sales"_qs);
    EXPECT_EQ(cards[u"1002"_qs][u"subtype"_qs], u"channel_follow"_qs);
    EXPECT_EQ(cards[u"1002"_qs][u"background_image_url"_qs], picture);

    // One of these channels was followed by the seeds and the other by this test, so taking back a
    // follow is tried on both kinds. Only 1005 is left.
    put("/api/v2/content_channels/1004/unfollow", program);
    put("/api/v2/content_channels/1002/unfollow", program);
    EXPECT_EQ(followedCards().keys(), QStringList({u"1005"_qs}));
    EXPECT_EQ(channel(u"1002"_qs)[u"follower_count"_qs], 40);
    EXPECT_EQ(channel(u"1004"_qs)[u"following"_qs], false);
    put("/api/v2/content_channels/1005/unfollow", program);
    // Reads the feed itself, since followedCards() would give the same empty map for an empty feed
    // and for a feed row without cards. With the last channel unfollowed, the row has to go too.
    EXPECT_TRUE(get("/api/v2/profiles/5/contents/following?program_id=101")[u"feed"_qs]
                    .toArray()
                    .isEmpty());
    // A missing picture has two forms: the channel carries the key with a null value, while its
    // card below has no such key at all.
    EXPECT_EQ(put("/api/v2/content_channels/1003/follow",
                  program)[u"content_channel"_qs][u"background_image_url"_qs],
              QJsonValue(QJsonValue::Null));
    EXPECT_FALSE(followedCards()[u"1003"_qs].contains(u"background_image_url"_qs))
        << "a channel without a picture has a card without one";

    std::unique_ptr<QNetworkReply> unknown(network.put(
        request("/api/v2/content_channels/4242/follow"), QJsonDocument(program).toJson()));
    ASSERT_TRUE(waitFor([&unknown] { return unknown->isFinished(); }, 30000));
    EXPECT_EQ(unknown->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

TEST_F(MemberWritesTest, ANewPostIsInReviewInTheMembersPostsAndFigures) {
    // Taken before any post, so that the later checks count only what this test adds and do not
    // depend on the seeded figure.
    const qint64 seededInReview = postsInReview();
    const QJsonObject note{{u"program"_qs, 101},
                           {u"content_channel_ids_list"_qs, u"1005"_qs},
                           {u"title"_qs, u"Forklift <training>"_qs},
                           {u"description"_qs, u"Sign up by Friday."_qs},
                           {u"content_type"_qs, u"note"_qs}};
    const QJsonObject created = post("/api/v2/submissions", note)[u"submission"_qs].toObject();
    EXPECT_EQ(created[u"state"_qs], u"pending"_qs);

    // The new post is expected at index 0, ahead of the seeded ones. Its title comes back as it
    // was typed, angle brackets included, while the description comes back wrapped in a paragraph.
    const QJsonObject summary = get("/api/v2/submissions/summary?program_id=101");
    const QJsonObject listed = summary[u"pending"_qs][0][u"attributes"_qs].toObject();
    EXPECT_EQ(listed[u"id"_qs], created[u"id"_qs]);
    EXPECT_EQ(listed[u"title"_qs], u"Forklift <training>"_qs);
    EXPECT_EQ(listed[u"internal_content"_qs], u"<p>Sign up by Friday.</p>"_qs);
    EXPECT_EQ(listed[u"publication_state"_qs], u"for_review"_qs);
    EXPECT_EQ(listed[u"buttons"_qs], QJsonArray());
    EXPECT_EQ(listed[u"content_channels"_qs],
              QJsonArray({QJsonObject{{u"id"_qs, 1005}, {u"name"_qs, u"Operations"_qs}}}));
    EXPECT_FALSE(listed.contains(u"background_image_url"_qs)) << "a note has no picture";
    EXPECT_EQ(summary[u"pending"_qs].toArray().size(), 3);
    EXPECT_EQ(get("/api/v2/submissions/summary/pending?program=101")[u"submissions"_qs][0]
                                                                    [u"attributes"_qs][u"id"_qs],
              created[u"id"_qs]);
    // The figure comes from another read than the list, so this checks that the two agree about
    // the new post.
    EXPECT_EQ(postsInReview(), seededInReview + 1);

    // A post with a picture sends its fields as a multipart form; the picture is served back.
    const QJsonValue pictureId =
        postForm("/api/v2/submissions",
                 {{"program", "101"},
                  {"content_channel_ids_list", "1001, 1004"},
                  {"title", "Harbour at dusk"}},
                 "image", "\xff\xd8 picture bytes")[u"submission"_qs][u"id"_qs];
    const QJsonObject withPicture =
        get("/api/v2/submissions/summary?program_id=101")[u"pending"_qs][0][u"attributes"_qs]
            .toObject();
    EXPECT_EQ(withPicture[u"id"_qs], pictureId);
    EXPECT_NE(pictureId, created[u"id"_qs]);
    // The channels were sent as one text, "1001, 1004"; they come back as separate ids without the
    // space after the comma.
    EXPECT_EQ(withPicture[u"content_channel_ids"_qs], QJsonArray({u"1001"_qs, u"1004"_qs}));
    std::unique_ptr<QNetworkReply> picture(
        network.get(QNetworkRequest(QUrl(withPicture[u"background_image_url"_qs].toString()))));
    ASSERT_TRUE(waitFor([&picture] { return picture->isFinished(); }, 30000));
    EXPECT_EQ(picture->readAll(), QByteArray("\xff\xd8 picture bytes"));
    EXPECT_EQ(postsInReview(), seededInReview + 2);
}

// A comments page lists what was posted to it, escaped; posting answers with a redirect back.
TEST_F(MemberWritesTest, ACommentPostedToAnItemsPageIsOnThatPage) {
    const std::string page = "/northwind//contents/1186/comments";
    const auto html = [this](const std::string& path) {
        std::unique_ptr<QNetworkReply> reply(
            network.get(QNetworkRequest(QUrl(QString::fromStdString(service.baseUrl() + path)))));
        EXPECT_TRUE(waitFor([&reply] { return reply->isFinished(); }, 30000));
        EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                  u"text/html; charset=utf-8"_qs);
        return QString::fromUtf8(reply->readAll());
    };
    // Posts the form and checks that the answer sends the browser back to the same page. Redirects
    // are left to the test because Qt would otherwise follow the 303 and hand over the page it
    // leads to, hiding the status and the Location header.
    const auto postComment = [this, &page](const QByteArray& form) {
        QNetworkRequest request(QUrl(QString::fromStdString(service.baseUrl() + page)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(network.post(request, form));
        EXPECT_TRUE(waitFor([&reply] { return reply->isFinished(); }, 30000));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 303);
        EXPECT_EQ(reply->rawHeader("Location").toStdString(), page);
    };
    // The escaped query reads location_data[location]=feed. The page is the same with and without
    // it.
    EXPECT_TRUE(html(page + "?location_data%5Blocation%5D=feed").contains(u"No comments yet."_qs));
    // In a form a plus is a space and %3C, %2F and %3E are <, / and >, so the service receives
    // "Well done <b>all</b>". The page must show the tags as text, hence the &lt; and &gt;
    // expected below.
    postComment("comment=Well+done+%3Cb%3Eall%3C%2Fb%3E");
    postComment("comment=+++"); // nothing but spaces: not a comment
    postComment("comment=" + QByteArray(CommentPages::longestComment + 10, 'x'));
    const QString shown = html(page);
    EXPECT_TRUE(shown.contains(u"<li class=\"comment\">Well done &lt;b&gt;all&lt;/b&gt;</li>"_qs));
    // Three posts were answered with the redirect, but the one made only of spaces adds no entry.
    EXPECT_EQ(shown.count(u"<li class=\"comment\">"_qs), 2);
    EXPECT_TRUE(shown.contains(QString(CommentPages::longestComment, u'x') + u"</li>"_qs));
    EXPECT_TRUE(html("/northwind//contents/1187/comments").contains(u"No comments yet."_qs));
    service.forgetWrites();
    EXPECT_TRUE(html(page).contains(u"No comments yet."_qs));
}

} // namespace

namespace {

// What a list answer shows of the story `id`: "liked likes bookmarked", or "none".
QString storyShown(const QJsonObject& answer, const char* list, qint64 id) {
    // The flags are written as 1 and 0: a liked and bookmarked story with 4 likes reads "1 4 1". A
    // missing list is an empty array and so ends in "none", which keeps an unlisted story apart
    // from one without likes.
    for (const QJsonValue& element : answer[QLatin1String(list)].toArray()) {
        const QJsonObject story = element[u"attributes"_qs].toObject();
        if (story[u"id"_qs].toInteger() == id)
            return u"%1 %2 %3"_qs.arg(story[u"liked"_qs].toBool())
                .arg(story[u"reaction_counts"_qs][u"likes"_qs].toInteger())
                .arg(story[u"bookmarked"_qs].toBool());
    }
    return u"none"_qs;
}

// The ids of a list's items, or of the elements of one type in it, in its order.
QString idsShown(const QJsonObject& answer, const char* list, const QString& type = {}) {
    QStringList ids;
    for (const QJsonValue& element : answer[QLatin1String(list)].toArray()) {
        if (!type.isEmpty() && element[u"type"_qs].toString() != type)
            continue;
        const QJsonValue id = element[u"attributes"_qs][u"id"_qs];
        // Ids arrive as text in some elements and as numbers in others; both are brought to text
        // so that one list can hold them.
        ids << (id.isString() ? id.toString() : QString::number(id.toInteger()));
    }
    return ids.join(u' ');
}

} // namespace

// Each write the member makes is shown by the read that shows it, from the write on: likes with
// their counts wherever the story is listed, bookmarks in the bookmarks lists, answered
// questions gone from the feed, a new profile picture, acknowledged notifications gone from the
// unread ones and their count.
TEST_F(MemberWritesTest, EachWriteIsShownByItsRead) {
    // The answer's content is dropped, but answered() still records a failure when the write is
    // refused. A call without a body sends an empty JSON object.
    const auto send = [this](const QByteArray& method, const std::string& path,
                             const QJsonObject& body = {}) {
        answered(network.sendCustomRequest(request(path), method, QJsonDocument(body).toJson()));
    };
    // The app names the program in a write's body, or in its query when the write has no body.
    const QJsonObject inNorthwind{{u"program"_qs, u"101"_qs}};
    const std::string home = "/api/v2/feed?program=101&filter_type=latest&page_size=20";
    const std::string news = "/api/v2/feed?program=101&content_channel=1001&page_size=20";
    const std::string bookmarks = "/api/v2/profiles/5/contents/bookmarked?program=101";
    const std::string unread = bookmarks + "&viewed=false";
    const std::string notifications =
        "/api/v3/programs/101/users/5/assistant?page_size=10&page=1&unacknowledged=true";
    // Shows the first two ids and the total, which counts beyond the one page that is read: "300
    // 301 of 14". With nothing unread the ids are empty and the result is " of 0", with its
    // leading space.
    const auto unreadShown = [](const QJsonObject& answer) {
        QStringList ids;
        for (const QJsonValue& notification : answer[u"assistant"_qs].toArray())
            ids << notification[u"id"_qs].toString();
        return ids.mid(0, 2).join(u' ') + u" of "_qs +
               QString::number(answer[u"meta"_qs][u"page"_qs][u"total_records"_qs].toInteger());
    };
    // `seeded` is what the read shows just before this row's write, so it includes the writes of
    // the rows above. It equals the seeds only where no earlier row touched the same thing.
    struct Case {
        const char* write;
        std::function<void()> sendWrite;
        std::string read;
        std::function<QString(const QJsonObject&)> shown;
        QString seeded;
        QString written;
    };
    // The rows run in order on one service and build on each other; moving one changes what others
    // expect. Story 1183, bookmarked in one row, is therefore already in the unread bookmarks when
    // a later row takes 1182 back. Rows with an empty write repeat an earlier write's check
    // through another read, and so expect the same text twice.
    const std::vector<Case> cases = {
        {"like", [&] { send("POST", "/api/v2/contents/1187/reactions/like", inNorthwind); }, home,
         [](const QJsonObject& a) { return storyShown(a, "feed", 1187); }, u"0 3 1"_qs,
         u"1 4 1"_qs},
        {"the like in another list", [] {}, news,
         [](const QJsonObject& a) { return storyShown(a, "feed", 1187); }, u"1 4 1"_qs,
         u"1 4 1"_qs},
        {"the like in the story read alone", [] {}, "/api/v2/feed/1187?program=101",
         [](const QJsonObject& a) { return storyShown(a, "feed", 1187); }, u"1 4 1"_qs,
         u"1 4 1"_qs},
        {"a like taken back",
         [&] { send("DELETE", "/api/v2/contents/1184/reactions/like?program=101"); }, home,
         [](const QJsonObject& a) { return storyShown(a, "feed", 1184); }, u"1 7 0"_qs,
         u"0 6 0"_qs},
        {"bookmark", [&] { send("POST", "/api/v2/contents/1183/reactions/bookmark", inNorthwind); },
         bookmarks, [](const QJsonObject& a) { return idsShown(a, "contents"); },
         u"1187 1182 1176"_qs, u"1183 1187 1182 1176"_qs},
        {"the bookmark on its card", [] {}, home,
         [](const QJsonObject& a) { return storyShown(a, "feed", 1183); }, u"0 3 1"_qs,
         u"0 3 1"_qs},
        {"a bookmark taken back",
         [&] { send("DELETE", "/api/v2/contents/1182/reactions/bookmark?program=101"); }, unread,
         [](const QJsonObject& a) { return idsShown(a, "contents"); }, u"1183 1182"_qs, u"1183"_qs},
        {"a question card's answer",
         [&] {
             post("/api/v1/responses",
                  {{u"program_id"_qs, u"101"_qs},
                   {u"response"_qs, QJsonObject{{u"question_id"_qs, u"1190"_qs},
                                                {u"answer_text"_qs, u"Lisbon"_qs},
                                                {u"question_type"_qs, u"dropdown"_qs}}}});
         },
         home, [](const QJsonObject& a) { return idsShown(a, "feed", u"question"_qs); }, u"1190"_qs,
         u""_qs},
        {"the onboarding answers",
         [&] {
             post("/api/v1/authorizations/onboarding",
                  {{u"program_id"_qs, u"101"_qs}, {u"responses"_qs, QJsonArray()}});
         },
         home, [](const QJsonObject& a) { return idsShown(a, "feed", u"onboarding"_qs); }, u"99"_qs,
         u""_qs},
        {"a notification acknowledged",
         [&] {
             send("PUT", "/api/v3/programs/101/users/5/assistant/notifications/300/acknowledge");
         },
         notifications, unreadShown, u"300 301 of 14"_qs, u"301 302 of 13"_qs},
        {"every notification acknowledged",
         [&] {
             send("PUT", "/api/v3/programs/101/users/5/assistant/notifications/acknowledge_all");
         },
         notifications, unreadShown, u"301 302 of 13"_qs, u" of 0"_qs},
    };
    for (const Case& c : cases) {
        // The read before the write shows that the change comes from this write and was not
        // already there.
        EXPECT_EQ(c.shown(get(c.read)), c.seeded) << c.write << ", before";
        c.sendWrite();
        EXPECT_EQ(c.shown(get(c.read)), c.written) << c.write;
    }

    // A new profile picture: a multipart form whose picture the profile then names and serves.
    const QString seededPicture = profile()[u"avatar"_qs][u"url"_qs].toString();
    postForm("/api/v2/profiles/5/avatar", {{"program_id", "101"}}, "avatar", "\xff\xd8 new face");
    const QString newPicture = profile()[u"avatar"_qs][u"url"_qs].toString();
    EXPECT_NE(newPicture, seededPicture);
    std::unique_ptr<QNetworkReply> served(network.get(QNetworkRequest(QUrl(newPicture))));
    ASSERT_TRUE(waitFor([&served] { return served->isFinished(); }, 30000));
    EXPECT_EQ(served->readAll(), QByteArray("\xff\xd8 new face"));

    service.forgetWrites();
    EXPECT_EQ(storyShown(get(home), "feed", 1187), u"0 3 1"_qs) << "a reset forgets the likes";
    EXPECT_EQ(profile()[u"avatar"_qs][u"url"_qs].toString(), seededPicture);
}

// A program's writes stay in that program: a story bookmarked in one is in that program's
// bookmarks only, whichever program it was.
TEST_F(MemberWritesTest, AProgramsBookmarksStayInThatProgram) {
    const std::string northwind = "/api/v2/profiles/5/contents/bookmarked?program=101";
    const std::string harbor = "/api/v2/profiles/205/contents/bookmarked?program=202";
    EXPECT_EQ(idsShown(get(northwind), "contents"), u"1187 1182 1176"_qs);
    EXPECT_EQ(idsShown(get(harbor), "contents"), u"2112 2107 2104"_qs);

    // Both bookmarks are written before either list is read, so one that leaked into the other
    // program would show there. The program is sent once as text and once as a number, and both
    // are accepted.
    post("/api/v2/contents/1183/reactions/bookmark", {{u"program"_qs, u"101"_qs}});
    post("/api/v2/contents/2114/reactions/bookmark", {{u"program"_qs, 202}});
    EXPECT_EQ(idsShown(get(northwind), "contents"), u"1183 1187 1182 1176"_qs);
    EXPECT_EQ(idsShown(get(harbor), "contents"), u"2114 2112 2107 2104"_qs);
}

// A read of one story answers with that story, by its content id or its feed item id, in
// either program; an id the service does not know is not found.
TEST_F(MemberWritesTest, AStoryReadAloneIsThatStory) {
    struct Case {
        std::string path;
        int status;
        QString ids;
    };
    // 10172 is a feed item id, and the story it leads to carries the content id 1172; the other
    // known ids are content ids and come back unchanged. Comparing the whole list of ids also
    // shows that no second story is in the answer.
    for (const Case& c : std::vector<Case>{
             {"/api/v2/feed/1183?program=101", 200, u"1183"_qs},
             {"/api/v2/feed/1160/show_contents?program=101", 200, u"1160"_qs},
             {"/api/v2/feed/10172?program=101", 200, u"1172"_qs},
             {"/api/v2/feed/2101?program=202", 200, u"2101"_qs},
             {"/api/v2/feed/424242?program=101", 404, u""_qs},
         }) {
        // Goes without get(), which would fail the test on the expected 404. For that row the ids
        // come out as empty text, because the answer must list no story.
        std::unique_ptr<QNetworkReply> reply(network.get(request(c.path)));
        ASSERT_TRUE(waitFor([&reply] { return reply->isFinished(); }, 30000));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status)
            << c.path;
        EXPECT_EQ(idsShown(QJsonDocument::fromJson(reply->readAll()).object(), "feed"), c.ids)
            << c.path;
    }
}
