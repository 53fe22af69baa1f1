// One filter of a program's home feed: the tab's label, the filter's type word, how older
// pages load, and the query parameters of the filtered feed.
//
// Built from one element of the membership's "feed_filters" list and kept inside the archived
// membership under the class name "FeedFilter". Every member is required, in JSON and in the
// archive; a malformed filter is no filter. The parameters hold the "filter_type" entry too, so
// it travels with every page request of the feed.
#pragma once

#include "Models/FeedPagination.h"
#include "platform/storage/Coding.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class FeedFilter : public storage::Coding {
public:
    static constexpr const char* archiveName = "FeedFilter";
    using Parameters = std::map<QString, QString>;

    /// The filter of one JSON filter object, or nothing when the label is not validly
    /// percent-encoded, the pagination is no known mode, or "params" is not an object of
    /// texts holding "filter_type".
    static std::optional<FeedFilter> fromJSON(const QJsonObject& json);
    /// The filter of a keyed archive's values; null when a value is missing or mistyped.
    static std::shared_ptr<const FeedFilter> fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    /// Equal label, parameters and pagination; the type word is not compared.
    bool operator==(const FeedFilter& other) const;

    /// The tab title, percent-decoded.
    QString label;
    /// The "filter_type" of the parameters.
    QString type;
    FeedPagination pagination = FeedPagination::standard;
    Parameters parameters;
};

} // namespace ferrolin
