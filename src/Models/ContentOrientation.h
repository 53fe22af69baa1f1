// The shape of a content item's image.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

// Lists the three image orientations and pairs each with its text in a compile-time table that
// generic code finds through the enum type.
enum class ContentOrientation {
    landscape,
    portrait,
    square,
};

// The rows repeat those of contentOrientationTable in the source file, so a change belongs in
// both.
template <> struct RawValues<ContentOrientation> {
    static constexpr RawValueTable<ContentOrientation, 3> table = {
        "ContentOrientation",
        {{
            {ContentOrientation::landscape, u"landscape"},
            {ContentOrientation::portrait, u"portrait"},
            {ContentOrientation::square, u"square"},
        }}};
};

} // namespace ferrolin
