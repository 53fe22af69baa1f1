// The display form of one stored search result, and of one stored assistant button
// (AssistantSearchButton). A result whose stored kind is none of the three, or whose deep
// link is no URL, has no display form and is left out of its row.
#pragma once

#include "Models/AssistantButtonObject.h"
#include "Models/AssistantSearchResultObject.h"
#include "Models/AssistantSearchResultType.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

struct AssistantSearchButton {
    QString title;
    QString endpoint;
    QString method;

    static AssistantSearchButton fromObject(const AssistantButtonObject& object) {
        // One read of the record: a list may hold a thousand buttons.
        const QHash<QString, QVariant> values = object.object().values();
        return {values.value(u"title"_qs).toString(), values.value(u"endpoint"_qs).toString(),
                values.value(u"method"_qs).toString()};
    }

    bool operator==(const AssistantSearchButton&) const = default;
};

struct AssistantSearchResult {
    QString id;
    AssistantSearchResultType type = AssistantSearchResultType::content;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QUrl> imageUrl;
    QUrl deeplinkUrl;
    /// From the stored hex text; the search-result colour when there is none.
    ui::Color backgroundColor;

    static std::optional<AssistantSearchResult>
    fromObject(const AssistantSearchResultObject& object);
    /// `text` as a URL: nothing when absent, empty or unparsable.
    static std::optional<QUrl> urlOf(const std::optional<QString>& text);

    bool operator==(const AssistantSearchResult&) const = default;
};

} // namespace ferrolin
