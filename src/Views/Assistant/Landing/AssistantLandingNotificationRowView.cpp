/*
 * Draws a notification card and tells a delegate when it is tapped or flung off to the left.
 * height() works from the model alone and layoutSubviews places the parts with matching constants,
 * so the two must change together. During a drag, draggedView moves the card and records its last
 * step; at the release dragEnd turns that step into a decision, carried out by bounceBack or
 * dismiss. Both switch interaction off until their animation ends. startingCenter_, set when a
 * drag begins, is the right-hand limit and the place to spring back to.
 */
#include "Views/Assistant/Landing/AssistantLandingNotificationRowView.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FrameClock.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace ferrolin {

namespace {

// Shared by the card's label and the one height() measures with; if the two differed, the text
// might not fit the height worked out for it.
ui::Font notificationBodyFont() {
    return ui::Font::system(14);
}

double nowSeconds() {
    return double(ui::FrameClock::nowMs()) / 1000.0;
}

} // namespace

AssistantLandingNotificationRowView::AssistantLandingNotificationRowView()
    : bodyLabel_(new ui::Label()), sourceLabel_(new ui::Label()), imageView_(new ui::ImageView()),
      imageActivityIndicatorView_(
          new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      load_(imageView_) {
    setBackgroundColor(ui::Color::white(1));
    setCornerRadius(4);
    setShadow(AssistantLandingNotificationRowView::cardShadow());
    bodyLabel_->setFont(notificationBodyFont());
    bodyLabel_->setNumberOfLines(Constants::bodyNumberOfLines);
    bodyLabel_->setTextColor(ui::Color::fromPacked(0x333333));
    sourceLabel_->setFont(ui::Font::system(11));
    sourceLabel_->setTextColor(ui::Color::fromPacked(0x8E8E93));
    imageView_->setCornerRadius(4);
    imageView_->setClipsToBounds(true);
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    for (ui::View* view :
         {static_cast<ui::View*>(sourceLabel_), static_cast<ui::View*>(bodyLabel_),
          static_cast<ui::View*>(imageView_), static_cast<ui::View*>(imageActivityIndicatorView_)})
        addSubview(view);
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { viewTapped(); })));
    addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer& pan) {
            draggedView(static_cast<ui::PanGestureRecognizer&>(pan));
        })));
}

ui::Shadow AssistantLandingNotificationRowView::cardShadow() {
    return ui::Shadow{ui::Color::black(), 0.5, QPointF(0, 1), 1.5, std::nullopt};
}

double AssistantLandingNotificationRowView::height(const AssistantLandingRowViewModel& row,
                                                   double width) {
    // At a width of 320 the text gets 295 points, or 245 beside a picture. layoutSubviews arrives
    // at the same numbers through labelImageSpacing, so that and textImageSpacing must stay equal.
    double textWidth = width - Constants::leadingMargin - Constants::trailingMargin;
    if (showsImage(row))
        textWidth -= Constants::textImageSpacing + Constants::imageWidth;
    // Measured as the card shows it, cut to its lines: a notification's text comes from the
    // service, and laying all of a long one out only to keep three lines held the landing for
    // seconds.
    ui::Label measure;
    measure.setFont(notificationBodyFont());
    measure.setNumberOfLines(Constants::bodyNumberOfLines);
    measure.setText(row.body);
    const double box = double(Constants::bodyLineHeight * Constants::bodyNumberOfLines);
    const double body =
        std::min(box, measure.sizeThatFits(QSizeF(std::max(1.0, textWidth), 0)).height());
    const double fixed = Constants::topMargin + Constants::sourceBodySpacing +
                         Constants::bottomMargin + Constants::sourceLabelHeight;
    // The fixed part is 12 + 7 + 12 + 14 = 45. A body of 51 gives 96; one of 17 gives 62, which is
    // raised to 64, the picture's 40 with 12 above and below.
    return std::max(Constants::imageWidth + 2 * Constants::imageVerticalMargin,
                    std::ceil(fixed + body));
}

bool AssistantLandingNotificationRowView::showsImage(const AssistantLandingRowViewModel& row) {
    return row.imageUrl || row.imageBackgroundColor;
}

AssistantLandingNotificationRowView::DragEnd
AssistantLandingNotificationRowView::dragEnd(double step, double elapsed, double centerX,
                                             double width) {
    // A step to the left counts as positive here, so a still or rightward release springs back.
    // Past this check the divisor below is at least 20.
    if (step < Constants::dismissSwipeThreshold)
        return {};
    // How far the card must go for its right edge to reach x = 0. With the centre at 180, a width
    // of 360, a step of 20 and 0.05 seconds, the flight takes 360 * 0.05 / 30 = 0.6 seconds.
    const double distance = centerX + width / 2;
    return {true, distance * elapsed / (step + Constants::dismissSwipeOffset)};
}

