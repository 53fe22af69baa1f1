/*
 * Indexes the items found in the data folder's JSON files twice, by content id and by feed item
 * id, and answers lookups from these maps. `load` rebuilds both and has to run before a lookup can
 * find anything. The page lookup walks the content id map, and the single item read takes an id
 * out of a request path and wraps what `find` gives.
 */
#include "tools/test-service/SeededItems.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace testservice {
namespace {

// A number or a text as the number: the data writes ids either way.
std::optional<qint64> idOf(const QJsonValue& value) {
    if (value.isDouble())
        return value.toInteger();
    bool isNumber = false;
    // Null, lists and objects read as "", which does not parse as a number, so they give no id.
    const qint64 id = value.toString().toLongLong(&isNumber);
    return isNumber ? std::optional(id) : std::nullopt;
}

} // namespace

void SeededItems::load(const std::string& dataDir) {
    byContentId_.clear();
    byFeedItemId_.clear();
    // Files in a fixed order, so that an item that several lists hold is always the same one.
    QStringList files;
    QDirIterator found(QString::fromStdString(dataDir), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    files.sort();
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Broken JSON, or a list at the top, gives an empty object here, so the loop below finds
        // nothing in such a file.
        const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& list : document) {
            for (const QJsonValue& element : list.toArray()) {
                const QJsonObject item = element.toObject();
                const QJsonObject attributes = item.value(QStringLiteral("attributes")).toObject();
                if (!item.value(QStringLiteral("type")).isString())
                    continue;
                // emplace leaves an existing entry alone, so the first file in sorted order wins
                // an id that several lists hold.
                if (const auto id = idOf(attributes.value(QStringLiteral("id"))))
                    byContentId_.emplace(*id, item);
                if (const auto id = idOf(attributes.value(QStringLiteral("feed_item_id"))))
                    byFeedItemId_.emplace(*id, item);
            }
        }
    }
}

std::optional<QJsonObject> SeededItems::find(qint64 id) const {
    // Content ids come first: when 7 is one item's content id and another's feed item id, the
    // first of these is the answer.
    if (const auto item = byContentId_.find(id); item != byContentId_.end())
        return item->second;
    if (const auto item = byFeedItemId_.find(id); item != byFeedItemId_.end())
        return item->second;
    return std::nullopt;
}

std::optional<QJsonObject> SeededItems::findByPage(const QString& path) const {
    const auto withoutSuffix = [](QString page) {
        return page.endsWith(QStringLiteral(".html")) ? page.chopped(5) : page;
    };
    const QString wanted = withoutSuffix(path);
    // An item without a "content_url" has an empty page path, which an empty `wanted` would match.
    if (wanted.isEmpty() || wanted.endsWith(u'/'))
        return std::nullopt;
    // The map runs by rising content id, so the lowest id wins a page that two items share.
    for (const auto& [id, item] : byContentId_) {
        const QUrl page(item.value(QStringLiteral("attributes"))
                            .toObject()
                            .value(QStringLiteral("content_url"))
                            .toString());
        if (withoutSuffix(page.path()) == wanted)
            return item;
    }
    return std::nullopt;
}

std::optional<QJsonObject> SeededItems::singleItemFeed(const std::string& path) const {
    // At most 18 digits, so the number fits a qint64, which holds any 18-digit value.
    static const QRegularExpression read(
        QStringLiteral("^/api/v2/feed/([0-9]{1,18})(/show_contents)?$"));
    const QRegularExpressionMatch match = read.match(QString::fromStdString(path));
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QJsonObject> item = find(match.captured(1).toLongLong());
    if (!item)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("feed"), QJsonArray{*item}}};
}

} // namespace testservice
