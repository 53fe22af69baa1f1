/*
 * Draws one tab and reports taps on it. The owner hands in a title, a badge, options and the
 * current flag; the cell keeps each of them and passes it on to its labels and bar. The options
 * have to come before the current flag, because setOption stores the title's colours and font size
 * but leaves it to setCurrent and the two look methods to apply them. The width reported for
 * layout comes from the title or from the fixed tab width.
 */
#include "Controllers/Home/TabCollectionCell.h"

namespace ferrolin {

TabCollectionCell::TabCollectionCell(const QRectF& frame)
    : ui::CollectionViewCell(frame), itemLabel_(new ui::Label()), badgeLabel_(new ui::Label()),
      currentBarView_(new ui::View()), tabControl_(new ui::Control()) {
    ui::View* content = contentView();
    itemLabel_->setTextAlignment(ui::TextAlignment::Center);
    badgeLabel_->setTextAlignment(ui::TextAlignment::Center);
    badgeLabel_->setFont(ui::Font::system(10, ui::Font::Weight::Semibold));
    badgeLabel_->setTextColor(ui::Color::whiteColor());
    badgeLabel_->setCornerRadius(2);
    badgeLabel_->setClipsToBounds(true);
    badgeLabel_->setHidden(true);
    currentBarView_->setHidden(true);
    // The control goes in last so that it lies above the labels and the bar and takes the touches
    // for the whole cell.
    for (ui::View* view : {static_cast<ui::View*>(itemLabel_), static_cast<ui::View*>(badgeLabel_),
                           currentBarView_, static_cast<ui::View*>(tabControl_)})
        content->addSubview(view);
    // Kept in a member so that setOption can change the bar's height without building the
    // constraints again.
    currentBarViewHeightConstraint_ =
        currentBarView_->heightAnchor().constraintEqualToConstant(option_.currentBarHeight);
    ui::LayoutConstraint::activate({
        itemLabel_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        itemLabel_->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
        badgeLabel_->leadingAnchor().constraintEqualTo(itemLabel_->trailingAnchor(), 2),
        badgeLabel_->bottomAnchor().constraintEqualTo(itemLabel_->centerYAnchor()),
        badgeLabel_->heightAnchor().constraintEqualToConstant(14),
        badgeLabel_->widthAnchor().constraintGreaterThanOrEqualToConstant(14),
        currentBarView_->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        currentBarView_->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
        currentBarView_->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        currentBarViewHeightConstraint_,
        tabControl_->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        tabControl_->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
        tabControl_->topAnchor().constraintEqualTo(content->topAnchor()),
        tabControl_->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
    });
    tabControl_->addAction(ui::ControlEvent::TouchUpInside, [this] { tabItemTouchUpInside(); });
    applyDefaultLook();
}

void TabCollectionCell::setOption(const TabPageOption& option) {
    option_ = option;
    currentBarViewHeightConstraint_->setConstant(option_.currentBarHeight);
    badgeLabel_->setBackgroundColor(option_.currentColor);
}

void TabCollectionCell::setItem(const QString& item) {
    item_ = item;
    itemLabel_->setText(item_);
    itemLabel_->invalidateIntrinsicContentSize();
    invalidateIntrinsicContentSize();
}

void TabCollectionCell::setCurrent(bool current) {
    isCurrent_ = current;
    currentBarView_->setHidden(!isCurrent_);
    if (isCurrent_)
        applyCurrentLook();
    else
        applyDefaultLook();
    currentBarView_->setBackgroundColor(option_.currentColor);
    layoutIfNeeded();
}

void TabCollectionCell::setBadge(const std::optional<QString>& badge) {
    badge_ = badge;
    badgeLabel_->setText(badge_.value_or(QString()));
    // Presence decides, not content: an empty string is still a badge and shows as a box at least
    // 14 wide.
    badgeLabel_->setHidden(!badge_);
}

// Changes the title's look and leaves isCurrent_ and the bar alone, so that a swipe in TabView can
// preview a tab without selecting it.
void TabCollectionCell::applyCurrentLook() {
    itemLabel_->setTextColor(option_.currentColor);
    itemLabel_->setFont(ui::Font::boldSystem(option_.fontSize));
}

void TabCollectionCell::applyDefaultLook() {
    itemLabel_->setTextColor(option_.defaultColor);
    itemLabel_->setFont(ui::Font::system(option_.fontSize));
}

void TabCollectionCell::tabItemTouchUpInside() {
    if (tabItemButtonPressedBlock_)
        tabItemButtonPressedBlock_();
}

QSizeF TabCollectionCell::intrinsicContentSize() const {
    // With a margin of 20, a title 60 wide gives 60 + 2 * 20 = 100; a tab width of 130 gives 130
    // whatever the title. The badge is not counted.
    const double width = option_.tabWidth && *option_.tabWidth > 0
                             ? *option_.tabWidth
                             : itemLabel_->intrinsicContentSize().width() + option_.tabMargin * 2;
    return QSizeF(width, option_.tabHeight);
}

QSizeF TabCollectionCell::sizeThatFits(const QSizeF&) const {
    return item_.isEmpty() ? QSizeF() : intrinsicContentSize();
}

} // namespace ferrolin
