#include "Lib/ZRCustomColorKey.h"

namespace ferrolin {

QString rawValue(ZRCustomColorKey key) {
    switch (key) {
    case ZRCustomColorKey::theme:
        return u"onboarding_theme"_qs;
    case ZRCustomColorKey::attribution_tag:
        return u"feature_tag"_qs;
    }
    return QString();
}

std::optional<ZRCustomColorKey> customColorKeyFromRawValue(const QString& raw) {
    for (ZRCustomColorKey key : {ZRCustomColorKey::theme, ZRCustomColorKey::attribution_tag}) {
        if (raw == rawValue(key))
            return key;
    }
    return std::nullopt;
}

} // namespace ferrolin
