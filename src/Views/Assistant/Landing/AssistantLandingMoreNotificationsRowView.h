// The row under the landing page's notification cards that says how many more there are; a
// tap opens the notifications list. It is 40 points high.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Label;
}

namespace ferrolin {

class AssistantLandingNotificationMoreRowViewDelegate {
public:
    virtual ~AssistantLandingNotificationMoreRowViewDelegate() = default;
    virtual void moreNotificationsRowTapped() = 0;
};

class AssistantLandingMoreNotificationsRowView : public ui::View {
    Q_OBJECT
public:
    static constexpr double height = 40;

    AssistantLandingMoreNotificationsRowView();

    /// "1 more notification", "<count> more notifications", and nothing for 0 or less.
    static QString notificationsCountText(qint64 count);

    ui::Label* titleLabel() const { return titleLabel_; }
    void configure(qint64 count);
    void setDelegate(std::weak_ptr<AssistantLandingNotificationMoreRowViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void viewTapped();

private:
    ui::Label* titleLabel_;
    std::weak_ptr<AssistantLandingNotificationMoreRowViewDelegate> delegate_;
};

} // namespace ferrolin
