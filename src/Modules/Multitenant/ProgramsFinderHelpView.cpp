/*
 * Builds a panel of a title, a subtitle and three hint rows, each an icon beside two texts.
 * loadNib is the way to a complete panel: buildLayout creates the labels and images, then
 * awakeFromNib fills in texts, title colours and rounded corners. That order matters, since the
 * setup methods use the label pointers without checking them. The views belong to the view tree,
 * while the members only point at them.
 */
#include "Modules/Multitenant/ProgramsFinderHelpView.h"

#include "Extensions/FontZR.h"
#include "Extensions/V330.h"
#include "Extensions/V340.h"
#include "Lib/ZRCustomProperties.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"

#include <QPainter>

namespace ferrolin {

namespace {

/// A head and shoulders, for the coworker hint.
ui::Image helpPersonImage() {
    // The head is a circle spanning y = 4 to 12. Qt counts arc angles in sixteenths of a degree,
    // so 180 * 16 is a half turn, drawn from three o'clock over the top. The arc's rectangle
    // reaches down to y = 28, but its upper half ends at y = 21, inside the 24-point picture.
    return ui::Image::drawn(QSizeF(24, 24), [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 98, 120), 1.6));
        painter.drawEllipse(QPointF(12, 8), 4, 4);
        painter.drawArc(QRectF(4, 14, 16, 14), 0, 180 * 16);
    });
}

} // namespace

// Leaves the label and image pointers null, so setupTexts and setupColors must not be called on a
// panel made this way.
ProgramsFinderHelpView::ProgramsFinderHelpView(const QRectF& frame) : ui::View(frame) {}

ProgramsFinderHelpView* ProgramsFinderHelpView::loadNib() {
    auto* panel = new ProgramsFinderHelpView();
    panel->buildLayout();
    panel->awakeFromNib();
    return panel;
}

void ProgramsFinderHelpView::buildLayout() {
    setBackgroundColor(ui::Color::white(1).withAlpha(0.92));
    const auto makeLabel = [](double size, bool bold) {
        auto* label = new ui::Label();
        label->setFont(bold ? FontZR::semiBoldZrFont(size) : FontZR::zrFont(size));
        // Zero lines means no limit: long translations wrap, and the panel grows with them.
        label->setNumberOfLines(0);
        label->setTextColor(ui::Color::rgb255(90, 98, 120));
        return label;
    };
    titleLabel_ = makeLabel(16, true);
    subtitleLabel_ = makeLabel(14, false);
    // The order of this list is the order on screen; makeHint appends each hint's row to it.
    std::vector<ui::View*> rows{titleLabel_, subtitleLabel_};
    // Takes the members by reference and fills them, so that one routine builds all three hints
    // and setupTexts can reach their labels later.
    const auto makeHint = [&](QPointer<ui::Label>& title, QPointer<ui::Label>& subtitle,
                              QPointer<ui::ImageView>& image, const ui::Image& picture) {
        title = makeLabel(14, true);
        subtitle = makeLabel(13, false);
        image = new ui::ImageView(picture);
        image->setContentMode(ui::ContentMode::ScaleAspectFit);
        auto* texts = new ui::StackView({title, subtitle});
        texts->setAxis(ui::LayoutAxis::Vertical);
        texts->setSpacing(2);
        auto* row = new ui::View();
        row->addSubview(image);
        row->addSubview(texts);
        // The texts begin 24 + 12 = 36 from the row's leading edge. They alone are tied to both
        // its top and bottom, so the row's height follows them and not the icon.
        ui::LayoutConstraint::activate({
            image->leadingAnchor().constraintEqualTo(row->leadingAnchor()),
            image->topAnchor().constraintEqualTo(row->topAnchor()),
            image->widthAnchor().constraintEqualToConstant(24),
            image->heightAnchor().constraintEqualToConstant(24),
            texts->leadingAnchor().constraintEqualTo(image->trailingAnchor(), 12),
            texts->trailingAnchor().constraintEqualTo(row->trailingAnchor()),
            texts->topAnchor().constraintEqualTo(row->topAnchor()),
            texts->bottomAnchor().constraintEqualTo(row->bottomAnchor()),
        });
        rows.push_back(row);
    };
    makeHint(emailTitleLabel_, emailSubtitleLabel_, emailImageView_,
             ui::Image::named(u"email-input-icon"_qs));
    makeHint(coworkerTitleLabel_, coworkerSubtitleLabel_, coworkerImageView_, helpPersonImage());
    makeHint(bulletinBoardTitleLabel_, bulletinBoardSubtitleLabel_, bulletinBoardImageView_,
             ui::Image::named(u"org-input-icon"_qs));
    auto* stack = new ui::StackView(rows);
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setSpacing(12);
    addSubview(stack);
    // Pinning the stack on four sides lets the height of its rows decide the height of the panel.
    ui::LayoutConstraint::activate({
        stack->leadingAnchor().constraintEqualTo(leadingAnchor(), 16),
        stack->trailingAnchor().constraintEqualTo(trailingAnchor(), -16),
        stack->topAnchor().constraintEqualTo(topAnchor(), 16),
        stack->bottomAnchor().constraintEqualTo(bottomAnchor(), -16),
    });
}

void ProgramsFinderHelpView::awakeFromNib() {
    setupTexts();
    setupColors();
    setCornerRadius(2.0);
}

void ProgramsFinderHelpView::setupTexts() {
    titleLabel_->setText(V340::programsFinderHelpTitle());
    subtitleLabel_->setText(V340::programsFinderHelpSubtitle());
    emailTitleLabel_->setText(V330::profileEditEmail());
    emailSubtitleLabel_->setText(V340::programsFinderHelpEmailSubtitle());
    coworkerTitleLabel_->setText(V340::programsFinderHelpCoworkerTitle());
    coworkerSubtitleLabel_->setText(V340::programsFinderHelpCoworkerSubtitle());
    bulletinBoardTitleLabel_->setText(V340::programsFinderHelpBulletinboardTitle());
    bulletinBoardSubtitleLabel_->setText(V340::programsFinderHelpBulletinboardSubtitle());
}

// Replaces the grey that buildLayout gave the four titles; the subtitles keep it.
void ProgramsFinderHelpView::setupColors() {
    const ui::Color color = ZRCustomProperties::shared().color(ZRCustomColorKey::attribution_tag);
    for (ui::Label* label : {titleLabel_.data(), emailTitleLabel_.data(),
                             coworkerTitleLabel_.data(), bulletinBoardTitleLabel_.data()})
        label->setTextColor(color);
}

} // namespace ferrolin
