/*
 * Turns paths, parameters and default headers into requests and inspects the results without
 * sending anything. SessionManager resolves a path against its base address, while
 * JSONRequestSerializer combines method, address and parameters with the headers set on it at that
 * moment. The serializer answers with either a URLRequest or a NetworkError, so tests check or
 * unpack that variant before looking at the query, body or multipart parts.
 */
#include "platform/net/JSONRequestSerializer.h"
#include "platform/net/SessionManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace net;

TEST(RequestSerializationTest, PathsResolveAgainstTheBaseUrlAsADirectory) {
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/api/v2", "feed", "http://h/api/v2/feed"},
        {"http://h/api/v2/", "feed", "http://h/api/v2/feed"},
        {"http://h/api/", "v3/programs/7", "http://h/api/v3/programs/7"},
        {"http://h/api/v2", "feed?program=7&page_size=20",
         "http://h/api/v2/feed?program=7&page_size=20"},
        {"http://h/api/v2", "/other/path", "http://h/other/path"},
        {"http://h/api/v2", "https://elsewhere.test/upload?sig=1",
         "https://elsewhere.test/upload?sig=1"},
    };
    for (const Case& testCase : cases) {
        SessionManager manager(QUrl(QString::fromUtf8(testCase.base)));
        const auto url = manager.resolvedURL(QString::fromUtf8(testCase.path));
        ASSERT_TRUE(url) << testCase.path;
        EXPECT_EQ(url->toString().toStdString(), testCase.expected) << testCase.path;
    }
    // Without a base a relative path has nothing to resolve against, so the result is empty.
    EXPECT_FALSE(SessionManager().resolvedURL(QStringLiteral("feed")));
}

TEST(RequestSerializationTest, QueryMethodsListParametersInOrderOthersSendJson) {
    JSONRequestSerializer serializer;
    // The keys are deliberately out of alphabetical order, so sorting them would show in the
    // query. The text value holds a space, an ampersand and an equals sign, which would split or
    // alter the query if left unescaped.
    const RequestParameters parameters = {{QStringLiteral("zeta"), 1},
                                          {QStringLiteral("alpha"), QStringLiteral("a b&c=d")},
                                          {QStringLiteral("ids"), QVariantList{3, 4}},
                                          {QStringLiteral("flag"), true}};
    for (const char* method : {"GET", "HEAD", "DELETE"}) {
        auto result = serializer.request(method, QUrl("http://h/api/feed?x=1"), parameters);
        ASSERT_TRUE(std::holds_alternative<URLRequest>(result)) << method;
        const URLRequest& request = std::get<URLRequest>(result);
        // The query already in the address comes first and is kept. A list repeats its key with
        // brackets, once per element, so ids with 3 and 4 becomes two pairs. Comparing the fully
        // encoded form makes the escapes visible, such as %26 for the ampersand and %3D for the
        // equals sign.
        EXPECT_EQ(request.url.query(QUrl::FullyEncoded).toStdString(),
                  "x=1&zeta=1&alpha=a%20b%26c%3Dd&ids%5B%5D=3&ids%5B%5D=4&flag=true")
            << method;
        EXPECT_TRUE(request.httpBody.isEmpty());
    }
    for (const char* method : {"POST", "PUT", "PATCH"}) {
        auto result = serializer.request(method, QUrl("http://h/api/feed"), parameters);
        ASSERT_TRUE(std::holds_alternative<URLRequest>(result)) << method;
        const URLRequest& request = std::get<URLRequest>(result);
        EXPECT_FALSE(request.url.hasQuery());
        // No content type was set on this serializer, so it has to supply the JSON one itself.
        EXPECT_EQ(request.value("content-type"), QByteArray("application/json"));
        const QJsonObject body = QJsonDocument::fromJson(request.httpBody).object();
        EXPECT_EQ(body.value("zeta").toInt(), 1);
        EXPECT_EQ(body.value("alpha").toString(), "a b&c=d");
        EXPECT_EQ(body.value("ids").toArray().size(), 2);
        EXPECT_TRUE(body.value("flag").toBool());
    }
}

TEST(RequestSerializationTest, DefaultHeadersAreTakenAsTheyStandWhenEachRequestIsBuilt) {
    JSONRequestSerializer serializer;
    // A content type set by the caller must win over the JSON type that a body would otherwise
    // bring.
    serializer.setValue("application/vnd.api+json", "Content-Type");
    serializer.setValue("first", "Authorization");
    const URLRequest first = std::get<URLRequest>(
        serializer.request("POST", QUrl("http://h/a"), RequestParameters{{"k", 1}}));
    // Header names match without regard to case, so this replaces the earlier value and adds no
    // second entry. The request built before it keeps "first".
    serializer.setValue("second", "authorization");
    // Setting no value for a name leaves no header of that name, not one with an empty value.
    serializer.setValue(std::nullopt, "X-Gone");
    const URLRequest second =
        std::get<URLRequest>(serializer.request("GET", QUrl("http://h/a"), std::nullopt));
    EXPECT_EQ(first.value("Authorization"), QByteArray("first"));
    EXPECT_EQ(first.value("Content-Type"), QByteArray("application/vnd.api+json"));
    EXPECT_EQ(second.value("Authorization"), QByteArray("second"));
    // A duplicate Authorization or an empty X-Gone entry would raise this count.
    EXPECT_EQ(second.headers.size(), 2);
}

TEST(RequestSerializationTest, BadAddressesAreRefusedBeforeAnythingIsSent) {
    JSONRequestSerializer serializer;
    // In turn: no address at all, no scheme or host, a scheme other than HTTP, and a scheme
    // without a host.
    for (const char* address : {"", "relative/path", "ftp://h/file", "http://"}) {
        auto result = serializer.request("GET", QUrl(address), std::nullopt);
        ASSERT_TRUE(std::holds_alternative<NetworkError>(result)) << address;
        EXPECT_EQ(std::get<NetworkError>(result).code, NetworkError::badURL);
    }
}

TEST(RequestSerializationTest, MultipartFormHoldsFieldsThenConstructedPartsUnderItsBoundary) {
    JSONRequestSerializer serializer;
    serializer.setValue("application/vnd.api+json", "Content-Type");
    auto result = serializer.multipartFormRequest(
        "POST", QUrl("http://h/submissions"),
        RequestParameters{{"program", 7}, {"title", QStringLiteral("Hi")}},
        [](MultipartFormData& form) {
            form.appendPart(QByteArray("\xff\xd8jpeg"), "image", "image.jpg", "image/jpeg");
        });
    const URLRequest& request = std::get<URLRequest>(result);
    ASSERT_TRUE(request.multipartBody);
    // The default content type has to give way here, since a receiver can split the body only by
    // the boundary named in this header.
    EXPECT_EQ(request.value("Content-Type"), request.multipartBody->contentType());
    EXPECT_TRUE(request.multipartBody->contentType().startsWith("multipart/form-data; boundary="));
    const auto& parts = request.multipartBody->parts();
    // Two fields plus one appended part make three, with the fields first, so the image is at
    // index 2. Asserting the count also guards the indexing below.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "program");
    EXPECT_EQ(parts[0].data, "7");
    EXPECT_EQ(parts[2].fileName, "image.jpg");
    // Two fresh forms must not share a boundary.
    EXPECT_NE(MultipartFormData().boundary(), MultipartFormData().boundary());
}
