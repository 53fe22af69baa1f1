/*
 * Reads a call-to-action element in two steps: fromJSON checks that the required members are
 * there, then the private constructor reads them again together with the optional ones. Because
 * the check comes first, the constructor can take the required texts without a fallback. A subtype
 * text that matches nothing known does not reject the element; the card is still built, with
 * `undefined` as its subtype.
 */
#include "Models/ZRFeedCallToActionItem.h"

#include "Extensions/StringZR.h"
#include "Extensions/V330.h"
#include "Models/JSONMapping.h"

namespace ferrolin {

QString ZRFeedCallToActionItem::rawValue(Subtype subtype) {
    return subtype == Subtype::channel_follow ? u"channel_follow"_qs : QString();
}

std::optional<ZRFeedCallToActionItem::Subtype>
ZRFeedCallToActionItem::subtypeFromRawValue(const QString& raw) {
    // The search covers just the subtypes listed here, so a new enum value must be added to this
    // list and to rawValue before its text is recognised.
    for (Subtype subtype : {Subtype::channel_follow, Subtype::undefined}) {
        if (raw == rawValue(subtype))
            return subtype;
    }
    return std::nullopt;
}

std::shared_ptr<ZRFeedCallToActionItem> ZRFeedCallToActionItem::fromJSON(const QJsonObject& json) {
    if (!JSONMapping::string(json, u"subject_id"_qs) || !JSONMapping::string(json, u"subtype"_qs) ||
        !JSONMapping::objectArray(json, u"buttons"_qs))
        return nullptr;
    // The constructor is private, which rules out std::make_shared; the new object goes straight
    // into its owner.
    return std::shared_ptr<ZRFeedCallToActionItem>(new ZRFeedCallToActionItem(json));
}

ZRFeedCallToActionItem::ZRFeedCallToActionItem(const QJsonObject& json) : ZRFeedItem(json) {
    subjectId = *JSONMapping::string(json, u"subject_id"_qs);
    subType =
        subtypeFromRawValue(*JSONMapping::string(json, u"subtype"_qs)).value_or(Subtype::undefined);
    endpoint = JSONMapping::string(json, u"endpoint"_qs);
    method = JSONMapping::string(json, u"method"_qs);
    imageUrl = JSONMapping::url(json, u"background_image_url"_qs);
    title = JSONMapping::string(json, u"title"_qs).value_or(QString());
    descriptionText = JSONMapping::string(json, u"description"_qs).value_or(QString());
    publishedAt = JSONMapping::apiDate(json, u"published_at"_qs);
    const std::vector<QJsonObject> buttonObjects =
        JSONMapping::objectArray(json, u"buttons"_qs).value_or(std::vector<QJsonObject>());
    for (const QJsonObject& button : buttonObjects)
        buttons.push_back(ZRButtonModel::fromJSON(button));
    followersCount = JSONMapping::integer(json, u"followers_count"_qs).value_or(0);
}

QString ZRFeedCallToActionItem::followersText(qint64 count) {
    if (count < 1)
        return QString();
    // QString::number adds no digit grouping, so 12500 reads "12500 Followers".
    const QString word = count == 1 ? V330::follower() : V330::followers();
    return QString::number(count) + u' ' + StringZR::capitalized(word);
}

} // namespace ferrolin
