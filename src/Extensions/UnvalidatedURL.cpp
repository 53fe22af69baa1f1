#include "Extensions/UnvalidatedURL.h"

namespace ferrolin {

std::optional<UnvalidatedURL> UnvalidatedURL::decode(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty())
        return UnvalidatedURL{};
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return UnvalidatedURL{};
    return UnvalidatedURL{std::move(url)};
}

} // namespace ferrolin
