/*
 * Builds answer bodies by joining text, with no JSON or HTML library. json() and html() take their
 * wording from the same table, so a status reads alike in both; a status without an entry there
 * reads "Error".
 */
#include "tools/test-service/ErrorBodies.h"

#include <cstdint>

namespace testservice {
namespace {

std::string reasonPhrase(int status) {
    switch (status) {
    case 400:
        return "Bad request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not found";
    case 422:
        return "Unprocessable entity";
    case 500:
        return "Internal error";
    case 502:
        return "Bad gateway";
    case 503:
        return "Service unavailable";
    default:
        return "Error";
    }
}

} // namespace

std::string ErrorBodies::json(int status) {
    return R"({"errors":[{"status":")" + std::to_string(status) + R"(","detail":")" +
           reasonPhrase(status) + R"("}]})";
}

std::string ErrorBodies::html(int status) {
    const std::string title = std::to_string(status) + " " + reasonPhrase(status);
    return "<!DOCTYPE html>\n<html><head><title>" + title + "</title></head><body><h1>" + title +
           "</h1></body></html>\n";
}

std::string ErrorBodies::malformedJson() {
    return R"({"programs":[{"id":1,"name":"Demo)";
}

std::string ErrorBodies::paddedJson(std::size_t bytes) {
    const std::string opening = R"({"pad":")";
    const std::string closing = R"("})";
    // The frame is 8 + 2 = 10 bytes, so 100 bytes asked for leave 90 letters. Below 10 the
    // unsigned subtraction would wrap to a huge size, so the bare frame is returned instead.
    const std::size_t frame = opening.size() + closing.size();
    // Letters in no pattern, so that the answer stays about as large when it is compressed.
    std::string padding(bytes > frame ? bytes - frame : 0, 'a');
    // The fixed start gives the same letters on every call. It must not be zero: shifts and XOR
    // would keep it zero, and every letter would be 'a'.
    std::uint32_t state = 2463534242u;
    for (char& letter : padding) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        letter = static_cast<char>('a' + state % 26);
    }
    return opening + padding + closing;
}

} // namespace testservice
