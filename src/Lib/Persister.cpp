/*
 * Keeps the app's values in the defaults suite of the application group, under keys that depend on
 * the environment. Plain values go straight to the suite; objects travel as keyed archives,
 * written by `persistObject` and read by `data`. Property lists add a layer, CBOR bytes inside
 * such an archive. The constructor opens the suite before it removes old feeds from it, and
 * registers the archive class names before the instance can be used to read an archive.
 */
#include "Lib/Persister.h"

#include "Lib/EmptyNSCodingClass.h"
#include "Lib/Environment.h"
#include "Models/ArchivableModels.h"

#include "platform/foundation/Bundle.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/storage/ArchiveClassRegistry.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/PropertyListCbor.h"

#include <QCborValue>

#include <stdexcept>

namespace ferrolin {

namespace {

QString mainBundleIdentifier() {
    const std::optional<QString> identifier = foundation::Bundle::main().bundleIdentifier();
    // The suite name is built from this identifier, so a missing or empty one ends the process.
    if (!identifier || identifier->isEmpty())
        qFatal("Could not retreive bundle identifier");
    return *identifier;
}

} // namespace

Persister& Persister::shared() {
    static Persister* instance = new Persister();
    return *instance;
}

QString Persister::appGroupIdentifier(const QString& bundleIdentifier) {
    QString identifier = bundleIdentifier;
    // "com.a" and "com.a.share" both give "group.com.a", so the app and its share extension open
    // one suite.
    identifier.remove(u".share"_qs);
    return u"group."_qs + identifier;
}

Persister::Persister() : appGroupID_(appGroupIdentifier(mainBundleIdentifier())) {
    defaults_ = storage::UserDefaults::suite(appGroupID_);
    if (!defaults_)
        qFatal("Could not instantiate user defaults");
    removeFeedItems();
    setUnarchiverClasses();
    setModuleClassNames();
}

QString Persister::environmentDefaults(const QString& key) const {
    return Environment::sharedInstance().environmentDefaultsKey(key);
}

void Persister::removeFeedItems() {
    // Older releases kept whole feeds here; the object store holds them now.
    bool removed = false;
    for (const QString& key : defaults_->keys()) {
        // The suite's keys include the environment part, so a search within the key finds the old
        // feeds of all environments.
        if (key.contains(u"PersistedZRFeedItems"_qs)) {
            defaults_->removeObject(key);
            removed = true;
        }
    }
    if (removed)
        defaults_->synchronize();
}

void Persister::setUnarchiverClasses() {
    storage::ArchiveClassRegistry& registry = storage::ArchiveClassRegistry::shared();
    registerArchivableModelClasses(registry);
    EmptyNSCodingClass::registerIn(registry);
    const QString empty = QString::fromLatin1(EmptyNSCodingClass::className);
    // The first argument is the name found in an archive, the second the class that decodes it.
    // Archives already on a device keep their old names, so dropping an alias would cut them off
    // from their class.
    registry.setClassForName(u"ferrolin.ZRLoginFlowButton"_qs, u"ZRButtonModel"_qs);
    registry.setClassForName(u"ZRBrand"_qs, empty);
    registry.setClassForName(u"ferrolin.ZRFeedGuestItem"_qs, empty);
    registry.setClassForName(u"ZRProgram"_qs, u"Program"_qs);
    registry.setClassForName(u"ZRProgramMembership"_qs, u"ProgramMembership"_qs);
}

void Persister::setModuleClassNames() {
    storage::ArchiveClassRegistry& registry = storage::ArchiveClassRegistry::shared();
    // Maps the module-qualified names as well: "ferrolin.Program" leads to "Program", the class
    // that "ZRProgram" also reaches.
    for (const QString& name :
         {u"Program"_qs, u"ProgramMembership"_qs, u"ProfileModel"_qs, u"BootstrapModel"_qs,
          u"ProgramsListAPIParams"_qs, u"FeedFilter"_qs, u"AvatarModel"_qs, u"ZRButtonModel"_qs})
        registry.setClassForName(u"ferrolin."_qs + name, name);
}

QByteArray Persister::persistObject(const storage::ArchiveValue& object, const QString& key) {
    const QByteArray archive = storage::KeyedArchiver::archivedData(object);
    // The bytes returned are exactly those stored; `persistArchive` can store them again without
    // another round of archiving.
    defaults_->set(environmentDefaults(key), archive);
    return archive;
}

std::optional<storage::ArchiveValue> Persister::data(const QString& key) {
    const QVariant stored = defaults_->objectForKey(environmentDefaults(key));
    // The type is tested first because `toByteArray()` would also convert a string. An invalid
    // variant fails the test too.
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    std::optional<storage::ArchiveValue> value =
        storage::KeyedUnarchiver::unarchive(stored.toByteArray());
    // An archived null reads like a missing value, so callers cannot tell the two apart.
    if (!value || value->isNull())
        return std::nullopt;
    return value;
}

void Persister::setObject(const QVariant& value, const QString& key) {
    defaults_->set(environmentDefaults(key), value);
}

QVariant Persister::object(const QString& key) {
    return defaults_->objectForKey(environmentDefaults(key));
}

void Persister::setInteger(qint64 value, const QString& key) {
    defaults_->setInteger(environmentDefaults(key), value);
}

qint64 Persister::integer(const QString& key) {
    return defaults_->integerForKey(environmentDefaults(key));
}

void Persister::setBool(bool value, const QString& key) {
    defaults_->setBool(environmentDefaults(key), value);
}

bool Persister::boolean(const QString& key) {
    return defaults_->boolForKey(environmentDefaults(key));
}

void Persister::removeObject(const QString& key) {
    defaults_->removeObject(environmentDefaults(key));
}

void Persister::synchronize() {
    defaults_->synchronize();
}

void Persister::clearUserData() {
    const QString installedVersion = QString::fromLatin1(installedVersionKey);
    // Has to be read before the domains are removed, as it is the one value put back afterwards.
    // It is read and written under the current environment's key, so the entries of other
    // environments are not restored.
    const QVariant installed = object(installedVersion);
    const QString bundleIdentifier = mainBundleIdentifier();
    storage::UserDefaults::removePersistentDomain(bundleIdentifier);
    storage::UserDefaults::removePersistentDomain(appGroupID_);
    // An invalid variant means that no version was stored, and the key then stays absent.
    if (installed.isValid())
        setObject(installed, installedVersion);
    synchronize();
    // The cookie storage always gives a list; an empty one simply leaves nothing to delete.
    net::HTTPCookieStorage& cookies = net::HTTPCookieStorage::shared();
    // Cookies are kept outside the two defaults domains, so they need a pass of their own.
    for (const net::HTTPCookie& cookie : cookies.cookies())
        cookies.deleteCookie(cookie);
}

QByteArray Persister::persistPropertyList(const QVariant& value, const QString& key) {
    // Checked before anything is written: a value that is refused throws and leaves the earlier
    // one under `key` in place.
    const std::optional<QVariant> normalized = storage::PropertyListCbor::normalized(value);
    if (!normalized)
        throw std::invalid_argument("the value is not a property-list value");
    // The first `toCbor` builds a CBOR value, the second serialises it to the bytes that are
    // archived.
    return persistObject(storage::PropertyListCbor::toCbor(*normalized).toCbor(), key);
}

QByteArray Persister::archivedJSON(const QJsonObject& value) {
    const std::optional<QCborValue> cbor = storage::PropertyListCbor::fromJson(value);
    if (!cbor)
        throw std::invalid_argument("the value is not a property-list value");
    // Has the layout that `persistPropertyList` stores, but writes nothing: once passed to
    // `persistArchive`, the result can be read with `retrievePropertyList`.
    return storage::KeyedArchiver::archivedData(cbor->toCbor());
}

void Persister::persistArchive(const QByteArray& archive, const QString& key) {
    defaults_->set(environmentDefaults(key), archive);
}

QVariant Persister::retrievePropertyList(const QString& key) {
    const std::optional<storage::ArchiveValue> stored = data(key);
    // A missing key, an unreadable archive, an archived null and an archive of another kind all
    // end in the same exception.
    if (!stored || stored->kind() != storage::ArchiveValue::Kind::Data)
        throw PersisterError();
    QCborParserError error;
    const QCborValue cbor = QCborValue::fromCbor(stored->toData(), &error);
    std::optional<QVariant> value;
    if (error.error == QCborError::NoError)
        value = storage::PropertyListCbor::fromCbor(cbor);
    // A blob that is no property list reads as a value of no shape, which the type refuses.
    return value.value_or(QVariant());
}

} // namespace ferrolin
