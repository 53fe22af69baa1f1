// The seeded organisation as the app meets it: every address in the seeded data and pages names
// the service itself, and each one answers from the running service with what it promises (a
// page, a picture that decodes, a video).
#include "BuildPaths.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A page an organisation keeps outside the service (the sign-in's help) is on a reserved domain
// that never resolves, and https, which the app hands to the desktop's browser.
bool isOrganisationsOwnPage(const QUrl& url) {
    return url.scheme() == u"https"_qs && url.host().endsWith(u".example"_qs);
}

// Each address that a seeded file names, with the first file that names it. Texts in the data
// may be percent-encoded (the sign-in flow's footer), so files are read decoded.
std::map<QString, QString> seededAddresses(QStringList& foreignAddresses) {
    static const QRegularExpression service(uR"(\{\{service\}\}[^"'\s<>\\]*)"_qs);
    static const QRegularExpression anyWeb(uR"(https?://[^"'\s<>\\]*)"_qs);
    std::map<QString, QString> addresses;
    const QString dataDir = QString::fromUtf8(buildpaths::testServiceDataDir);
    QDirIterator files(dataDir, {u"*.json"_qs, u"*.html"_qs, u"*.css"_qs}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QUrl::fromPercentEncoding(file.readAll());
        const QString name = file.fileName().mid(dataDir.size() + 1);
        for (const QRegularExpressionMatch& match : service.globalMatch(text))
            addresses.emplace(
                match.captured().mid(int(strlen(testservice::ServiceUrl::placeholder))), name);
        for (const QRegularExpressionMatch& match : anyWeb.globalMatch(text))
            if (!isOrganisationsOwnPage(QUrl(match.captured())))
                foreignAddresses << name + u": "_qs + match.captured();
    }
    return addresses;
}

TEST(SeededSiteTest, EveryAddressInTheSeededDataAnswersFromTheService) {
    QStringList foreign;
    const std::map<QString, QString> addresses = seededAddresses(foreign);
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(u'\n').toStdString();
    // The organisation's branding, its stories' pages and pictures, the video and the policies
    // are all among them.
    ASSERT_GT(addresses.size(), 100u);
    for (const char* expected :
         {"/media/branding/northwind/logo.png", "/media/branding/northwind/wallpaper.jpg",
          "/media/branding/northwind/wallpaper-blurred.jpg", "/media/branding/northwind/icon.png",
          "/media/branding/northwind/menu.jpg", "/media/branding/harbor/icon.png",
          "/media/video/welcome.mp4", "/northwind/privacy", "/northwind/terms"})
        EXPECT_TRUE(addresses.count(QString::fromLatin1(expected))) << expected;

    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    QNetworkAccessManager network;
    for (const auto& [address, namedIn] : addresses) {
        const QUrl url(QString::fromStdString(service.baseUrl()) + address);
        const std::string what =
            address.toStdString() + " (named in " + namedIn.toStdString() + ")";
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        ASSERT_TRUE(reply->isFinished()) << what;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        EXPECT_TRUE(status >= 200 && status < 300) << what << ": " << status;
        const QByteArray body = reply->readAll();
        const QString path = url.path();
        if (path.endsWith(u".png"_qs) || path.endsWith(u".jpg"_qs))
            EXPECT_FALSE(QImage::fromData(body).isNull()) << what;
        else if (path.endsWith(u".mp4"_qs))
            EXPECT_EQ(body.mid(4, 4), "ftyp") << what;
        else
            EXPECT_FALSE(body.contains(testservice::ServiceUrl::placeholder)) << what;
        // Each page is one whole document, set in the site's frame once.
        if (reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(u"text/html")) {
            EXPECT_EQ(body.count("<html"), 1) << what;
        }
    }
}

// Each organisation's pages are set in its own frame: its logo in the header, its own policies in
// the footer, and nothing of the other organisation's.
TEST(SeededSiteTest, EachOrganisationsPagesAreSetInItsOwnFrame) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    const struct {
        const char* page;
        const char* own;
        const char* other;
    } pages[] = {
        {"/harbor/pier-4-drill", "harbor", "northwind"},
        {"/harbor/", "harbor", "northwind"},
        {"/harbor", "harbor", "northwind"},
        {"/harbor/privacy", "harbor", "northwind"},
        {"/news/quarterly-results-city.html", "northwind", "harbor"},
        {"/northwind/privacy", "northwind", "harbor"},
        {"/sso/northwind", "northwind", "harbor"},
    };
    QNetworkAccessManager network;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        std::unique_ptr<QNetworkReply> reply(network.get(
            QNetworkRequest(QUrl(QString::fromStdString(service.baseUrl() + page.page)))));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QByteArray body = reply->readAll();
        ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        for (const char* frame : {"/media/branding/%1/logo.png", R"(/%1/privacy">Privacy)"}) {
            EXPECT_TRUE(
                body.contains(QString::fromLatin1(frame).arg(QLatin1String(page.own)).toUtf8()))
                << frame;
            EXPECT_FALSE(
                body.contains(QString::fromLatin1(frame).arg(QLatin1String(page.other)).toUtf8()))
                << frame;
        }
    }
}

