// The colours a build of the app can carry outside any program's branding: the theme of the
// screens shown before a program is chosen, and the colour of attribution texts and tags.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class ZRCustomColorKey {
    theme,
    attribution_tag,
};

/// The key's name in the custom resource: "onboarding_theme" or "feature_tag".
QString rawValue(ZRCustomColorKey key);
/// The key named `raw`, or nothing.
std::optional<ZRCustomColorKey> customColorKeyFromRawValue(const QString& raw);

} // namespace ferrolin
