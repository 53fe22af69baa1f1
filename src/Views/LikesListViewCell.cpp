/*
 * Shows one person in a table row: the avatar on the left, the name above the job title beside it.
 * `configure` fills the row and starts the avatar's load, whose operation is kept in
 * `avatarLoad_`. Rows are reused, so both `configure` and `prepareForReuse` cancel that operation
 * and clear the picture. The avatar's background colour stands in until a picture arrives, and the
 * selection and highlight overrides preserve it.
 */
#include "Views/LikesListViewCell.h"

#include "Extensions/BoundToContext.h"
#include "Views/LikesListItemViewModel.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/webimage/ImageManager.h"
#include "platform/webimage/ImageOperation.h"

#include <QPointer>

namespace ferrolin {

LikesListViewCell::LikesListViewCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier), avatarImageView_(new ui::ImageView),
      nameLabel_(new ui::Label), titleLabel_(new ui::Label) {
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setCornerRadius(2);
    // Aspect fill lets a picture that is not square extend past the 40 by 40 frame, so the excess
    // has to be cut off.
    avatarImageView_->setClipsToBounds(true);
    nameLabel_->setTextColor(ui::Color::black());
    nameLabel_->setFont(ui::Font::system(16));
    nameLabel_->setNumberOfLines(1);
    titleLabel_->setTextColor(ui::Color::black().withAlpha(139 / 255.0));
    titleLabel_->setFont(ui::Font::system(14));
    titleLabel_->setNumberOfLines(1);
    ui::View* content = contentView();
    content->addSubview(avatarImageView_);
    content->addSubview(nameLabel_);
    content->addSubview(titleLabel_);
    // The avatar fixes the content's height at 16 + 40 + 16 = 72 points. The labels are chained
    // through the same height, which leaves them 35 points together after the margins and the gap
    // of 5. Their right edges are only bounded, so a short text keeps its own width and a long one
    // stops at the content's edge.
    ui::LayoutConstraint::activate({
        avatarImageView_->topAnchor().constraintEqualTo(content->topAnchor(), 16),
        avatarImageView_->leftAnchor().constraintEqualTo(content->leftAnchor(), 16),
        avatarImageView_->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -16),
        avatarImageView_->widthAnchor().constraintEqualToConstant(40),
        avatarImageView_->heightAnchor().constraintEqualToConstant(40),
        nameLabel_->leftAnchor().constraintEqualTo(avatarImageView_->rightAnchor(), 16),
        nameLabel_->topAnchor().constraintEqualTo(content->topAnchor(), 16),
        nameLabel_->rightAnchor().constraintLessThanOrEqualTo(content->rightAnchor()),
        titleLabel_->leftAnchor().constraintEqualTo(avatarImageView_->rightAnchor(), 16),
        titleLabel_->topAnchor().constraintEqualTo(nameLabel_->bottomAnchor(), 5),
        titleLabel_->rightAnchor().constraintLessThanOrEqualTo(content->rightAnchor()),
        titleLabel_->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -16),
    });
}

void LikesListViewCell::configure(const LikesListItemViewModel& viewModel) {
    avatarImageView_->setBackgroundColor(viewModel.imageBackgroundColor);
    nameLabel_->setText(viewModel.fullName());
    // A missing job title must still clear the label, or a reused row would keep the previous
    // person's.
    titleLabel_->setText(viewModel.jobTitle.value_or(QString()));
    // Cleared before anything is loaded, because without a URL or after a failed load nothing else
    // would replace the old picture.
    avatarImageView_->setImage(ui::Image());
    if (avatarLoad_)
        avatarLoad_->cancel();
    avatarLoad_.reset();
    if (!viewModel.imageUrl)
        return;
    // The callback captures the image view instead of the cell and is bound to that view's
    // lifetime.
    ui::ImageView* const avatar = avatarImageView_;
    avatarLoad_ = webimage::ImageManager::shared()->loadImage(
        *viewModel.imageUrl, 0,
        boundTo(avatar,
                [avatar](const ui::Image& image, const QByteArray&,
                         const std::optional<net::NetworkError>&, webimage::ImageCache::CacheType,
                         bool, const std::optional<QUrl>&) {
                    // A load that brings no image leaves the background colour showing.
                    if (!image.isNull())
                        avatar->setImage(image);
                }));
}

// Stops the load as soon as the row is recycled, without waiting for the next `configure`.
void LikesListViewCell::prepareForReuse() {
    ui::TableViewCell::prepareForReuse();
    if (avatarLoad_)
        avatarLoad_->cancel();
    avatarLoad_.reset();
    avatarImageView_->setImage(ui::Image());
}

// The base class may recolour the backgrounds of the row's subviews when the selection changes.
// The avatar's colour is therefore read before the base call and put back after it.
void LikesListViewCell::setSelected(bool selected, bool animated) {
    const ui::Color color = avatarImageView_->backgroundColor();
    ui::TableViewCell::setSelected(selected, animated);
    avatarImageView_->setBackgroundColor(color);
}

// Highlighting changes separately from selection, so it needs the same saving and restoring.
void LikesListViewCell::setHighlighted(bool highlighted, bool animated) {
    const ui::Color color = avatarImageView_->backgroundColor();
    ui::TableViewCell::setHighlighted(highlighted, animated);
    avatarImageView_->setBackgroundColor(color);
}

} // namespace ferrolin
