/*
 * Stacks a text with a line limit above a row that holds a toggle button. Setters that can change
 * the text's size ask for a new layout, and layoutSubviews then measures the label and decides
 * whether the row shows. A toggle runs from moreButtonTapped through setExpanded to
 * updateExpansion, which lays out at once; the delegate is called last, so it meets the new state.
 */
#include "Views/ContentCardDescriptionView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/LabelZR.h"
#include "Extensions/V330.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

constexpr double textSize = 14;

} // namespace

// The delegate is kept as a plain pointer and not owned, so it must outlive this view or be
// replaced through setDelegate first.
ContentCardDescriptionView::ContentCardDescriptionView(int numberOfLines,
                                                       ContentCardDescriptionViewDelegate* delegate)
    : delegate_(delegate), numberOfLines_(numberOfLines), labelContainer_(new ui::View()),
      label_(new ui::Label()), moreButtonContainer_(new ui::View()), moreButton_(new ui::Button()) {
    label_->setTextAlignment(ui::TextAlignment::Left);
    label_->setFont(ui::Font::system(textSize));
    moreButton_->setTitleColor(ColorPalette::systemButtonBlue);
    moreButton_->setTitleColor(ColorPalette::systemButtonBlue.withAlpha(0.4),
                               ui::ControlState::Highlighted);
    moreButton_->titleLabel()->setFont(ui::Font::system(textSize));
    moreButton_->setTitle(V330::feedContentCardReadMoreTitle());

    setAxis(ui::LayoutAxis::Vertical);
    setDistribution(Distribution::Fill);
    setAlignment(Alignment::Fill);
    label_->setNumberOfLines(numberOfLines_);

    labelContainer_->setClipsToBounds(true);
    labelContainer_->addSubview(label_);
    auto labelBottom = label_->bottomAnchor().constraintEqualTo(labelContainer_->bottomAnchor());
    // Below the required priority, so this edge gives way when the container is shorter than the
    // label; the container then clips the text instead of squeezing it.
    labelBottom->setPriority(500);
    ui::LayoutConstraint::activate({
        label_->leftAnchor().constraintEqualTo(labelContainer_->leftAnchor()),
        label_->topAnchor().constraintEqualTo(labelContainer_->topAnchor()),
        label_->rightAnchor().constraintEqualTo(labelContainer_->rightAnchor()),
        labelBottom,
    });
    addArrangedSubview(labelContainer_);

    moreButtonContainer_->addSubview(moreButton_);
    auto buttonHeight = moreButton_->heightAnchor().constraintEqualToConstant(44);
    // The offsets below make the row 44 - 12 - 10 = 22 points high. At 999 the height can still
    // yield when the stack collapses the hidden row, where a required height would conflict.
    buttonHeight->setPriority(999);
    // The button reaches past its container above and below, so that its whole height takes
    // taps (see hitTest) while the row stays short.
    ui::LayoutConstraint::activate({
        buttonHeight,
        moreButton_->topAnchor().constraintEqualTo(moreButtonContainer_->topAnchor(), -12),
        moreButton_->bottomAnchor().constraintEqualTo(moreButtonContainer_->bottomAnchor(), 10),
        moreButton_->rightAnchor().constraintEqualTo(moreButtonContainer_->rightAnchor()),
    });
    addArrangedSubview(moreButtonContainer_);
    // Stays hidden until a layout pass finds the text cut or a toggle has set isExpanded_.
    moreButtonContainer_->setHidden(true);

    moreButton_->addAction(ui::ControlEvent::TouchUpInside,
                           [this] { moreButtonTapped(moreButton_); });
}

void ContentCardDescriptionView::setNumberOfLines(int lines) {
    numberOfLines_ = lines;
    label_->setNumberOfLines(lines);
    setNeedsLayout();
}

bool ContentCardDescriptionView::isMoreButtonHidden() const {
    return moreButtonContainer_->isHidden();
}

ui::Font ContentCardDescriptionView::font() const {
    return label_->font();
}

void ContentCardDescriptionView::setFont(const ui::Font& font) {
    label_->setFont(font);
    moreButton_->titleLabel()->setFont(font);
    setNeedsLayout();
}

const ui::AttributedString& ContentCardDescriptionView::attributedText() const {
    return label_->attributedText();
}

void ContentCardDescriptionView::setAttributedText(const ui::AttributedString& text) {
    label_->setAttributedText(text);
    setNeedsLayout();
}

void ContentCardDescriptionView::setTextAlignment(ui::TextAlignment alignment) {
    label_->setTextAlignment(alignment);
    setNeedsLayout();
}

ui::Color ContentCardDescriptionView::textColor() const {
    return label_->textColor();
}

void ContentCardDescriptionView::setTextColor(const ui::Color& color) {
    label_->setTextColor(color);
}

// Passing std::nullopt returns to the untouched state: collapsed, with the button shown only if
// the text is cut.
void ContentCardDescriptionView::setExpanded(std::optional<bool> expanded) {
    isExpanded_ = expanded;
    updateExpansion();
}

void ContentCardDescriptionView::updateExpansion() {
    const bool open = isExpanded_.value_or(false);
    // Zero lifts the line limit; closing goes back to the stored one.
    label_->setNumberOfLines(open ? 0 : numberOfLines());
    moreButton_->setTitle(open ? V330::feedContentCardShowLessTitle()
                               : V330::feedContentCardReadMoreTitle());
    setNeedsLayout();
    layoutIfNeeded();
}

// An unset state counts as closed, so the first call opens the text; later calls alternate between
// false and true and never return to unset.
void ContentCardDescriptionView::moreButtonTapped(ui::Button* sender) {
    setExpanded(!isExpanded_.value_or(false));
    if (delegate_)
        delegate_->descriptionMoreTapped(sender, *this);
}

ui::View* ContentCardDescriptionView::hitTest(const QPointF& point) {
    if (!moreButtonContainer_->isHidden()) {
        // The test uses the button's own bounds, because the usual search would skip a button
        // whose touched part lies outside its container, such as the 12 points above the row.
        const QPointF inButton = convertTo(point, moreButton_);
        if (moreButton_->bounds().contains(inButton))
            return moreButton_;
    }
    return ui::StackView::hitTest(point);
}

void ContentCardDescriptionView::layoutSubviews() {
    // The base class goes first, so that the label has its current size when truncation is
    // measured.
    ui::StackView::layoutSubviews();
    // Once toggled, the button stays; before that it shows only for a text that is cut.
    const bool hidden = isExpanded_ ? false : !LabelZR::isTruncated(*label_);
    // Another pass is requested only on a real change; asking every time would keep layout running
    // without end.
    if (moreButtonContainer_->isHidden() != hidden) {
        moreButtonContainer_->setHidden(hidden);
        setNeedsLayout();
    }
}

} // namespace ferrolin