void AssistantLandingNotificationRowView::configure(const AssistantLandingRowViewModel& row) {
    viewModel_ = row;
    sourceLabel_->setText(row.source);
    bodyLabel_->setText(row.body);
    imageView_->setBackgroundColor(row.imageBackgroundColor.value_or(ui::Color::clear()));
    const bool image = showsImage(row);
    // Without a picture both go to 0, and layoutSubviews gives their room to the text.
    imageWidth_ = image ? Constants::imageWidth : 0;
    labelImageSpacing_ = image ? Constants::labelImageSpacing : 0;
    if (row.imageUrl) {
        imageActivityIndicatorView_->startAnimating();
        // Null by the time the load ends if the spinner has been deleted. The callback ignores the
        // result, so a failed load that reports back stops the spinner too.
        QPointer<ui::ActivityIndicatorView> spinner = imageActivityIndicatorView_;
        load_.load(row.imageUrl, [spinner](const std::optional<ui::Image>&, const QByteArray&) {
            if (spinner)
                spinner->stopAnimating();
        });
    }
    setNeedsLayout();
}

void AssistantLandingNotificationRowView::layoutSubviews() {
    ui::View::layoutSubviews();
    const QRectF bounds = this->bounds();
    const double imageX = bounds.width() - Constants::trailingMargin - imageWidth_;
    imageView_->setFrame(QRectF(imageX, Constants::imageVerticalMargin, imageWidth_,
                                imageWidth_ > 0 ? Constants::imageWidth : 0));
    imageActivityIndicatorView_->setCenter(imageView_->frame().center());
    const double textWidth = std::max(0.0, imageX - labelImageSpacing_ - Constants::leadingMargin);
    sourceLabel_->setFrame(QRectF(Constants::leadingMargin, Constants::topMargin, textWidth,
                                  Constants::sourceLabelHeight));
    const double bodyTop =
        Constants::topMargin + Constants::sourceLabelHeight + Constants::sourceBodySpacing;
    // In a card 96 high the body starts at 33 and gets 96 - 33 - 12 = 51 points, as much as
    // height() allows it.
    bodyLabel_->setFrame(
        QRectF(Constants::leadingMargin, bodyTop, textWidth,
               std::max(0.0, bounds.height() - bodyTop - Constants::bottomMargin)));
}

void AssistantLandingNotificationRowView::viewTapped() {
    if (!viewModel_)
        return;
    if (const auto delegate = delegate_.lock())
        delegate->notificationRowTapped(*viewModel_);
}

void AssistantLandingNotificationRowView::draggedView(ui::PanGestureRecognizer& pan) {
    const QPointF translation = pan.translation(this);
    switch (pan.state()) {
    case ui::GestureRecognizer::State::Began:
        startingCenter_ = center();
        prevTime_ = nowSeconds();
        prevTranslate_ = translation;
        return;
    case ui::GestureRecognizer::State::Changed:
        // Recorded before the translation is set back to zero below, so prevTranslate_ is the last
        // step alone. After a step of 15 to the left, a release without further movement reads 0 -
        // (-15) = 15.
        prevTime_ = nowSeconds();
        prevTranslate_ = translation;
        // With a start at 180 and the card at 170, a step of 15 to the right would give 185, so
        // the card stops at 180.
        if (center().x() + translation.x() >= startingCenter_.x())
            setCenter(startingCenter_);
        else
            setCenter(QPointF(center().x() + translation.x(), center().y()));
        // Steps are added to the card's current centre; without this reset, earlier movement would
        // be added again.
        pan.setTranslation(QPointF(), this);
        return;
    case ui::GestureRecognizer::State::Ended: {
        const DragEnd end = dragEnd(translation.x() - prevTranslate_.x(), nowSeconds() - prevTime_,
                                    center().x(), frame().width());
        if (end.dismiss)
            dismiss(end.duration);
        else
            bounceBack();
        return;
    }
    default:
        bounceBack();
        return;
    }
}

void AssistantLandingNotificationRowView::bounceBack() {
    // A drag begun on the way back would store a halfway point as startingCenter_, and the card
    // would settle there.
    setUserInteractionEnabled(false);
    ui::animate(0.5, boundTo(this, [this] { setCenter(startingCenter_); }),
                boundTo(this, [this](bool) { setUserInteractionEnabled(true); }));
}

void AssistantLandingNotificationRowView::dismiss(double duration) {
    setUserInteractionEnabled(false);
    // From a centre of 150 and a width of 300 the distance is 300, and the further 20 below takes
    // the centre to -170, with the right edge at -20.
    const double distance = center().x() + frame().width() / 2;
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    QPointer<AssistantLandingNotificationRowView> self = this;
    ui::animate(
        duration, 0, options,
        [self, distance] {
            if (self)
                self->setCenter(QPointF(self->center().x() - distance - 20, self->center().y()));
        },
        [self](bool finished) {
            if (!self)
                return;
            // Comes before the check of finished, so a fling that was cut short leaves a card that
            // responds again.
            self->setUserInteractionEnabled(true);
            if (!finished)
                return;
            // Reported last: nothing in this callback uses the card afterwards.
            if (const auto delegate = self->delegate_.lock())
                delegate->notificationRowSwipedAway(self->viewModel_);
        });
}

} // namespace ferrolin
