/*
 * Moves a button between the service's JSON, the model and a keyed archive. The type crosses as
 * text through rawValue and buttonTypeFromRawValue in both directions. Only the JSON reader
 * decodes the label and accepts several spellings of a key; the archive keeps the model's own
 * values under one fixed set of keys.
 */
#include "Models/ZRButtonModel.h"

#include "Models/ArchiveReads.h"
#include "Models/JSONMapping.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <initializer_list>

namespace ferrolin {

namespace {

// The first of `keys` that holds text.
std::optional<QString> firstText(const QJsonObject& json, std::initializer_list<QString> keys) {
    // The order of the keys is their precedence, and a key without text is passed over rather than
    // ending the search.
    for (const QString& key : keys) {
        if (std::optional<QString> text = JSONMapping::string(json, key))
            return text;
    }
    return std::nullopt;
}

} // namespace

QString ZRButtonModel::rawValue(ButtonType type) {
    switch (type) {
    case ButtonType::submission:
        return u"submission"_qs;
    case ButtonType::navigation:
        return u"navigation"_qs;
    case ButtonType::external_navigation:
        return u"external_navigation"_qs;
    case ButtonType::undefinded:
        return QString();
    }
    return QString();
}

std::optional<ZRButtonModel::ButtonType> ZRButtonModel::buttonTypeFromRawValue(const QString& raw) {
    // The undefined type takes part with its empty text, so "" is found as undefinded, while an
    // unknown word such as "link" gives nothing.
    for (ButtonType type : {ButtonType::submission, ButtonType::navigation,
                            ButtonType::external_navigation, ButtonType::undefinded}) {
        if (raw == rawValue(type))
            return type;
    }
    return std::nullopt;
}

ZRButtonModel ZRButtonModel::fromJSON(const QJsonObject& json) {
    ZRButtonModel button;
    button.identifier = JSONMapping::string(json, u"identifier"_qs);
    if (const std::optional<QString> text = firstText(json, {u"button_text"_qs, u"buttonText"_qs}))
        button.buttonText = foundation::PercentEncoding::removing(*text).value_or(QString());
    button.destinationCode =
        firstText(json, {u"destination_code"_qs, u"destinationCode"_qs}).value_or(QString());
    // The external address counts only when "endpoint" holds no text; a button with both uses
    // "endpoint".
    button.endpoint = firstText(json, {u"endpoint"_qs, u"external_url"_qs});
    button.method = JSONMapping::string(json, u"method"_qs);
    button.name = JSONMapping::string(json, u"name"_qs);
    const std::optional<QString> type = JSONMapping::string(json, u"type"_qs);
    // A missing type is looked up as "" and found as undefinded; an unknown word is not found and
    // takes the fallback, so both end alike.
    button.type = buttonTypeFromRawValue(type.value_or(QString())).value_or(ButtonType::undefinded);
    return button;
}

std::shared_ptr<const ZRButtonModel>
ZRButtonModel::fromArchive(const storage::KeyedUnarchiver& coder) {
    auto button = std::make_shared<ZRButtonModel>();
    button->identifier = ArchiveReads::text(coder, u"identifier"_qs);
    // The label is not decoded again, since fromJSON has already done so: "50%25" became "50%",
    // whose bare percent sign a second pass would find malformed.
    button->buttonText = ArchiveReads::text(coder, u"buttonText"_qs).value_or(QString());
    button->destinationCode = ArchiveReads::text(coder, u"destinationCode"_qs).value_or(QString());
    button->endpoint = ArchiveReads::text(coder, u"endpoint"_qs);
    button->method = ArchiveReads::text(coder, u"method"_qs);
    const std::optional<QString> type = ArchiveReads::text(coder, u"type"_qs);
    button->type =
        buttonTypeFromRawValue(type.value_or(QString())).value_or(ButtonType::undefinded);
    button->name = ArchiveReads::text(coder, u"name"_qs);
    return button;
}

// The keys must stay the same as those fromArchive reads. Renaming one would lose that value from
// archives already written, and the reader's fallbacks would hide the loss.
void ZRButtonModel::encode(storage::KeyedArchiver& coder) const {
    ArchiveReads::encode(coder, u"identifier"_qs, identifier);
    coder.encode(u"buttonText"_qs, buttonText);
    coder.encode(u"destinationCode"_qs, destinationCode);
    ArchiveReads::encode(coder, u"endpoint"_qs, endpoint);
    ArchiveReads::encode(coder, u"method"_qs, method);
    // The undefined type is written as "" and reads back as undefined; an unknown word that came
    // from the service is not kept.
    coder.encode(u"type"_qs, rawValue(type));
    ArchiveReads::encode(coder, u"name"_qs, name);
}

// Two buttons are equal only when all seven values match. A new field has to be added here, in
// encode and in both readers.
bool ZRButtonModel::operator==(const ZRButtonModel& other) const {
    return identifier == other.identifier && buttonText == other.buttonText &&
           destinationCode == other.destinationCode && endpoint == other.endpoint &&
           method == other.method && name == other.name && type == other.type;
}

} // namespace ferrolin
