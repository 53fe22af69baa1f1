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

} // namespace
