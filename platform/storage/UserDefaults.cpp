/*
 * Maps a domain to its file and reads or changes the values there through a DefaultsFile that each
 * instance keeps. The typed getters go through objectForKey(), which holds the mutex only for the
 * lookup, and then convert their own copy by the kind of value found. Changes are passed as
 * functions to DefaultsFile::update(), whose result goes back to the caller. file() expects mutex_
 * to be held already, and as that mutex is not recursive, a method holding it must not call
 * another that locks.
 */
#include "platform/storage/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileLocations.h"
#include "platform/storage/PropertyListCbor.h"
#include "platform/storage/StorageLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace storage {

namespace {

const QString fileSuffix = QStringLiteral(".defaults");

} // namespace

UserDefaults::UserDefaults(Location location, QString domainName)
    : location_(location), domainName_(std::move(domainName)) {}

// The instance is never deleted, so code that runs during static destruction can still use it. Its
// domain name stays empty because domainName() works the name out on each call.
UserDefaults& UserDefaults::standard() {
    static UserDefaults& defaults = *new UserDefaults(Location::Standard, QString());
    return defaults;
}

// Each call makes a separate instance with its own mutex, so two instances of one suite share
// nothing but the file.
std::shared_ptr<UserDefaults> UserDefaults::suite(const QString& suiteName) {
    if (!isUsableSuiteName(suiteName))
        return nullptr;
    return std::shared_ptr<UserDefaults>(new UserDefaults(Location::Suite, suiteName));
}

QString UserDefaults::standardDomainName() {
    const std::optional<QString> identifier = foundation::Bundle::main().bundleIdentifier();
    if (identifier && isUsableSuiteName(*identifier))
        return *identifier;
    const QString name = QCoreApplication::applicationName();
    return isUsableSuiteName(name) ? name : QStringLiteral("ferrolin");
}

// The name becomes part of a file path, so "/" would lead into another directory, and "." and ".."
// are directories themselves.
bool UserDefaults::isUsableSuiteName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c.category() == QChar::Other_Control;
    });
}

QString UserDefaults::pathOf(Location location, const QString& domainName) {
    if (location == Location::Suite)
        return foundation::FileLocations::applicationGroupContainer(domainName) + QLatin1Char('/') +
               domainName + fileSuffix;
    // Preferences sit beside Documents and Caches in the per-user data root.
    const QString root = QFileInfo(foundation::FileLocations::documents()).absolutePath();
    const QString folder = root + QStringLiteral("/Preferences");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + domainName + fileSuffix;
}

bool UserDefaults::removePersistentDomain(const QString& domainName) {
    if (!isUsableSuiteName(domainName))
        return false;
    // The standard domain is cleared through the shared instance, under its mutex, because other
    // threads may be using the same DefaultsFile object. A suite gets a temporary DefaultsFile of
    // its own and needs no mutex.
    if (domainName == standardDomainName()) {
        UserDefaults& defaults = standard();
        QMutexLocker locker(&defaults.mutex_);
        return defaults.file().update([](QVariantMap& values) { values.clear(); });
    }
    DefaultsFile file(pathOf(Location::Suite, domainName));
    return file.update([](QVariantMap& values) { values.clear(); });
}

QString UserDefaults::domainName() const {
    return location_ == Location::Standard ? standardDomainName() : domainName_;
}

// Call with mutex_ held, and keep it while using the reference: a changed path replaces the object
// in file_, which ends the life of the one returned before.
DefaultsFile& UserDefaults::file() {
    // The path is looked up on every use: tests move the container and the bundle.
    const QString path = pathOf(location_, domainName());
    if (!file_ || file_->path() != path)
        file_.emplace(path);
    return *file_;
}

QVariant UserDefaults::objectForKey(const QString& key) {
    QMutexLocker locker(&mutex_);
    return file().values().value(key);
}

bool UserDefaults::boolForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    // The getters recognise integers only as LongLong; a value of another integer type would fall
    // to the default branch.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("yes") || text == QLatin1String("true"))
            return true;
        // Text that is not a whole number converts to 0 and so reads as false: "2" is true, while
        // "0", "no" and "2.5" are false.
        return text.toLongLong() != 0;
    }
    default:
        return false;
    }
}

qint64 UserDefaults::integerForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Out-of-range doubles would make the conversion undefined.
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return 0;
        return qint64(number);
    }
    case QMetaType::QString: {
        bool ok = false;
        // The whole trimmed text must be an integer: " 42 " gives 42, but "42px" and "3.7" give 0.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    default:
        return 0;
    }
}

double UserDefaults::doubleForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
        // Integers beyond 2^53 may be rounded here, as a double cannot hold each of them exactly.
        return double(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    default:
        return 0.0;
    }
}

QString UserDefaults::stringForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        // 17 significant digits are enough to get the same double back from the text, at the price
        // of longer output: 0.1 becomes "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return {};
    }
}

// No conversion from other kinds, text included. An empty result can mean a missing key, another
// kind or stored empty data; objectForKey() tells them apart.
QByteArray UserDefaults::dataForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QDateTime UserDefaults::dateForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

QVariantList UserDefaults::arrayForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

bool UserDefaults::set(const QString& key, const QVariant& value) {
    // Has to come before the lock below, since removeObject() locks the same mutex.
    if (!value.isValid())
        return removeObject(key);
    // Checked before the file is touched, so a rejected value leaves an earlier one under this key
    // in place.
    std::optional<QVariant> stored = PropertyListCbor::normalized(value);
    if (!stored) {
        qCWarning(storageLog,
                  "The user-defaults value for \"%s\" is not a property-list value; not stored",
                  qPrintable(key));
        return false;
    }
    QMutexLocker locker(&mutex_);
    return file().update([&](QVariantMap& values) { values.insert(key, *stored); });
}

bool UserDefaults::removeObject(const QString& key) {
    QMutexLocker locker(&mutex_);
    return file().update([&](QVariantMap& values) { values.remove(key); });
}

QStringList UserDefaults::keys() {
    return dictionaryRepresentation().keys();
}

QVariantMap UserDefaults::dictionaryRepresentation() {
    QMutexLocker locker(&mutex_);
    return file().values();
}

bool UserDefaults::synchronize() {
    QMutexLocker locker(&mutex_);
    DefaultsFile& defaultsFile = file();
    // Called for its effect, not its result: reading brings the contents up to date, so that
    // isDamaged() then answers for the file as it is now.
    defaultsFile.values();
    return !defaultsFile.isDamaged();
}

} // namespace storage
