/*
 * Chooses the wording for a target by elimination: itemFor() turns away the targets that take no
 * text, then serves those given the bare title, then mail with the item's description, and
 * composes a text with hashtag for whatever is left. A new activity listed nowhere therefore gets
 * the composed text. subjectFor() works apart from this and answers for mail alone.
 */
#include "Controllers/Share/TextSharingSource.h"

#include "Controllers/Share/ShareActivityType.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

const QStringList& TextSharingSource::Constants::noTextActivityTypes() {
    static const QStringList types{ShareActivityType::saveToCameraRoll,
                                   ShareActivityType::pinterest};
    return types;
}

const QStringList& TextSharingSource::Constants::linkOnlyActivityTypes() {
    static const QStringList types{ShareActivityType::airDrop, ShareActivityType::copyToPasteboard,
                                   ShareActivityType::addToReadingList, ShareActivityType::pocket,
                                   ShareActivityType::linkedIn};
    return types;
}

const QStringList& TextSharingSource::Constants::titleOnlyActivityTypes() {
    static const QStringList types{ShareActivityType::gmail, ShareActivityType::message,
                                   ShareActivityType::evernote};
    return types;
}

std::optional<QString>
TextSharingSource::itemFor(const std::optional<QString>& activityType) const {
    if (!activityType)
        return std::nullopt;
    const QString& activity = *activityType;
    if (Constants::noTextActivityTypes().contains(activity) ||
        Constants::linkOnlyActivityTypes().contains(activity))
        return std::nullopt;
    if (Constants::titleOnlyActivityTypes().contains(activity))
        return item->title;
    if (activity == ShareActivityType::mail)
        return item->itemDescription;

    QString base =
        item->prepopulatedText.isEmpty() ? item->title.toString() : item->prepopulatedText;
    QString tag = item->defaultHashtag.isEmpty() ? QString() : u" #"_qs + item->defaultHashtag;
    // With title "Hi", hashtag "go" and source name "ann", an item from this network gives "RT
    // @ann Hi #go " and one from elsewhere "Hi #go ". The closing space is added even without a
    // hashtag; other composed targets get "Hi #go".
    if (activity == ShareActivityType::postToTwitter) {
        if (item->sourceType == u"twitter"_qs)
            base = u"RT @"_qs + item->sourceName + u' ' + base;
        tag += u' ';
    }
    return base + tag;
}

QString TextSharingSource::subjectFor(const std::optional<QString>& activityType) const {
    // A null activity compares unequal to a value, so it gets the empty subject too.
    if (activityType != ShareActivityType::mail)
        return QString();
    if (!item->prepopulatedText.isEmpty())
        return item->prepopulatedText;
    if (!item->title.isEmpty())
        return item->title;
    return item->itemDescription;
}

} // namespace ferrolin
