#include "platform/net/JSONResponseSerializer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace net;

TEST(ResponseSerializationTest, StatusContentTypeAndBodyDecideTheOutcome) {
    struct Case {
        const char* name;
        int status;
        const char* contentType;
        const char* body;
        int expectedCode; // 0 = success
        bool expectObject;
    };
    const Case cases[] = {
        {"json object", 200, "application/json; charset=utf-8", R"({"a":1})", 0, true},
        {"json api type", 201, "application/vnd.api+json", R"([1,2])", 0, true},
        {"text json", 200, "text/json", R"({})", 0, true},
        {"empty body", 204, "", "", 0, false},
        {"html on success", 200, "text/html", "<html></html>",
         NetworkError::cannotDecodeContentData, false},
        {"cut-off json", 200, "application/json", R"({"a":)", NetworkError::cannotParseResponse,
         false},
        {"error with json body", 401, "application/json", R"({"errors":[{"title":"No"}]})",
         NetworkError::badServerResponse, true},
        {"error with html body", 500, "text/html", "<html>oops</html>",
         NetworkError::badServerResponse, false},
        {"error with broken json", 422, "application/json", "{", NetworkError::badServerResponse,
         false},
        {"redirect status", 304, "application/json", "", NetworkError::badServerResponse, false},
    };
    const JSONResponseSerializer serializer;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        HTTPResponse response;
        response.statusCode = testCase.status;
        if (*testCase.contentType)
            response.headers.append(
                std::pair<QByteArray, QByteArray>("Content-Type", testCase.contentType));
        response.body = testCase.body;
        const auto result = serializer.serialize(response);
        EXPECT_EQ(result.error ? result.error->code : 0, testCase.expectedCode);
        EXPECT_EQ(result.responseObject.has_value(), testCase.expectObject);
        if (result.error) {
            EXPECT_EQ(result.error->statusCode, testCase.status);
            EXPECT_EQ(result.error->responseObject.has_value(), testCase.expectObject);
        }
    }
}

// Told a length, the serializer cuts every list of a body before it parses it; a body broken
// where it would be cut still fails as one that does not parse.
TEST(ResponseSerializationTest, ListsAreCutToTheLengthToldAndABrokenBodyStillFails) {
    JSONResponseSerializer serializer;
    serializer.setListBounds(ListBounds::everyList(2));
    HTTPResponse response;
    response.statusCode = 200;
    response.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    response.body = R"({"list":[1,2,3,4]})";
    JSONResponseSerializer::Result result = serializer.serialize(response);
    ASSERT_FALSE(result.error);
    ASSERT_TRUE(result.responseObject);
    EXPECT_EQ(*result.responseObject, QJsonValue(QJsonObject{{"list", QJsonArray{1, 2}}}));

    response.body = R"({"list":[1,2,3,4,]})";
    result = serializer.serialize(response);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, NetworkError::cannotParseResponse);
}
