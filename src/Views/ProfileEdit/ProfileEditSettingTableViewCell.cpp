/*
 * Lays out what the form rows share: a title of fixed width, set in from the left of the content
 * view. Subclasses add their control to that same content view and may start it at the title's
 * right edge.
 */
#include "Views/ProfileEdit/ProfileEditSettingTableViewCell.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ProfileEditSettingTableViewCell::ProfileEditSettingTableViewCell(ProfileField id,
                                                                 const QString& title)
    : ui::TableViewCell(Style::Default, QString::fromLatin1(Constants::keptRowIdentifier)), id_(id),
      titleLabel_(new ui::Label()) {
    setSelectionStyle(SelectionStyle::None);
    ui::View* content = contentView();
    content->addSubview(titleLabel_);
    titleLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The label is pinned to the top and bottom of the content, so its own height of 43.5 stays
    // just below required: if the table gives the content 44, this one yields instead of
    // conflicting.
    ui::LayoutConstraint::activate({
        titleLabel_->topAnchor().constraintEqualTo(content->topAnchor()),
        titleLabel_->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        titleLabel_->heightAnchor()
            .constraintEqualToConstant(Constants::titleHeight)
            ->withPriority(999),
        titleLabel_->leftAnchor().constraintEqualTo(content->leftAnchor(), separatorInset().left),
        titleLabel_->widthAnchor().constraintEqualToConstant(Constants::titleWidth),
    });
    titleLabel_->setText(title);
}

void ProfileEditSettingTableViewCell::setIndexPath(const std::optional<ui::IndexPath>& indexPath) {
    indexPath_ = indexPath;
}

} // namespace ferrolin
