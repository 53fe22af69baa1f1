/*
 * Lays out the label shared by the settings rows and gives subclasses one way to pin their own
 * control opposite it, with the same margin.
 */
#include "Application/Settings/SettingsCell.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// The view joins the content before its constraints are activated, since both sides need a common
// ancestor. The negative constant moves the edge inwards: in content 320 wide, the right edge
// lands at 304.
void SettingsCell::placeTrailing(ui::View* view) {
    ui::View* content = contentView();
    content->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        view->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
        view->rightAnchor().constraintEqualTo(content->rightAnchor(), -Constants::margin),
    });
}

SettingsCell::SettingsCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier), settingsLabel_(new ui::Label()) {
    ui::View* content = contentView();
    content->addSubview(settingsLabel_);
    settingsLabel_->setFont(ui::Font::system(16));
    settingsLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        settingsLabel_->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
        settingsLabel_->leftAnchor().constraintEqualTo(content->leftAnchor(), Constants::margin),
    });
}

} // namespace ferrolin
