// The shared user defaults: namespacing by environment, the stored value forms, the table
// of old archived class names, the clean-up at creation and emptying at sign-out.
#include "Lib/Persister.h"
#include "Lib/EmptyNSCodingClass.h"
#include "Lib/Environment.h"

#include "platform/foundation/Bundle.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/UserDefaults.h"

#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace ferrolin {
namespace {

// Runs the persister on a defaults suite and checks it from two sides: through its own getters
// and, where the key itself matters, through the raw suite under the key with the environment's
// prefix. Most tests use the shared instance, so a value written in one step is still there in the
// next until it is overwritten, removed or cleared. OldObject and Point supply special input: an
// archive under a chosen class name, and a value that travels as a property list. Bad input has to
// end as an absent value or as an exception, depending on the getter.
class PersisterTest : public testsupport::ContainerTest {
protected:
    // Opened under the persister's own group id, so the tests look into the very store it writes
    // to.
    std::shared_ptr<storage::UserDefaults> suite() {
        return storage::UserDefaults::suite(Persister::shared().appGroupID());
    }
    // The environment builds the full key, so a test that uses this helper does not depend on
    // which environment the run is in.
    static QString namespaced(const QString& key) {
        return Environment::sharedInstance().environmentDefaultsKey(key);
    }
};

// An object archived under a name of an older release.
class OldObject : public storage::Coding {
public:
    explicit OldObject(QString name) : name_(std::move(name)) {}
    // This name goes into the archive, so each test decides which class name the reader has to
    // resolve.
    QString archiveClassName() const override { return name_; }
    void encode(storage::KeyedArchiver& archiver) const override { archiver.encode(u"x"_qs, 1); }

private:
    QString name_;
};

struct Point {
    qint64 x = 0;
    QVariant toPropertyList() const { return QVariantMap{{u"x"_qs, x}}; }
    static Point fromPropertyList(const QVariant& value) {
        // toMap() gives an empty map for a list, so a value such as [1, 2] reaches the check below
        // and throws instead of reading as a point with x = 0.
        const QVariantMap map = value.toMap();
        if (!map.contains(u"x"_qs))
            throw std::runtime_error("not a point");
        return Point{map.value(u"x"_qs).toLongLong()};
    }
};

TEST(PersisterGroup, ShareIsRemovedEverywhere) {
    // The third identifier has .share in the middle and at the end, and both go:
    // com.share.app.share gives group.com.app. Cutting only the suffix would give
    // group.com.share.app.
    const std::pair<QString, QString> cases[] = {
        {u"com.example.app"_qs, u"group.com.example.app"_qs},
        {u"com.example.app.share"_qs, u"group.com.example.app"_qs},
        {u"com.share.app.share"_qs, u"group.com.app"_qs},
    };
    for (const auto& [identifier, group] : cases)
        EXPECT_EQ(Persister::appGroupIdentifier(identifier), group);
}

TEST_F(PersisterTest, KeysLiveInTheEnvironmentsNamespace) {
    Persister& persister = Persister::shared();
    persister.setObject(u"text"_qs, u"greeting"_qs);
    persister.setInteger(7, u"count"_qs);
    persister.setBool(true, u"flag"_qs);
    EXPECT_EQ(suite()->stringForKey(namespaced(u"greeting"_qs)), u"text"_qs);
    EXPECT_EQ(persister.object(u"greeting"_qs).toString(), u"text"_qs);
    EXPECT_EQ(persister.integer(u"count"_qs), 7);
    EXPECT_TRUE(persister.boolean(u"flag"_qs));
    // The bare key has to stay empty, since a value there would not belong to any one environment.
    EXPECT_FALSE(suite()->objectForKey(u"greeting"_qs).isValid());
    // The removal has to build the same prefixed key as setInteger(); otherwise it would miss the
    // value and the next read would still give 7.
    persister.removeObject(u"count"_qs);
    EXPECT_EQ(persister.integer(u"count"_qs), 0);
    EXPECT_FALSE(persister.boolean(u"absent"_qs));
    // A missing key reads as 0 or false in the typed getters, so of these three only object() can
    // tell absent from a stored zero.
    EXPECT_FALSE(persister.object(u"absent"_qs).isValid());
}

TEST_F(PersisterTest, ArchivedObjectsAndWhatIsNotAnArchive) {
    Persister& persister = Persister::shared();
    const storage::ArchiveValue value = storage::ArchiveValue::array(
        {u"a"_qs, qint64(2), storage::ArchiveValue::dictionary({{u"k"_qs, true}})});
    persister.persistObject(value, u"archived"_qs);
    EXPECT_EQ(persister.data(u"archived"_qs), value);

    // setObject() stores both values as they are: one is text, the other is bytes that do not form
    // an archive. data() answers both as it answers a missing key.
    persister.setObject(u"plain"_qs, u"plain"_qs);
    persister.setObject(QByteArray("damaged archive"), u"damaged"_qs);
    EXPECT_FALSE(persister.data(u"plain"_qs).has_value());
    EXPECT_FALSE(persister.data(u"damaged"_qs).has_value());
    EXPECT_FALSE(persister.data(u"absent"_qs).has_value());
}

TEST_F(PersisterTest, OldClassNamesDecodeAsTodaysOrAsEmpty) {
    Persister& persister = Persister::shared();
    for (const QString& name : {u"ZRBrand"_qs, u"ferrolin.ZRFeedGuestItem"_qs}) {
        persister.persistObject(std::make_shared<OldObject>(name), u"old"_qs);
        const auto decoded = persister.data(u"old"_qs);
        // Ends the test here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(decoded.has_value()) << name.toStdString();
        EXPECT_NE(decoded->objectAs<EmptyNSCodingClass>(), nullptr) << name.toStdString();
    }
    for (const QString& name : {u"ZRProgram"_qs, u"ferrolin.Program"_qs}) {
        // Asked of the registry directly, so no archive with a whole program's fields is needed.
        const auto resolution = storage::ArchiveClassRegistry::shared().resolve(name);
        EXPECT_EQ(resolution.kind, storage::ArchiveClassRegistry::Resolution::Kind::Class);
        EXPECT_EQ(resolution.className, u"Program"_qs);
    }
    // A name in no table reads as absent, never stops the program.
    persister.persistObject(std::make_shared<OldObject>(u"NoSuchClass"_qs), u"old"_qs);
    EXPECT_FALSE(persister.data(u"old"_qs).has_value());
}

TEST_F(PersisterTest, EncodableValuesRoundTripAndFailures) {
    Persister& persister = Persister::shared();
    persister.persist(Point{42}, u"point"_qs);
    EXPECT_EQ(persister.retrieve<Point>(u"point"_qs).x, 42);

    EXPECT_THROW(persister.retrieve<Point>(u"absent"_qs), PersisterError);
    persister.persistObject(u"not data"_qs, u"text"_qs);
    EXPECT_THROW(persister.retrieve<Point>(u"text"_qs), PersisterError);
    // The list is a valid property list, so the check that fails is the one in
    // Point::fromPropertyList(), which finds no x.
    persister.persistPropertyList(QVariantList{1, 2}, u"list"_qs);
    EXPECT_THROW(persister.retrieve<Point>(u"list"_qs), std::runtime_error);
}

TEST_F(PersisterTest, AJSONObjectIsStoredAsItsDictionaryIs) {
    Persister& persister = Persister::shared();
    const QJsonObject object = QJsonDocument::fromJson(R"({"title": "What%E2%80%99s", "n": 3,
        "ratio": 0.5, "on": true, "buttons": [{"name": "search", "tags": []}], "empty": {}})")
                                   .object();
    const QByteArray asJSON = Persister::archivedJSON(object);
    persister.persistArchive(asJSON, u"json"_qs);
    // Compares bytes, not decoded values: both ways have to build the same archive. This works
    // because persistPropertyList() returns the archive it makes.
    EXPECT_EQ(asJSON, persister.persistPropertyList(object.toVariantMap(), u"dictionary"_qs));
    EXPECT_EQ(persister.retrievePropertyList(u"json"_qs), QVariant(object.toVariantMap()));
    // A null is no property-list value: nothing is made, the key keeps what it held.
    EXPECT_THROW(Persister::archivedJSON(QJsonObject{{u"title"_qs, QJsonValue::Null}}),
                 std::invalid_argument);
    EXPECT_EQ(persister.retrievePropertyList(u"json"_qs), QVariant(object.toVariantMap()));
}

