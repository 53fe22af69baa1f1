/*
 * Checks that values written by KeyedArchiver come back equal through KeyedUnarchiver, and that
 * input it can't read gives a particular ArchiveError code. Well-formed values go through
 * roundTrip(), which archives and reads back with the fixture's own class registry. Malformed ones
 * bypass the archiver: envelope() puts a hand-built CBOR root under the expected header, or raw
 * bytes are passed in directly. One test uses the process-wide registry instead, from several
 * threads at once.
 */
#include "platform/storage/KeyedArchiveFormat.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace storage;
using Code = ArchiveError::Code;

namespace {

// A small archivable model: a name, a number and an optional nested model.
class Sample : public Coding {
public:
    // `archivedAs` lets this one C++ class be written under other class names. decode() doesn't
    // carry it over, so a sample archived as "LegacySample" comes back with the default "Sample".
    Sample(QString name, qint64 number, std::shared_ptr<const Sample> child = nullptr,
           QString archivedAs = QStringLiteral("Sample"))
        : name(std::move(name)), number(number), child(std::move(child)),
          archivedAs(std::move(archivedAs)) {}

    QString archiveClassName() const override { return archivedAs; }
    void encode(KeyedArchiver& archiver) const override {
        archiver.encode(QStringLiteral("name"), name);
        archiver.encode(QStringLiteral("number"), number);
        // A null child is left out, so decode() has to cope with an archive that has no "child"
        // key.
        if (child)
            archiver.encode(QStringLiteral("child"), child);
    }
    // Refuses values without a name, as a model with a required field would.
    static std::shared_ptr<const Coding> decode(const KeyedUnarchiver& unarchiver) {
        // This asks for presence, not content: an empty name is accepted and only an absent one is
        // refused. The null result is what the unarchiver reports as ObjectRejected.
        if (!unarchiver.containsValue(QStringLiteral("name")))
            return nullptr;
        return std::make_shared<Sample>(unarchiver.decodeString(QStringLiteral("name")),
                                        unarchiver.decodeInteger(QStringLiteral("number")),
                                        unarchiver.decodeObject<Sample>(QStringLiteral("child")));
    }

    QString name;
    qint64 number;
    std::shared_ptr<const Sample> child;
    QString archivedAs;
};

class KeyedArchiveTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so aliases that one test adds to `registry`
    // don't reach the next.
    KeyedArchiveTest() { registry.registerClass(QStringLiteral("Sample"), &Sample::decode); }

    std::optional<ArchiveValue> roundTrip(const ArchiveValue& root, ArchiveError* error = nullptr) {
        // If archiving fails, archivedData() gives no bytes, and the unarchiver then reports
        // NotAnArchive.
        return KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(root), error, registry);
    }

    ArchiveClassRegistry registry;
};

// Builds the outer map by hand, so that a test can supply a root or a version that the archiver
// itself would not write.
QByteArray envelope(const QCborValue& root, qint64 version = 1) {
    QCborMap archive;
    archive.insert(QStringLiteral("archiver"),
                   QString::fromLatin1(KeyedArchiveFormat::archiverName));
    archive.insert(QStringLiteral("version"), version);
    archive.insert(QStringLiteral("root"), root);
    return QCborValue(archive).toCbor();
}

// Wraps the number 1 in `depth` arrays: 0 gives 1, 2 gives [[1]].
QCborValue nestedArrays(int depth) {
    QCborValue value(1);
    for (int i = 0; i < depth; ++i)
        value = QCborArray{value};
    return value;
}

} // namespace

TEST_F(KeyedArchiveTest, EveryValueKindRoundTrips) {
    auto inner = std::make_shared<Sample>(QStringLiteral("inner"), 2);
    auto outer = std::make_shared<Sample>(QStringLiteral("outer"), 1, inner);
    // The integer is -(2^53 + 1), which a double can't hold, so a detour through floating point
    // would change it to -9007199254740992. The data blob needs its explicit length because it
    // starts with a NUL byte.
    const ArchiveValue root = ArchiveValue::dictionary({
        {QStringLiteral("null"), ArchiveValue()},
        {QStringLiteral("bool"), true},
        {QStringLiteral("integer"), qint64(-9007199254740993)},
        {QStringLiteral("double"), 0.1},
        {QStringLiteral("string"), QStringLiteral("Grüße 🎉")},
        {QStringLiteral("data"), QByteArray("\x00\xff", 2)},
        {QStringLiteral("date"), QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)},
        {QStringLiteral("array"), ArchiveValue::array({1, "two", ArchiveValue::array({})})},
        {QStringLiteral("set"), ArchiveValue::set({3, 1, 2, 1})},
        {QStringLiteral("objects"), ArchiveValue::dictionary({{QStringLiteral("slug"), outer}})},
    });

    const std::optional<ArchiveValue> decoded = roundTrip(root);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, root);
    // Four items went in, but the repeated 1 counts once.
    EXPECT_EQ(decoded->entries().at(QStringLiteral("set")).items().size(), 3u);
    const auto sample = decoded->entries()
                            .at(QStringLiteral("objects"))
                            .entries()
                            .at(QStringLiteral("slug"))
                            .objectAs<Sample>();
    ASSERT_TRUE(sample);
    // Compares addresses: decoding made a new object. The equality with `root` above therefore
    // can't rest on both sides sharing one Sample.
    EXPECT_NE(sample, outer);
    EXPECT_EQ(sample->name, QStringLiteral("outer"));
    ASSERT_TRUE(sample->child);
    EXPECT_EQ(sample->child->number, 2);

    // Any value can be the root, a bare data blob included.
    for (const ArchiveValue& bare :
         {ArchiveValue(QByteArray("blob")), ArchiveValue(), ArchiveValue(outer)})
        EXPECT_EQ(roundTrip(bare), bare);
}

