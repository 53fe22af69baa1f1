/*
 * Selects one environment's dictionary at construction and answers lookups from it afterwards. The
 * constructor checks each step from the property list to the named entry and stops at the first
 * that fails. The lookups test the type of an entry, so a missing or non-text value gives nothing
 * instead of an empty string.
 */
#include "Lib/Environment.h"

#include "platform/foundation/PropertyList.h"

namespace ferrolin {

namespace {

const QString baseUrlKey = u"baseUrl"_qs;
const QString overrideVariableKey = u"baseUrlOverrideVariable"_qs;

} // namespace

const Environment& Environment::sharedInstance() {
    // The object is allocated and never deleted, so the reference stays valid even while other
    // static objects are being destroyed at exit.
    static const Environment& environment = *new Environment(foundation::Bundle::main());
    return environment;
}

Environment::Environment(const foundation::Bundle& bundle) : resourcePath_(bundle.resourcePath()) {
    const std::optional<QString> path = bundle.pathForResource(u"Config"_qs, u"plist"_qs);
    if (!path)
        return;
    const std::optional<QVariant> root = foundation::PropertyList::readFile(*path);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap info = bundle.infoDictionary();
    if (info.isEmpty())
        return;
    const QVariant name = info.value(u"Environment"_qs);
    if (name.typeId() != QMetaType::QString)
        return;
    const QVariant selected = root->toMap().value(name.toString());
    if (selected.typeId() != QMetaType::QVariantMap)
        return;
    // Both members are set only after all the checks, so an early return leaves the dictionary and
    // the name empty together.
    config_ = selected.toMap();
    environmentId_ = name.toString();

    const QVariant variable = config_.value(overrideVariableKey);
    if (variable.typeId() == QMetaType::QString) {
        // An unset variable and an empty one both read as an empty string here, and either way the
        // configured address stays.
        const QString value = qEnvironmentVariable(variable.toString().toLocal8Bit().constData());
        if (!value.isEmpty())
            config_.insert(baseUrlKey, value);
    }
}

std::optional<QUrl> Environment::urlWithSuffix(const QString& suffix) const {
    const QVariant base = config_.value(baseUrlKey);
    if (base.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = base.toString() + suffix;
    // Strict mode makes malformed text invalid instead of having it silently corrected.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QString> Environment::analyticsWriteKey() const {
    const QVariant key = config_.value(QString::fromLatin1(analyticsWriteKeyEntry));
    if (key.typeId() != QMetaType::QString)
        return std::nullopt;
    return key.toString();
}

std::optional<QString> Environment::performanceMonitoringToken() const {
    // A new Bundle is built from the stored path, so the token does not depend on whether an
    // environment was selected.
    const QVariant token =
        foundation::Bundle(resourcePath_)
            .objectForInfoDictionaryKey(QString::fromLatin1(monitoringTokenEntry));
    if (token.typeId() != QMetaType::QString)
        return std::nullopt;
    return token.toString();
}

// For an environment named "local", the name "session" becomes "local:session".
QString Environment::environmentDefaultsKey(const QString& name) const {
    return environmentId_ + u':' + name;
}

} // namespace ferrolin
