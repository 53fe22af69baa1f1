/*
 * Maps publication states to the service's texts and back, with one constant table answering both
 * directions.
 */
#include "Models/PublicationState.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

constexpr RawValueTable<PublicationState, 5> publicationStateTable = {
    "PublicationState",
    {{
        {PublicationState::draft, u"draft"},
        {PublicationState::scheduled, u"scheduled"},
        {PublicationState::forReview, u"for_review"},
        {PublicationState::published, u"published"},
        {PublicationState::archived, u"archived"},
    }}};

} // namespace

// A value that has no entry in the table, such as one cast from an integer, gives a null QString.
QString rawValue(PublicationState value) {
    return publicationStateTable.rawValue(value);
}

// "for_review" gives forReview, while "forReview" or "Published" gives nothing.
std::optional<PublicationState> publicationStateFromRawValue(const QString& raw) {
    return publicationStateTable.fromRawValue(raw);
}

} // namespace ferrolin

ferrolin::PublicationState
coding::Decoding<ferrolin::PublicationState>::decode(const coding::Decoder& decoder) {
    return ferrolin::publicationStateTable.decode(decoder);
}