// Each organisation's card that asks a new member to confirm the address has a HELP that leads
// to that organisation's own help page, an address the app opens in the browser.
TEST(SeededSiteTest, TheConfirmAddressHelpIsEachOrganisationsOwnPage) {
    const struct {
        const char* flow;
        const char* help;
    } organisations[] = {
        {"api/v1/authentications/flow-101.json", "https://help.northwind.example/confirm-address"},
        {"api/v1/authentications/flow-202.json",
         "https://help.harbor-crew.example/confirm-address"},
    };
    for (const auto& organisation : organisations) {
        SCOPED_TRACE(organisation.flow);
        const QJsonObject flow =
            QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                        organisation.flow, "http://127.0.0.1:1")))
                .object();
        QStringList helps;
        for (const QJsonValue stage : flow.value(u"flow"_qs).toArray())
            if (stage[u"stage"_qs].toString() == u"confirmation"_qs)
                for (const QJsonValue button : stage[u"buttons"_qs].toArray())
                    if (button[u"type"_qs].toString() == u"external_navigation"_qs)
                        helps << button[u"endpoint"_qs].toString();
        EXPECT_EQ(helps, QStringList{QString::fromLatin1(organisation.help)});
    }
}

// A share of a story hands out links to that story and no other: the short link leads to the
// story's own page, the link made unique for the member is that page's, a link to the page is
// previewed as that story, and the engagement records that page and the link the member shared. A
// story the data does not hold gets a short link that leads nowhere.
TEST(SeededSiteTest, AStorysShareLinksLeadToThatStory) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    const QString base = QString::fromStdString(service.baseUrl());
    QNetworkAccessManager network;
    const auto finished = [](QNetworkReply* reply) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        return std::unique_ptr<QNetworkReply>(reply);
    };
    const auto post = [&](const QString& path, const QJsonObject& body) {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_qs);
        const auto reply =
            finished(network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        return QJsonDocument::fromJson(reply->readAll()).object();
    };
    const struct {
        int story;
        const char* program;
        const char* member;
        const char* page; // "" for a story the data does not hold
        const char* title;
    } shares[] = {
        {1183, "101", "5", "/news/quarterly-results-city.html",
         "Third-quarter results: growth in every region"},
        {1187, "101", "5", "/news/lisbon-harbour-depot-opens.html",
         "Our Lisbon harbour depot opens its doors"},
        {2112, "202", "205", "/harbor/winter-storm-plan.html",
         "Storm plan: how we moor in a winter gale"},
        {2114, "202", "205", "/harbor/tug-estrela-arrives.html",
         "Estrela, our new tug, arrives on Monday"},
        {501, "101", "5", "", ""},
    };
    for (const auto& share : shares) {
        SCOPED_TRACE(share.story);
        const QString contents = u"/api/v2/contents/"_qs + QString::number(share.story);
        const QJsonObject link =
            post(contents + u"/trackable_links"_qs, {{u"program"_qs, QLatin1String(share.program)}})
                .value(u"trackable_links"_qs)[0]
                .toObject();
        const QString shortLink = link.value(u"short_url"_qs).toString();
        EXPECT_EQ(shortLink, base + u"/t/"_qs + QString::number(share.story));
        const auto followed = finished(network.get(QNetworkRequest(QUrl(shortLink))));
        const int status = followed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString page = QLatin1String(share.page);
        if (page.isEmpty()) {
            EXPECT_EQ(status, 404);
            EXPECT_FALSE(link.contains(u"uniquified_original_url"_qs));
            continue;
        }
        EXPECT_EQ(status, 200);
        EXPECT_EQ(followed->url().path(), page);
        EXPECT_TRUE(followed->readAll().contains(
            (u"<h1>"_qs + QLatin1String(share.title) + u"</h1>"_qs).toUtf8()));
        EXPECT_EQ(link.value(u"uniquified_original_url"_qs).toString(),
                  base + page + u"?u="_qs + QLatin1String(share.member));

        const QJsonObject engagements =
            post(contents + u"/engagements"_qs,
                 {{u"program"_qs, QLatin1String(share.program)},
                  {u"engagements"_qs,
                   QJsonArray{
                       QJsonObject{{u"content_channel_id"_qs, u"7"_qs},
                                   {u"share_intents_attributes"_qs,
                                    QJsonArray{QJsonObject{{u"channel"_qs, u"email"_qs},
                                                           {u"trackable_url"_qs, shortLink}}}}}}}});
        const QJsonObject engagement = engagements.value(u"engagements"_qs)[0].toObject();
        EXPECT_EQ(engagement.value(u"url"_qs).toString(), base + page);
        EXPECT_EQ(engagement.value(u"content_channel_id"_qs).toString(), u"7"_qs);
        EXPECT_EQ(engagement.value(u"advocate_id"_qs).toString(), QLatin1String(share.member));
        const QJsonObject intent =
            engagements.value(u"linked"_qs)[u"share_intents"_qs][0].toObject();
        EXPECT_EQ(intent.value(u"trackable_url"_qs).toString(), shortLink);
        EXPECT_EQ(intent.value(u"advocate_id"_qs).toString(), QLatin1String(share.member));
    }
}

} // namespace
