// The colours a build of the app can carry outside any program's branding: the theme of the
// screens shown before a program is chosen, and the colour of attribution texts and tags.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class ZRCustomColorKey {
    theme,
    attribution_tag,
};

template <> struct RawValues<ZRCustomColorKey> {
    static constexpr RawValueTable<ZRCustomColorKey, 2> table = {
        "ZRCustomColorKey",
        {{
            {ZRCustomColorKey::theme, u"onboarding_theme"},
            {ZRCustomColorKey::attribution_tag, u"feature_tag"},
        }}};
};

} // namespace ferrolin
