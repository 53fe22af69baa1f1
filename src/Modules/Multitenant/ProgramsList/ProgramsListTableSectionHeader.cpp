/*
 * Stacks two wrapping labels whose constraints run unbroken from top to bottom, so the texts
 * decide the header's height: 16 + title + 4 + subtitle + 12. The layout pass then tells each
 * label the width at which to wrap.
 */
#include "Modules/Multitenant/ProgramsList/ProgramsListTableSectionHeader.h"

#include "Extensions/FontZR.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ProgramsListTableSectionHeader::ProgramsListTableSectionHeader(const QRectF& frame)
    : ui::View(frame) {
    titleLabel_ = new ui::Label();
    titleLabel_->setFont(FontZR::boldZrFont(24));
    titleLabel_->setTextColor(ui::Color::white(1));
    // Zero lines means no limit, so a long title wraps instead of being cut.
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    subtitleLabel_ = new ui::Label();
    subtitleLabel_->setFont(FontZR::zrFont(16));
    subtitleLabel_->setTextColor(ui::Color::white(1));
    subtitleLabel_->setNumberOfLines(0);
    addSubview(subtitleLabel_);
    ui::LayoutConstraint::activate({
        titleLabel_->leadingAnchor().constraintEqualTo(leadingAnchor(), 20),
        titleLabel_->trailingAnchor().constraintEqualTo(trailingAnchor(), -20),
        titleLabel_->topAnchor().constraintEqualTo(topAnchor(), 16),
        subtitleLabel_->leadingAnchor().constraintEqualTo(leadingAnchor(), 20),
        subtitleLabel_->trailingAnchor().constraintEqualTo(trailingAnchor(), -20),
        subtitleLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 4),
        subtitleLabel_->bottomAnchor().constraintEqualTo(bottomAnchor(), -12),
    });
}

// The base call comes first because the label frames are read right after it. In a header 320 wide
// each label gets 320 - 20 - 20 = 280 as its wrapping width.
void ProgramsListTableSectionHeader::layoutSubviews() {
    ui::View::layoutSubviews();
    titleLabel_->setPreferredMaxLayoutWidth(titleLabel_->frame().width());
    subtitleLabel_->setPreferredMaxLayoutWidth(subtitleLabel_->frame().width());
}

} // namespace ferrolin
