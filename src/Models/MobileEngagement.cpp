/*
 * Turns an engagements answer into models joined with their share intents. engagements() checks
 * the array, reads the linked intents once and passes them to the two-argument fromJSON for each
 * element, which builds on the one-argument form and then copies in the matching intents.
 * Strictness differs by list: a non-object among the engagements refuses the whole answer, while a
 * share intent that is not an object or does not build is skipped alone.
 */
#include "Models/MobileEngagement.h"

#include "Extensions/DateFormatters.h"
#include "Models/JSONMapping.h"

#include <QJsonArray>

namespace ferrolin {

namespace {

// Unlike JSONMapping::apiDate, this keeps a failed read as nothing instead of 1970, so the model
// can show that a date is absent.
std::optional<QDateTime> apiDate(const QJsonObject& json, const QString& key) {
    return DateFormatters::apiResponse().date(JSONMapping::string(json, key).value_or(QString()));
}

// The share intents of the answer; an element that does not build is left out.
std::optional<std::vector<ShareIntent>> linkedShareIntents(const QJsonObject& answer) {
    // toObject() gives an empty object when "linked" is absent or of another kind, so the chain
    // then ends in a value that is not an array and needs no check of its own.
    const QJsonValue list = answer.value(u"linked"_qs).toObject().value(u"share_intents"_qs);
    if (!list.isArray())
        return std::nullopt;
    std::vector<ShareIntent> intents;
    for (const QJsonValue& element : list.toArray()) {
        if (!element.isObject())
            continue;
        if (std::optional<ShareIntent> intent = ShareIntent::fromJSON(element.toObject()))
            intents.push_back(std::move(*intent));
    }
    return intents;
}

} // namespace

std::optional<MobileEngagement> MobileEngagement::fromJSON(const QJsonObject& json) {
    const std::optional<QString> channel = JSONMapping::string(json, u"channel"_qs);
    if (!channel)
        return std::nullopt;
    MobileEngagement engagement;
    engagement.url = JSONMapping::url(json, u"url"_qs);
    engagement.identifier = JSONMapping::string(json, u"id"_qs);
    engagement.advocateID = JSONMapping::string(json, u"advocate_id"_qs);
    engagement.contentChannelID = JSONMapping::string(json, u"content_channel_id"_qs);
    engagement.type = JSONMapping::string(json, u"type"_qs);
    engagement.createdAt = apiDate(json, u"created_at"_qs);
    engagement.updatedAt = apiDate(json, u"updated_at"_qs);
    engagement.channel = *channel;
    return engagement;
}

// For intents of members "a", "b", "a" and an engagement of member "a", the first and third are
// copied. Without intents or without an advocateID the engagement is still returned, with an empty
// list; only a failed build gives nothing.
std::optional<MobileEngagement>
MobileEngagement::fromJSON(const QJsonObject& json,
                           const std::optional<std::vector<ShareIntent>>& shareIntents) {
    std::optional<MobileEngagement> engagement = fromJSON(json);
    if (!engagement || !shareIntents || !engagement->advocateID)
        return engagement;
    for (const ShareIntent& intent : *shareIntents) {
        if (intent.advocateID == *engagement->advocateID)
            engagement->shareIntents.push_back(intent);
    }
    return engagement;
}

std::optional<std::vector<MobileEngagement>>
MobileEngagement::engagements(const QJsonObject& answer) {
    const QJsonValue list = answer.value(u"engagements"_qs);
    if (!list.isArray())
        return std::nullopt;
    const QJsonArray objects = list.toArray();
    // The whole array is checked before anything is built, so an object followed by the number 5
    // gives nothing, not one engagement.
    for (const QJsonValue& element : objects) {
        if (!element.isObject())
            return std::nullopt; // not an array of objects
    }
    // Nothing here means no usable intent list; the engagements are still built, only without
    // intents.
    const std::optional<std::vector<ShareIntent>> intents = linkedShareIntents(answer);
    std::vector<MobileEngagement> result;
    for (const QJsonValue& element : objects) {
        if (std::optional<MobileEngagement> engagement = fromJSON(element.toObject(), intents))
            result.push_back(std::move(*engagement));
    }
    return result;
}

} // namespace ferrolin
