/*
 * Builds a faded lock above a centred, wrapping text in code, then has awakeFromNib() set the
 * text's font and wording.
 */
#include "Views/Profile/PrivateProfileView.h"

#include "Extensions/V360.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

PrivateProfileView::PrivateProfileView() {
    setBackgroundColor(ui::Color::whiteColor());
    auto* lock = new ui::ImageView();
    lock->setImage(ui::Image::named(u"big_lock"_qs));
    lock->setAlpha(0.4);
    auto* text = new ui::Label();
    text->setTextAlignment(ui::TextAlignment::Center);
    text->setTextColor(ui::Color::black().withAlpha(0.6));
    text->setNumberOfLines(0);
    addSubview(lock);
    addSubview(text);
    // The vertical chain gives the view its height: 40 points, the lock, 12 points, the text, 40
    // points. A longer text therefore makes the view taller.
    ui::LayoutConstraint::activate({
        lock->centerXAnchor().constraintEqualTo(centerXAnchor()),
        lock->topAnchor().constraintEqualTo(topAnchor(), 40),
        text->topAnchor().constraintEqualTo(lock->bottomAnchor(), 12),
        text->leftAnchor().constraintEqualTo(leftAnchor(), 20),
        text->rightAnchor().constraintEqualTo(rightAnchor(), -20),
        text->bottomAnchor().constraintEqualTo(bottomAnchor(), -40),
    });
    // Must be stored before awakeFromNib(), which does nothing without a label.
    label_ = text;
    awakeFromNib();
}

void PrivateProfileView::awakeFromNib() {
    // The QPointer is also null once the label has been deleted.
    if (!label_)
        return;
    label_->setFont(ui::Font::boldSystem(16));
    label_->setText(V360::profilePrivateTitle());
}

} // namespace ferrolin
