// One row of the likes list: the liker's avatar, full name and job title, 72 points high.
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui
namespace webimage {
class ImageOperation;
}

namespace ferrolin {

class LikesListItemViewModel;

class LikesListViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    LikesListViewCell(Style style, const QString& reuseIdentifier);

    ui::ImageView* avatarImageView() const { return avatarImageView_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* titleLabel() const { return titleLabel_; }

    void configure(const LikesListItemViewModel& viewModel);
    void prepareForReuse() override;
    // The avatar keeps its colour while the row is selected or highlighted.
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;

private:
    ui::ImageView* avatarImageView_;
    ui::Label* nameLabel_;
    ui::Label* titleLabel_;
    std::shared_ptr<webimage::ImageOperation> avatarLoad_;
};

} // namespace ferrolin
