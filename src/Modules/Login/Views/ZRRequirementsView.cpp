/*
 * Builds a bubble from a rounded body holding two labels and a small triangle beneath it, and
 * recolours all of them on layout. The constraints form one vertical chain from the view's top
 * through both labels to the arrow and the view's bottom, so the text determines the height. The
 * theme colour is only stored when set; layoutSubviews derives the body, text and glow colours
 * from it.
 */
#include "Modules/Login/Views/ZRRequirementsView.h"

#include "Extensions/V302.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPainter>
#include <QPainterPath>

namespace ferrolin {

namespace {

constexpr double requirementsInset = 10;
constexpr ui::Color requirementsDarkGray = ui::Color::white(1.0 / 3);

/// The arrow under the body: a triangle whose apex points down.
class RequirementsArrowView : public ui::View {
public:
    // White like the body's first background, so both parts match before a theme colour is
    // applied.
    ui::Color fill = ui::Color::whiteColor();
    void draw(QPainter& painter, const QRectF& rect) override {
        (void)rect;
        const QRectF box = bounds();
        // An empty box has no triangle to fill.
        if (box.width() <= 0 || box.height() <= 0)
            return;
        // In a box of 16 by 8 the corners are (0, 0), (8, 8) and (16, 0).
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(box.width() / 2, box.height());
        path.lineTo(box.width(), 0);
        path.closeSubpath();
        painter.fillPath(path, fill.toQColor());
    }
};

} // namespace

ZRRequirementsView::ZRRequirementsView(const QRectF& frame)
    : ui::View(frame), backingView_(new ui::View()), arrowView_(new RequirementsArrowView()),
      titleLabel_(new ui::Label()), requirementsLabel_(new ui::Label()) {
    addSubview(backingView_);
    addSubview(arrowView_);
    backingView_->addSubview(titleLabel_);
    backingView_->addSubview(requirementsLabel_);
    backingView_->setBackgroundColor(ui::Color::whiteColor());
    titleLabel_->setFont(ui::Font::system(12, ui::Font::Weight::Semibold));
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setText(V302::passwordRulesHeader());
    requirementsLabel_->setFont(ui::Font::system(12));
    requirementsLabel_->setNumberOfLines(0);
    // With a title 15 high and a list 45 high, the view is 10 + 15 + 4 + 45 + 10 + 8 = 92 high.
    ui::LayoutConstraint::activate({
        backingView_->topAnchor().constraintEqualTo(topAnchor()),
        backingView_->leftAnchor().constraintEqualTo(leftAnchor()),
        backingView_->rightAnchor().constraintEqualTo(rightAnchor()),
        arrowView_->topAnchor().constraintEqualTo(backingView_->bottomAnchor()),
        arrowView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        arrowView_->leftAnchor().constraintEqualTo(leftAnchor(), 20),
        arrowView_->widthAnchor().constraintEqualToConstant(16),
        arrowView_->heightAnchor().constraintEqualToConstant(8),
        titleLabel_->topAnchor().constraintEqualTo(backingView_->topAnchor(), requirementsInset),
        titleLabel_->leftAnchor().constraintEqualTo(backingView_->leftAnchor(), requirementsInset),
        titleLabel_->rightAnchor().constraintEqualTo(backingView_->rightAnchor(),
                                                     -requirementsInset),
        requirementsLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 4),
        requirementsLabel_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        requirementsLabel_->rightAnchor().constraintEqualTo(titleLabel_->rightAnchor()),
        requirementsLabel_->bottomAnchor().constraintEqualTo(backingView_->bottomAnchor(),
                                                             -requirementsInset),
    });
}

void ZRRequirementsView::layoutSubviews() {
    ui::View::layoutSubviews();
    // Without a theme colour the colours already in place stay.
    if (themeColor_) {
        // Black text gets a white body with a grey glow; other theme colours get a grey body with
        // a white glow, so the text contrasts with the body and the glow with its surroundings.
        const bool black = *themeColor_ == ui::Color::black();
        const ui::Color body = black ? ui::Color::whiteColor() : requirementsDarkGray;
        backingView_->setBackgroundColor(body);
        // The cast relies on the constructor being the one place that sets arrowView_, and on it
        // creating this type there.
        static_cast<RequirementsArrowView*>(arrowView_)->fill = body;
        // The fill is a plain field, so changing it does not request a repaint by itself.
        arrowView_->update();
        requirementsLabel_->setTextColor(*themeColor_);
        titleLabel_->setTextColor(*themeColor_);
        ui::Shadow glow;
        glow.color = black ? requirementsDarkGray : ui::Color::whiteColor();
        glow.radius = 3;
        glow.opacity = 0.5;
        glow.offset = QPointF(0, 0);
        setShadow(glow);
    }
    backingView_->setCornerRadius(2);
}

} // namespace ferrolin
