// Inflating a gzip body handed over in pieces, as it arrives from the network.
#include "platform/net/GzipInflater.h"
#include "tests/support/Gzipped.h"

#include <gtest/gtest.h>

using namespace net;
using testsupport::gzipped;

namespace {

/// `body` fed in pieces of `pieceBytes`, then finished.
std::variant<QByteArray, NetworkError> inflatedInPieces(const std::string& body,
                                                        std::size_t pieceBytes, qint64 bound) {
    // The bound limits the inflated size, not the size of the gzip bytes fed in.
    GzipInflater inflater(bound);
    // What feed() returns is ignored, so pieces keep coming after a failure and finish() must
    // still report that failure. An empty body never enters the loop, so finish() is then called
    // with nothing fed.
    for (std::size_t at = 0; at < body.size(); at += pieceBytes)
        inflater.feed(
            QByteArrayView(body.data() + at, qsizetype(std::min(pieceBytes, body.size() - at))));
    return inflater.finish();
}

// Folds both outcomes into one number for a table to compare: get_if gives null when the variant
// holds the bytes, and that reads as 0.
int errorCode(const std::variant<QByteArray, NetworkError>& result) {
    const auto* error = std::get_if<NetworkError>(&result);
    return error ? error->code : 0;
}

} // namespace

TEST(GzipInflaterTest, APieceMayEndAnywhereEvenBetweenMembers) {
    // The text is 10 + 20000 + 2 = 20012 bytes. That exact size is later passed as the bound, so
    // output summed over the three members may reach the bound but not pass it.
    const std::string text = R"({"items":[)" + std::string(20000, '1') + "]}";
    // Three members, the second empty: a service may flush its compressor between pieces.
    const std::string body = gzipped(text.substr(0, 7)) + gzipped("") + gzipped(text.substr(7));
    // Pieces of one byte put a break at every position, inside headers and trailers too, while
    // body.size() hands over everything in a single call.
    for (const std::size_t piece :
         {std::size_t(1), std::size_t(7), std::size_t(4096), body.size()}) {
        SCOPED_TRACE(piece);
        const auto result = inflatedInPieces(body, piece, qint64(text.size()));
        ASSERT_TRUE(std::holds_alternative<QByteArray>(result)) << errorCode(result);
        EXPECT_EQ(std::get<QByteArray>(result).toStdString(), text);
    }
}

TEST(GzipInflaterTest, BadBodiesFailAndAnEmptyOneIsEmpty) {
    const std::string small = gzipped(R"({"ok":true})");
    std::string damaged = gzipped(std::string(8192, 'x') + "tail");
    // Inverting every bit changes the byte whatever it held. The operator promotes to int, hence
    // the cast back to char.
    damaged[damaged.size() / 2] = char(~damaged[damaged.size() / 2]);
    struct Case {
        const char* name;
        std::string body;
        int code; // 0: inflates
    };
    // A gzip member ends in an 8-byte trailer, so cutting 6 bytes leaves all the compressed data
    // but only 2 bytes of trailer. Its header takes at least 10 bytes, so 5 stop inside it. The
    // bound is inclusive: 1024 bytes pass and 1025 fail.
    const Case cases[] = {
        {"empty", "", 0},
        {"damaged", damaged, NetworkError::cannotDecodeContentData},
        {"cut short", small.substr(0, small.size() - 6), NetworkError::cannotDecodeContentData},
        {"cut inside its header", small.substr(0, 5), NetworkError::cannotDecodeContentData},
        {"not gzip", R"({"ok":true})", NetworkError::cannotDecodeContentData},
        {"followed by something else", small + "garbage", NetworkError::cannotDecodeContentData},
        {"one byte over the bound", gzipped(std::string(1025, 'x')),
         NetworkError::dataLengthExceedsMaximum},
        {"at the bound", gzipped(std::string(1024, 'x')), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(errorCode(inflatedInPieces(test.body, 3, 1024)), test.code);
    }
}

TEST(GzipInflaterTest, ABombFailsOnceItPassesTheBoundWithoutWaitingForTheRest) {
    // 64 MiB of zeros compress to some 64 KiB; fed as they arrive, the body is known to be too
    // large within the first few pieces.
    const std::string bomb = gzipped(std::string(64u * 1024 * 1024, '\0'));
    GzipInflater inflater(1024 * 1024);
    constexpr std::size_t piece = 1024;
    std::size_t fed = 0;
    // The refused piece is not added, so fed counts only the bytes accepted before feed() returned
    // false.
    while (fed < bomb.size() &&
           inflater.feed(
               QByteArrayView(bomb.data() + fed, qsizetype(std::min(piece, bomb.size() - fed)))))
        fed += piece;
    EXPECT_LT(fed, bomb.size() / 8);
    ASSERT_TRUE(inflater.error());
    EXPECT_EQ(inflater.error()->code, NetworkError::dataLengthExceedsMaximum);
    // Finishing after a refused piece must repeat the same error, not report a body cut short.
    EXPECT_EQ(errorCode(inflater.finish()), NetworkError::dataLengthExceedsMaximum);
}
