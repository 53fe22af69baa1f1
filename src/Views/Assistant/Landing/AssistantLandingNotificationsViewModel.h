// What the assistant's landing screen shows of the newest unacknowledged notifications: one
// card per notification, in the service's order, and the number of unacknowledged ones.
#pragma once

#include "Models/ZRAPIError.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantLandingRowViewModel {
    /// The notification's id; none when the service sent none (such a card is never
    /// acknowledged).
    std::optional<qint64> id;
    /// The attribution and the age, joined by " \u2219 " when there are both.
    QString source;
    /// The decoded message; the empty text when it does not decode.
    QString body;
    std::optional<QUrl> endPoint;
    std::optional<QUrl> imageUrl;
    std::optional<ui::Color> imageBackgroundColor;
    /// The card's place in the answer, from 0.
    int position = 0;

    bool operator==(const AssistantLandingRowViewModel&) const = default;
};

struct AssistantLandingNotificationsViewModel {
    std::vector<AssistantLandingRowViewModel> notificationsRows;
    std::optional<qint64> totalRecords;
};

class AssistantLandingViewProtocol {
public:
    virtual ~AssistantLandingViewProtocol() = default;
    /// Either a model and no error, or no model and the error (none for another failure).
    virtual void
    didLoadNotifications(const std::optional<AssistantLandingNotificationsViewModel>& model,
                         const std::optional<ZRAPIError>& error) = 0;
};

} // namespace ferrolin