TEST_F(PersisterTest, CreationRemovesOldFeedKeysOnly) {
    const auto defaults = suite();
    // The old name stands once alone and once between a prefix and a suffix, so comparing whole
    // keys or only their start would miss the second.
    defaults->set(u"PersistedZRFeedItems"_qs, 1);
    defaults->set(u"local:PersistedZRFeedItems.home"_qs, 2);
    defaults->set(u"local:keep"_qs, 3);
    // The constructor does the clean-up, so the keys are set first. The shared instance would not
    // do here, as an earlier test may already have created it.
    Persister fresh;
    EXPECT_EQ(defaults->keys(), QStringList{u"local:keep"_qs});
}

TEST_F(PersisterTest, ClearUserDataEmptiesEveryEnvironmentAndTheCookies) {
    const auto defaults = suite();
    // The raw prefix puts one session into production, while the next line stores another through
    // the current environment. Clearing a single namespace would leave one behind.
    defaults->set(u"production:session"_qs, u"p"_qs);
    Persister::shared().setObject(u"l"_qs, u"session"_qs);
    const QString standardName = *foundation::Bundle::main().bundleIdentifier();
    storage::UserDefaults::standard().set(u"own"_qs, 1);
    net::HTTPCookie cookie;
    cookie.name = u"sid"_qs;
    cookie.value = u"1"_qs;
    cookie.domain = u"example.com"_qs;
    net::HTTPCookieStorage::shared().setCookie(cookie);

    Persister::shared().clearUserData();
    EXPECT_TRUE(defaults->keys().isEmpty());
    EXPECT_TRUE(net::HTTPCookieStorage::shared().cookies().isEmpty());
    // Checked only when the standard domain is named after the main bundle; under another name the
    // test makes no claim about this key.
    if (storage::UserDefaults::standardDomainName() == standardName) {
        EXPECT_FALSE(storage::UserDefaults::standard().objectForKey(u"own"_qs).isValid());
    }

    // With no cookies at all there is simply nothing to delete.
    Persister::shared().clearUserData();
    EXPECT_TRUE(defaults->keys().isEmpty());
}

} // namespace
} // namespace ferrolin
