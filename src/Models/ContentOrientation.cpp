/*
 * Turns image orientations into texts and back, and reads them from a decoder, by handing each
 * call to one table local to this source.
 */
#include "Models/ContentOrientation.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

constexpr RawValueTable<ContentOrientation, 3> contentOrientationTable = {
    "ContentOrientation",
    {{
        {ContentOrientation::landscape, u"landscape"},
        {ContentOrientation::portrait, u"portrait"},
        {ContentOrientation::square, u"square"},
    }}};

} // namespace

QString rawValue(ContentOrientation value) {
    return contentOrientationTable.rawValue(value);
}

std::optional<ContentOrientation> contentOrientationFromRawValue(const QString& raw) {
    return contentOrientationTable.fromRawValue(raw);
}

} // namespace ferrolin

// Stands outside ferrolin because a member of a coding template can only be defined in a namespace
// that encloses coding.
ferrolin::ContentOrientation
coding::Decoding<ferrolin::ContentOrientation>::decode(const coding::Decoder& decoder) {
    return ferrolin::contentOrientationTable.decode(decoder);
}
