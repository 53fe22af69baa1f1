/*
 * Builds a feed filter from a JSON object or from an archive, writes it back to an archive and
 * compares two filters. Both readers check every value and give up at the first bad one, so a
 * caller gets a complete filter or none. The archive path mirrors encode: the same four keys, with
 * the pagination mode stored as its text.
 */
#include "Models/FeedFilter.h"

#include "Models/JSONMapping.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

namespace ferrolin {

using storage::ArchiveValue;

std::optional<FeedFilter> FeedFilter::fromJSON(const QJsonObject& json) {
    const std::optional<QString> encodedLabel = JSONMapping::string(json, u"label"_qs);
    // The JSON label is percent-encoded, so "Top%20News" becomes "Top News"; a missing label and
    // one that can't be decoded both end in the return below.
    const std::optional<QString> label =
        encodedLabel ? foundation::PercentEncoding::removing(*encodedLabel) : std::nullopt;
    if (!label)
        return std::nullopt;
    const std::optional<QString> paginationText = JSONMapping::string(json, u"pagination"_qs);
    const std::optional<FeedPagination> pagination =
        paginationText ? fromRawValue<FeedPagination>(*paginationText) : std::nullopt;
    if (!pagination)
        return std::nullopt;
    const std::optional<QJsonObject> params = JSONMapping::object(json, u"params"_qs);
    if (!params)
        return std::nullopt;
    FeedFilter filter;
    for (auto entry = params->begin(); entry != params->end(); ++entry) {
        if (!entry.value().isString())
            return std::nullopt;
        filter.parameters[entry.key()] = entry.value().toString();
    }
    // The type has no JSON key of its own; it is copied from the parameters, where it also stays.
    // An empty "params" object therefore fails here.
    const auto type = filter.parameters.find(u"filter_type"_qs);
    if (type == filter.parameters.end())
        return std::nullopt;
    filter.label = *label;
    filter.type = type->second;
    filter.pagination = *pagination;
    return filter;
}

// The label was archived already decoded, so it is taken as it is; decoding it again would alter a
// label that contains a literal percent sign.
std::shared_ptr<const FeedFilter> FeedFilter::fromArchive(const storage::KeyedUnarchiver& coder) {
    const ArchiveValue label = coder.decodeValue(u"label"_qs);
    const ArchiveValue pagination = coder.decodeValue(u"paginationString"_qs);
    const ArchiveValue parameters = coder.decodeValue(u"parameters"_qs);
    const ArchiveValue type = coder.decodeValue(u"type"_qs);
    if (label.kind() != ArchiveValue::Kind::String ||
        pagination.kind() != ArchiveValue::Kind::String ||
        parameters.kind() != ArchiveValue::Kind::Dictionary ||
        type.kind() != ArchiveValue::Kind::String)
        return nullptr;
    const std::optional<FeedPagination> mode = fromRawValue<FeedPagination>(pagination.toString());
    if (!mode)
        return nullptr;
    auto filter = std::make_shared<FeedFilter>();
    for (const auto& [key, value] : parameters.entries()) {
        if (value.kind() != ArchiveValue::Kind::String)
            return nullptr;
        filter->parameters[key] = value.toString();
    }
    filter->label = label.toString();
    filter->type = type.toString();
    filter->pagination = *mode;
    return filter;
}

// Keys and value kinds must match what fromArchive asks for, or archived filters no longer load.
void FeedFilter::encode(storage::KeyedArchiver& coder) const {
    coder.encode(u"label"_qs, label);
    coder.encode(u"type"_qs, type);
    coder.encode(u"paginationString"_qs, rawValue(pagination));
    ArchiveValue::Entries entries;
    for (const auto& [key, value] : parameters)
        entries.emplace(key, ArchiveValue(value));
    coder.encode(u"parameters"_qs, ArchiveValue::dictionary(std::move(entries)));
}

// A filter read from JSON has its type inside the parameters, so comparing these covers the type
// as well.
bool FeedFilter::operator==(const FeedFilter& other) const {
    return label == other.label && parameters == other.parameters && pagination == other.pagination;
}

} // namespace ferrolin
