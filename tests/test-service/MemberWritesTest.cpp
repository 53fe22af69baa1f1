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

#include <memory>

using testservice::CommentPages;
using testservice::Failure;
using testservice::TestService;

namespace {

class MemberWritesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(service.start(), 0); }

    QNetworkRequest request(const std::string& pathAndQuery) const {
        QNetworkRequest request(QUrl(QString::fromStdString(service.baseUrl() + pathAndQuery)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return request;
    }
    // The JSON body of the answer to `reply`, or an empty object when it failed.
    static QJsonObject answered(QNetworkReply* reply) {
        std::unique_ptr<QNetworkReply> owned(reply);
        EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }, 30000));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->url().toString().toStdString();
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
    QJsonObject profile() {
        return get("/api/v2/profiles/5?program_id=101&width=750")[u"profiles"_qs][0].toObject();
    }
    QJsonObject channel(const QString& id) {
        for (const QJsonValue& channel :
             get("/api/v2/content_channels?program_id=101")[u"content_channels"_qs].toArray())
            if (channel[u"id"_qs] == id)
                return channel.toObject();
        return {};
    }
    // The cards of the member's followed channels by channel id.
    QMap<QString, QJsonObject> followedCards() {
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
    qint64 postsInReview() {
        for (const QJsonValue& row :
             get("/api/v2/profiles/5/submission_stats?program_id=101")[u"user"_qs].toArray())
            if (row[u"description"_qs] == u"Posts%20in%20review"_qs)
                return row[u"count"_qs].toInteger();
        return -1;
    }

    TestService service;
    QNetworkAccessManager network;
};

TEST_F(MemberWritesTest, AnEditedProfileIsTheOneReadUntilTheWritesAreForgotten) {
    const QJsonObject edit{{u"program_id"_qs, 101},         {u"first_name"_qs, u"Dee"_qs},
                           {u"job_title"_qs, u"Editor"_qs}, {u"private_profile"_qs, true},
                           {u"birthdate"_qs, 591408000.0}, // 1988-09-28
                           {u"start_date"_qs, u""_qs}};
    const QJsonObject stored = put("/api/v2/profiles/5", edit)[u"profiles"_qs][0].toObject();
    EXPECT_EQ(stored[u"first_name"_qs], u"Dee"_qs);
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
    put("/api/v2/profiles/5", edit);
    service.stop();
    ASSERT_GT(service.start(), 0);
    EXPECT_EQ(profile()[u"first_name"_qs], u"Dana"_qs) << "every run starts from the seeds";
}

TEST_F(MemberWritesTest, AWriteToldToFailIsNotApplied) {
    service.fail("PUT", "/api/v2/profiles/5", Failure{});
    std::unique_ptr<QNetworkReply> reply(network.put(
        request("/api/v2/profiles/5"),
        QJsonDocument(QJsonObject{{u"program_id"_qs, 101}, {u"first_name"_qs, u"Dee"_qs}})
            .toJson()));
    ASSERT_TRUE(waitFor([&reply] { return reply->isFinished(); }, 30000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    service.clearFailures();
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
    EXPECT_EQ(channel(u"1002"_qs), followed);
    EXPECT_EQ(put("/api/v2/content_channels/1002/follow",
                  program)[u"content_channel"_qs][u"follower_count"_qs],
              41)
        << "a member counts once";

    QMap<QString, QJsonObject> cards = followedCards();
    EXPECT_EQ(cards.keys(), QStringList({u"1002"_qs, u"1004"_qs, u"1005"_qs}));
    EXPECT_EQ(cards[u"1002"_qs][u"title"_qs], u"Sales"_qs);
    EXPECT_EQ(cards[u"1002"_qs][u"subtype"_qs], u"channel_follow"_qs);
    EXPECT_EQ(cards[u"1002"_qs][u"background_image_url"_qs], picture);

    put("/api/v2/content_channels/1004/unfollow", program);
    put("/api/v2/content_channels/1002/unfollow", program);
    EXPECT_EQ(followedCards().keys(), QStringList({u"1005"_qs}));
    EXPECT_EQ(channel(u"1002"_qs)[u"follower_count"_qs], 40);
    EXPECT_EQ(channel(u"1004"_qs)[u"following"_qs], false);
    put("/api/v2/content_channels/1005/unfollow", program);
    EXPECT_TRUE(get("/api/v2/profiles/5/contents/following?program_id=101")[u"feed"_qs]
                    .toArray()
                    .isEmpty());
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
    const qint64 seededInReview = postsInReview();
    const QJsonObject note{{u"program"_qs, 101},
                           {u"content_channel_ids_list"_qs, u"1005"_qs},
                           {u"title"_qs, u"Forklift <training>"_qs},
                           {u"description"_qs, u"Sign up by Friday."_qs},
                           {u"content_type"_qs, u"note"_qs}};
    const QJsonObject created = post("/api/v2/submissions", note)[u"submission"_qs].toObject();
    EXPECT_EQ(created[u"state"_qs], u"pending"_qs);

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
    EXPECT_EQ(postsInReview(), seededInReview + 1);

    // A post with a picture sends its fields as a multipart form; the picture is served back.
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto field = [form](const QByteArray& name, const QByteArray& value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       "form-data; name=\"" + name + "\"");
        part.setBody(value);
        form->append(part);
    };
    field("program", "101");
    field("content_channel_ids_list", "1001, 1004");
    field("title", "Harbour at dusk");
    QHttpPart image;
    image.setHeader(QNetworkRequest::ContentDispositionHeader,
                    R"(form-data; name="image"; filename="image.jpg")");
    image.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
    image.setBody("\xff\xd8 picture bytes");
    form->append(image);
    QNetworkRequest multipart(
        QUrl(QString::fromStdString(service.baseUrl()) + u"/api/v2/submissions"_qs));
    QNetworkReply* sent = network.post(multipart, form);
    form->setParent(sent);
    const QJsonValue pictureId = answered(sent)[u"submission"_qs][u"id"_qs];
    const QJsonObject withPicture =
        get("/api/v2/submissions/summary?program_id=101")[u"pending"_qs][0][u"attributes"_qs]
            .toObject();
    EXPECT_EQ(withPicture[u"id"_qs], pictureId);
    EXPECT_NE(pictureId, created[u"id"_qs]);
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
    EXPECT_TRUE(html(page + "?location_data%5Blocation%5D=feed").contains(u"No comments yet."_qs));
    postComment("comment=Well+done+%3Cb%3Eall%3C%2Fb%3E");
    postComment("comment=+++"); // nothing but spaces: not a comment
    postComment("comment=" + QByteArray(CommentPages::longestComment + 10, 'x'));
    const QString shown = html(page);
    EXPECT_TRUE(shown.contains(u"<li class=\"comment\">Well done &lt;b&gt;all&lt;/b&gt;</li>"_qs));
    EXPECT_EQ(shown.count(u"<li class=\"comment\">"_qs), 2);
    EXPECT_TRUE(shown.contains(QString(CommentPages::longestComment, u'x') + u"</li>"_qs));
    EXPECT_TRUE(html("/northwind//contents/1187/comments").contains(u"No comments yet."_qs));
    service.forgetWrites();
    EXPECT_TRUE(html(page).contains(u"No comments yet."_qs));
}

} // namespace