TEST_F(KeyedArchiveTest, TheAliasTableDecidesWhatOldClassNamesDecodeAs) {
    registry.setClassForName(QStringLiteral("LegacySample"), QStringLiteral("Sample"));
    registry.setClassForName(QStringLiteral("app.Sample"), QStringLiteral("Sample"));
    registry.setDecodesAsNothing(QStringLiteral("RetiredClass"));
    // The alias itself is accepted here although its target is not registered; the error only
    // appears when such an object is decoded.
    registry.setClassForName(QStringLiteral("AliasOfNothingRegistered"), QStringLiteral("Missing"));

    struct Case {
        QString archivedAs;
        std::optional<Code> error; // nothing: decodes
        bool decodesAsSample;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Sample"), std::nullopt, true},
        {QStringLiteral("LegacySample"), std::nullopt, true},
        {QStringLiteral("app.Sample"), std::nullopt, true},
        {QStringLiteral("RetiredClass"), std::nullopt, false},
        {QStringLiteral("NeverHeardOf"), Code::UnknownClass, false},
        {QStringLiteral("AliasOfNothingRegistered"), Code::UnknownClass, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archivedAs.toStdString());
        auto old = std::make_shared<Sample>(QStringLiteral("kept"), 7, nullptr, c.archivedAs);
        ArchiveError error;
        const std::optional<ArchiveValue> decoded =
            roundTrip(ArchiveValue::array({old, QStringLiteral("after")}), &error);
        if (c.error) {
            EXPECT_FALSE(decoded);
            EXPECT_EQ(error.code, *c.error);
            // The message must give the name found in the archive, so for the alias case
            // "AliasOfNothingRegistered" and not just its target "Missing".
            EXPECT_TRUE(error.message.contains(c.archivedAs));
            continue;
        }
        ASSERT_TRUE(decoded) << error.message.toStdString();
        const ArchiveValue& first = decoded->items().at(0);
        EXPECT_EQ(decoded->items().at(1), ArchiveValue(QStringLiteral("after")));
        if (c.decodesAsSample) {
            ASSERT_TRUE(first.objectAs<Sample>());
            EXPECT_EQ(first.objectAs<Sample>()->name, QStringLiteral("kept"));
        } else {
            // A retired class leaves a null in its place, so later items keep their index: "after"
            // is still at 1.
            EXPECT_TRUE(first.isNull());
        }
    }
}

