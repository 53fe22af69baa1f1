/*
 * Hands ready-made HTTP responses to JSONResponseSerializer and checks whether each gives an
 * object, an error or both. Status, content type and body settle the outcome; list bounds set on
 * the serializer beforehand limit how much of each list is read, and a choosing function may pick
 * single elements of a page's lists. The expected values come from parsing or building the reduced
 * JSON separately, so comparisons ignore spacing. Broken text has to fail even where the broken
 * part would have been dropped.
 */
#include "platform/net/JSONResponseSerializer.h"

#include "platform/net/PageElements.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace net;

namespace {

/// Keeps the elements that are objects marked "keep", each seen parsed.
void keepMarked(PageElements& elements) {
    // Elements come one at a time until next() returns nothing. keep() takes no argument and
    // applies to the element last returned, so it has to be called before moving on; whatever is
    // not kept is left out.
    while (const std::optional<QJsonValue> element = elements.next()) {
        // A number, string or array converts to an empty object, whose missing "keep" reads as
        // false, so such elements are passed over without a type check.
        if (element->toObject().value("keep").toBool())
            elements.keep();
    }
}

// Throws after one element has been kept, so a half-made choice exists at the moment of failure.
// The answer must then hold every element, not just the one kept.
void failToChoose(PageElements& elements) {
    elements.next();
    elements.keep();
    throw std::runtime_error("no choice");
}

} // namespace

TEST(ResponseSerializationTest, StatusContentTypeAndBodyDecideTheOutcome) {
    struct Case {
        const char* name;
        int status;
        const char* contentType;
        const char* body;
        int expectedCode; // 0 = success
        bool expectObject;
    };
    // The status outranks the body: a 422 with broken JSON reports the bad response, not the parse
    // failure, and a 304 is an error too. An error whose body does parse still delivers it, as the
    // 401 case expects. An empty 204 succeeds with no object.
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
        // An empty string in the table means that the response carries no Content-Type header at
        // all.
        if (*testCase.contentType)
            response.headers.append(
                std::pair<QByteArray, QByteArray>("Content-Type", testCase.contentType));
        response.body = testCase.body;
        const auto result = serializer.serialize(response);
        EXPECT_EQ(result.error ? result.error->code : 0, testCase.expectedCode);
        EXPECT_EQ(result.responseObject.has_value(), testCase.expectObject);
        if (result.error) {
            // The error has to carry the status and any parsed body itself, so that code given
            // only the error can still read what the server said.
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

    // The stray comma follows the fourth element, beyond the two that would be kept. Cutting after
    // the 2 without checking the rest would turn this broken body into a valid one.
    response.body = R"({"list":[1,2,3,4,]})";
    result = serializer.serialize(response);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, NetworkError::cannotParseResponse);
}

TEST(ResponseSerializationTest, OnlyThePagesElementsChosenAreParsedWithTheAnswer) {
    struct Case {
        const char* body;
        ListBounds bounds;
        const char* read;
    };
    // Ten is more than any list in the cases using it holds, so elements missing there were
    // dropped by the choice and not by the length.
    const ListBounds marked = ListBounds::everyList(10).choosingPageBy(&keepMarked);
    // The first text hides brackets, a brace and an escaped quote inside a string, which must not
    // be taken for structure; its "more" list lies one object deeper, so no choice applies to it.
    // With bounds of 3 and 1, the fourth element goes first, although marked, then the unmarked
    // second one, and the inner [1,2] is cut to [1].
    const Case cases[] = {
        {R"({"feed":[{"keep":true,"s":"],[{\""},2,"x",{"keep":false,"l":[1]},)"
         R"( {"keep":true,"l":[[],{}]} ],"more":{"l":[1]},"n":null})",
         marked,
         R"({"feed":[{"keep":true,"s":"],[{\""},{"keep":true,"l":[[],{}]}],"more":{"l":[1]},)"
         R"("n":null})"},
        // The text's own list, and each list among its object's members, is a page's list.
        {R"([ {"keep":true} , 3 , [] ])", marked, R"([{"keep":true}])"},
        {R"({"a":[1,{"keep":true}],"b":[],"c":[{"keep":true},{}]})", marked,
         R"({"a":[{"keep":true}],"b":[],"c":[{"keep":true}]})"},
        // The elements are chosen among those the bounds keep, as cut.
        {R"({"feed":[{"keep":true,"l":[1,2]},{"keep":false},{"keep":true},{"keep":true}]})",
         ListBounds{3, 1}.choosingPageBy(&keepMarked),
         R"({"feed":[{"keep":true,"l":[1]},{"keep":true}]})"},
        // A text only the parser judges, and a choice that fails, read every element.
        {R"({"feed":[{"keep":false,"s":"\ud83d\ude00"}]})", marked,
         R"({"feed":[{"keep":false,"s":"\ud83d\ude00"}]})"},
        {R"({"feed":[{"keep":false},1]})", ListBounds::everyList(10).choosingPageBy(&failToChoose),
         R"({"feed":[{"keep":false},1]})"},
    };
    HTTPResponse response;
    response.statusCode = 200;
    response.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        JSONResponseSerializer serializer;
        serializer.setListBounds(test.bounds);
        response.body = test.body;
        const JSONResponseSerializer::Result result = serializer.serialize(response);
        ASSERT_FALSE(result.error);
        ASSERT_TRUE(result.responseObject);
        const QJsonDocument read = QJsonDocument::fromJson(test.read);
        // The expected document is wrapped as a value of its own kind, because the serializer
        // returns a QJsonValue whether the text holds an array or an object.
        EXPECT_EQ(*result.responseObject,
                  read.isArray() ? QJsonValue(read.array()) : QJsonValue(read.object()));
    }

    // A text broken in an element passed over is no answer, as it would be read whole.
    JSONResponseSerializer serializer;
    serializer.setListBounds(marked);
    // Both texts begin with a complete element that would be kept. The first is misspelt inside
    // the next element and the second ends within it, so the error shows that elements not kept
    // are still checked.
    for (const char* broken :
         {R"({"feed":[{"keep":true},{"keep":tru}]})", R"({"feed":[{"keep":true},{"keep":false)"}) {
        SCOPED_TRACE(broken);
        response.body = broken;
        const JSONResponseSerializer::Result result = serializer.serialize(response);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, NetworkError::cannotParseResponse);
    }
}
