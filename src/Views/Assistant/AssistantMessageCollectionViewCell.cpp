/*
 * Draws a text bubble as two sibling views, a rounded container and a label over it, and measures
 * the same bubble without a cell. The static height and the instance's layoutSubviews both take
 * margins from messageInsets and the font from messageFont, so a change to either function reaches
 * measuring and drawing alike. Configuring sets the text and lays the cell out at once, since the
 * bubble's width follows the text.
 */
#include "Views/Assistant/AssistantMessageCollectionViewCell.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <limits>

namespace ferrolin {

namespace {

/// The room the bubble leaves around its text.
constexpr double bubblePaddingX = 12;
// Must stay below the 10-point top and bottom insets: with 6 the bubble ends 4 points inside the
// cell's edges.
constexpr double bubblePaddingY = 6;

} // namespace

AssistantMessageCollectionViewCell::AssistantMessageCollectionViewCell(Kind kind)
    : kind_(kind), containerView_(new ui::View()), messageLabel_(new ui::Label()) {
    const bool query = kind == Kind::query;
    containerView_->setCornerRadius(10);
    containerView_->setBackgroundColor(query ? ColorPalette::systemButtonBlue
                                             : ColorPalette::concreteGrayColor);
    messageLabel_->setFont(messageFont(kind));
    // No line limit, as on the measuring label in height; a limit on one alone would make them
    // disagree.
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setTextColor(query ? ui::Color::white(1) : ui::Color::fromPacked(0x333333));
    // Added before the label, so the bubble lies behind the text.
    contentView()->addSubview(containerView_);
    contentView()->addSubview(messageLabel_);
}

QString AssistantMessageCollectionViewCell::reuseIdentifier(Kind kind) {
    switch (kind) {
    case Kind::message:
        break;
    case Kind::query:
        return u"AssistantQueryCollectionViewCell"_qs;
    case Kind::loading:
        return u"AssistantLoadingCollectionViewCell"_qs;
    case Kind::singleItemMessage:
        return u"AssistantSingleItemMessageCollectionViewCell"_qs;
    }
    return u"AssistantMessageCollectionViewCell"_qs;
}

ui::EdgeInsets AssistantMessageCollectionViewCell::messageInsets(Kind kind) {
    // The member's query sits on the right; the assistant's bubbles leave room for its avatar.
    return kind == Kind::query ? ui::EdgeInsets{10, 88, 10, 32} : ui::EdgeInsets{10, 88, 10, 88};
}

ui::Font AssistantMessageCollectionViewCell::messageFont(Kind kind) {
    return ui::Font::system(kind == Kind::loading ? 22 : 13);
}

// At width 375 a message has 375 - 88 - 88 = 199 points for its text and a query 375 - 88 - 32 =
// 255. A text 15.5 high gives 10 + 15.5 + 10 = 35.5, rounded up to 36. A cell narrower than its
// insets is measured at text width 0.
double AssistantMessageCollectionViewCell::height(Kind kind, const std::optional<QString>& message,
                                                  double width) {
    const ui::EdgeInsets insets = messageInsets(kind);
    ui::Label measure;
    measure.setFont(messageFont(kind));
    measure.setNumberOfLines(0);
    measure.setText(message.value_or(QString()));
    const double textWidth = std::max(0.0, width - insets.left - insets.right);
    double textHeight = measure.textHeightForWidth(textWidth);
    // Falls back to the label's own fitting size when the first measurement yields no height.
    if (textHeight <= 0)
        textHeight = measure.sizeThatFits(QSizeF(textWidth, 1e6)).height();
    return std::ceil(insets.top + textHeight + insets.bottom);
}

void AssistantMessageCollectionViewCell::configure(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    // A missing view model or message clears the label, so a reused cell doesn't keep its previous
    // text.
    messageLabel_->setText(viewModel && viewModel->message ? *viewModel->message : QString());
    setNeedsLayout();
    layoutIfNeeded();
}

void AssistantMessageCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    const ui::EdgeInsets insets = messageInsets(kind_);
    const double available = std::max(0.0, bounds.width() - insets.left - insets.right);
    const QSizeF fitting =
        messageLabel_->sizeThatFits(QSizeF(available, std::numeric_limits<double>::max() / 4));
    // Rounded up so that a fractional width is not cut short, which could wrap the last word, but
    // held to the available width.
    const double textWidth = std::min(available, std::ceil(fitting.width()));
    const double textHeight = std::max(0.0, bounds.height() - insets.top - insets.bottom);
    // The member's query hugs the right margin, the assistant's bubbles the left one.
    const double x = kind_ == Kind::query ? bounds.width() - insets.right - textWidth : insets.left;
    // In a cell 375 wide, a query text of 100 starts at 375 - 32 - 100 = 243 and its bubble spans
    // 231 to 355; a message of the same width starts at 88 with its bubble from 76 to 200.
    messageLabel_->setFrame(QRectF(x, insets.top, textWidth, textHeight));
    containerView_->setFrame(messageLabel_->frame().adjusted(-bubblePaddingX, -bubblePaddingY,
                                                             bubblePaddingX, bubblePaddingY));
}

} // namespace ferrolin
