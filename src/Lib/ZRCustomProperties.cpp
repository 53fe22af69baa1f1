#include "Lib/ZRCustomProperties.h"

#include "Extensions/ColorPalette.h"
#include "Models/ZRAPIError.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace ferrolin {

ZRCustomProperties& ZRCustomProperties::shared() {
    static ZRCustomProperties* instance = [] {
        const std::optional<QString> path =
            foundation::Bundle::main().pathForResource(u"custom"_qs, u"json"_qs);
        if (!path)
            qFatal("The custom.json resource is missing from the bundle");
        return new ZRCustomProperties(*path);
    }();
    return *instance;
}

ZRCustomProperties::ZRCustomProperties(const QString& customJsonPath)
    : customJsonPath_(customJsonPath) {
    try {
        load();
    } catch (const std::exception& error) {
        foundation::Console::printLine(QString::fromUtf8(error.what()));
        customColors_.clear();
    }
}

void ZRCustomProperties::load() {
    configure(load(customJsonPath_));
}

QVariantMap ZRCustomProperties::load(const QString& file) const {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error(("The file " + file + " couldn't be opened.").toStdString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(("The data couldn't be read because it isn't in the correct "
                                  "format: " +
                                  parseError.errorString())
                                     .toStdString());
    if (!document.isObject())
        throw ZRAPIError::unknownError();
    return document.object().toVariantMap();
}

void ZRCustomProperties::configure(const QVariantMap& dictionary) {
    customColors_.clear();
    const QVariant colors = dictionary.value(u"colors"_qs);
    if (colors.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap entries = colors.toMap();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const std::optional<ZRCustomColorKey> key = fromRawValue<ZRCustomColorKey>(entry.key());
        if (!key || entry.value().typeId() != QMetaType::QVariantMap)
            continue;
        QHash<QString, QString> components;
        bool onlyTexts = true;
        const QVariantMap values = entry.value().toMap();
        for (auto component = values.cbegin(); component != values.cend(); ++component) {
            if (component.value().typeId() != QMetaType::QString) {
                onlyTexts = false;
                break;
            }
            components.insert(component.key(), component.value().toString());
        }
        if (onlyTexts)
            customColors_[*key] = ColorPalette::fromRGBA(components);
    }
}

ui::Color ZRCustomProperties::color(ZRCustomColorKey key) const {
    const auto found = customColors_.find(key);
    return found != customColors_.end() ? found->second : ui::Color::black();
}

} // namespace ferrolin
