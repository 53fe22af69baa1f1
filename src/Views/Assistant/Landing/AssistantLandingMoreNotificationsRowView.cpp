/*
 * Shows a white card with one centred line of text that configure derives from a count, and passes
 * a tap on it to a weakly held delegate. The count is not kept: it goes straight through
 * notificationsCountText into the label.
 */
#include "Views/Assistant/Landing/AssistantLandingMoreNotificationsRowView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/V363.h"
#include "Views/Assistant/Landing/AssistantLandingNotificationRowView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

AssistantLandingMoreNotificationsRowView::AssistantLandingMoreNotificationsRowView()
    : titleLabel_(new ui::Label()) {
    setBackgroundColor(ui::Color::white(1));
    setCornerRadius(4);
    setShadow(AssistantLandingNotificationRowView::cardShadow());
    titleLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
    titleLabel_->setTextColor(ColorPalette::systemButtonBlue);
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(titleLabel_);
    // The row fixes its own height here, so this constraint asks for 40 points even when the text
    // is empty.
    ui::LayoutConstraint::activate({
        heightAnchor().constraintEqualToConstant(height),
        titleLabel_->leadingAnchor().constraintEqualTo(leadingAnchor(), 10),
        titleLabel_->trailingAnchor().constraintEqualTo(trailingAnchor(), -10),
        titleLabel_->centerYAnchor().constraintEqualTo(centerYAnchor()),
    });
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { viewTapped(); })));
}

QString AssistantLandingMoreNotificationsRowView::notificationsCountText(qint64 count) {
    // A null string leaves the label blank; the row itself is not hidden, which is left to the
    // caller.
    if (count <= 0)
        return QString();
    if (count == 1)
        return V363::mentionNotificationOneMore();
    // QString::number writes plain digits without group separators, so 1234 stays "1234".
    return V363::mentionNotificationMore(QString::number(count));
}

void AssistantLandingMoreNotificationsRowView::configure(qint64 count) {
    titleLabel_->setText(notificationsCountText(count));
}

void AssistantLandingMoreNotificationsRowView::viewTapped() {
    if (const auto delegate = delegate_.lock())
        delegate->moreNotificationsRowTapped();
}

} // namespace ferrolin