TEST_F(KeyedArchiveTest, TheSharedTableServesEveryThread) {
    // This table outlives the test, and so do the names registered in it.
    ArchiveClassRegistry& shared = ArchiveClassRegistry::shared();
    shared.registerClass(QStringLiteral("SharedSample"), &Sample::decode);
    shared.setClassForName(QStringLiteral("OldSharedSample"), QStringLiteral("SharedSample"));
    const QByteArray archive = KeyedArchiver::archivedData(std::make_shared<Sample>(
        QStringLiteral("x"), 1, nullptr, QStringLiteral("OldSharedSample")));

    std::atomic<int> decoded{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Changes the table while other threads look classes up in it. The names are not
                // used by the archive, so each decode must still succeed.
                shared.setDecodesAsNothing(QStringLiteral("Unused%1").arg(i));
                // No registry is passed, so the lookup uses the shared table, where the old name
                // leads to "SharedSample".
                if (auto value = KeyedUnarchiver::unarchive(archive);
                    value && value->objectAs<Sample>())
                    ++decoded;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads with 200 decodes each. The threads only count, and the check is made after they
    // are joined.
    EXPECT_EQ(decoded.load(), 800);
}

TEST_F(KeyedArchiveTest, AnObjectItsClassRefusesIsAnError) {
    ArchiveError error;
    // An object is a tagged array of class name and field map. The shape is right here, but the
    // map is empty, so Sample::decode() finds no name and returns null.
    const QCborValue nameless(KeyedArchiveFormat::objectTag,
                              QCborArray{QStringLiteral("Sample"), QCborMap()});
    EXPECT_FALSE(KeyedUnarchiver::unarchive(envelope(nameless), &error, registry));
    EXPECT_EQ(error.code, Code::ObjectRejected);
}

TEST_F(KeyedArchiveTest, DamagedOrHostileBytesGiveAnErrorNeverACrash) {
    const QByteArray valid = KeyedArchiver::archivedData(ArchiveValue::dictionary(
        {{QStringLiteral("s"), std::make_shared<Sample>(QStringLiteral("n"), 1)},
         {QStringLiteral("set"), ArchiveValue::set({1, 2})},
         {QStringLiteral("d"), QDateTime::currentDateTimeUtc()}}));
    // Inserting a key twice into a QCborMap would only replace its value, so the duplicate is made
    // in the bytes. {"a": 1} is a1 61 61 01; changing the map header to a2 (two pairs) and
    // appending 61 61 02 gives {"a": 1, "a": 2}.
    QCborMap duplicateKeys;
    duplicateKeys.insert(QStringLiteral("a"), 1);
    QByteArray duplicated = QCborValue(duplicateKeys).toCbor();
    duplicated.replace(QByteArray("\xa1", 1), QByteArray("\xa2", 1))
        .append(QByteArray("\x61"
                           "a\x02"));

    struct Case {
        const char* what;
        QByteArray bytes;
        Code expected;
    };
    // NotAnArchive covers bytes that don't parse as one whole CBOR item or lack the right archiver
    // name. The other codes need a readable envelope. The 5000 nested one-element arrays fail in
    // the parser, before the format's own depth limit is applied, hence not TooDeep. The last case
    // declares a byte string of 2^64 - 4096 bytes and supplies none, so the length must not be
    // used for an allocation.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), Code::NotAnArchive},
        {"text", QByteArray("hello, world"), Code::NotAnArchive},
        {"truncated", valid.left(valid.size() - 3), Code::NotAnArchive},
        {"trailing byte", valid + QByteArray(1, '\0'), Code::NotAnArchive},
        {"other archiver",
         QCborValue(QCborMap{{QStringLiteral("archiver"), QStringLiteral("x")}}).toCbor(),
         Code::NotAnArchive},
        {"newer version", envelope(QCborValue(1), 2), Code::UnsupportedVersion},
        {"unknown tag", envelope(QCborValue(QCborTag(99999), 1)), Code::Damaged},
        {"undefined", envelope(QCborValue(QCborValue::Undefined)), Code::Damaged},
        {"number key", envelope(QCborMap{{1, 2}}), Code::Damaged},
        {"repeated key", envelope(QCborValue::fromCbor(duplicated)), Code::Damaged},
        {"object shape",
         envelope(QCborValue(KeyedArchiveFormat::objectTag, QStringLiteral("Sample"))),
         Code::Damaged},
        {"too deep", envelope(nestedArrays(KeyedArchiveFormat::maxDepth + 1)), Code::TooDeep},
        {"deeper than the parser goes", QByteArray(5000, '\x81') + QByteArray(1, '\xf6'),
         Code::NotAnArchive},
        {"huge declared length", QByteArray::fromHex("5bfffffffffffff000"), Code::NotAnArchive},
    };
    for (const Case& c : cases) {
        ArchiveError error;
        EXPECT_FALSE(KeyedUnarchiver::unarchive(c.bytes, &error, registry)) << c.what;
        EXPECT_EQ(error.code, c.expected) << c.what << ": " << error.message.toStdString();
    }
    // The limit is inclusive: exactly maxDepth arrays are read, while one more is TooDeep in the
    // table above.
    EXPECT_TRUE(KeyedUnarchiver::unarchive(envelope(nestedArrays(KeyedArchiveFormat::maxDepth)),
                                           nullptr, registry));

    // Every prefix and every single-byte change of a valid archive is read without a crash.
    for (qsizetype i = 0; i < valid.size(); ++i) {
        EXPECT_FALSE(KeyedUnarchiver::unarchive(valid.left(i), nullptr, registry));
        // The masks flip the lowest bit, the highest bit and all bits, so the byte differs each
        // time. The result is not checked, because a changed letter in a string, for example, can
        // still leave a valid archive.
        for (const char flip : {'\x01', '\x80', '\xff'}) {
            QByteArray changed = valid;
            changed[i] = char(changed[i] ^ flip);
            KeyedUnarchiver::unarchive(changed, nullptr, registry);
        }
    }
}

TEST_F(KeyedArchiveTest, ATreeDeeperThanTheFormatAllowsIsNotArchived) {
    ArchiveValue value(1);
    // The `<=` makes maxDepth + 1 arrays, one more than the unarchiver accepts. The archiver
    // applies the same limit and signals the refusal with empty bytes.
    for (int i = 0; i <= KeyedArchiveFormat::maxDepth; ++i)
        value = ArchiveValue::array({value});
    EXPECT_TRUE(KeyedArchiver::archivedData(value).isEmpty());
}
