// A button that the service describes instead of the app: its identifier, title, destination,
// the request it runs (endpoint and method), name and type.
//
// Built from JSON, where several spellings of the same key occur (the first present wins), and
// kept in archives under the class name "ZRButtonModel". Building never fails: missing or
// mistyped values fall back to absent, empty text or the undefined type.
#pragma once

#include "platform/storage/Coding.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class ZRButtonModel : public storage::Coding {
public:
    static constexpr const char* archiveName = "ZRButtonModel";

    enum class ButtonType {
        submission,
        navigation,
        external_navigation,
        undefinded,
    };
    /// The service's text of `type` ("" for `undefinded`).
    static QString rawValue(ButtonType type);
    /// The type whose text is exactly `raw`, or nothing.
    static std::optional<ButtonType> buttonTypeFromRawValue(const QString& raw);

    /// The button of one JSON object; `buttonText` is percent-decoded, and empty when its
    /// escapes are invalid.
    static ZRButtonModel fromJSON(const QJsonObject& json);
    /// The button of a keyed archive's values; never null.
    static std::shared_ptr<const ZRButtonModel> fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    bool operator==(const ZRButtonModel& other) const;

    std::optional<QString> identifier;
    QString buttonText;
    QString destinationCode;
    std::optional<QString> endpoint;
    std::optional<QString> method;
    std::optional<QString> name;
    ButtonType type = ButtonType::undefinded;
};

} // namespace ferrolin
