/*
 * Builds one long filler text and puts it into 20 copies of a given feed element, changing only
 * the ids and texts and keeping the element's other fields.
 */
#include "tests/support/LongTextPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

namespace testsupport {

QByteArray longTextPage(const QJsonObject& item, int length, bool longTitles, int firstId) {
    QString text;
    text.reserve(length);
    // Gives "a bb ccc " and so on; the last word may overshoot, so the text is cut afterwards:
    // length 6 yields "a bb c".
    for (int word = 0; text.size() < length; ++word)
        text += QString(1 + word % 9, QChar(u'a' + word % 26)) + u' ';
    text.truncate(length);
    QJsonArray page;
    for (int index = 0; index < 20; ++index) {
        QJsonObject attributes = item.value(u"attributes").toObject();
        // With `firstId` 100 the ids run from 100 to 119, so pages whose first ids are 20 apart do
        // not overlap.
        attributes.insert(u"id", firstId + index);
        attributes.insert(u"feed_item_id", firstId + 1000 + index);
        attributes.insert(u"description", text);
        if (longTitles)
            attributes.insert(u"title", text);
        QJsonObject element = item;
        element.insert(u"attributes", attributes);
        page.append(element);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("feed"), page}})
        .toJson(QJsonDocument::Compact);
}

} // namespace testsupport
