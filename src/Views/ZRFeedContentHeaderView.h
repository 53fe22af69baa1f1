// The head of a feed item: the source's avatar (rounded, 12 points), a line describing the
// source, an attribution line naming the people behind the item, and its date. Both the app
// and the share extension carry it.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <QStringList>

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class ZRFeedContentHeaderView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double avatarCornerRadius = 12;
        static constexpr double avatarSide = 40;
        static constexpr double spacing = 10;
        /// The attribution line's grey.
        static constexpr ui::Color attributionColor = ui::Color::white(0.678);
    };

    ZRFeedContentHeaderView();

    ui::ImageView* avatarImageView() const { return avatarImageView_; }
    ui::Label* sourceDescriptionLabel() const { return sourceDescriptionLabel_; }
    ui::Label* attributionLabel() const { return attributionLabel_; }
    ui::Label* dateLabel() const { return dateLabel_; }

    /// The attribution line: the names joined with ", ", in light grey.
    void setAttributionFromNames(const QStringList& names);

private:
    ui::ImageView* avatarImageView_;
    ui::Label* sourceDescriptionLabel_;
    ui::Label* attributionLabel_;
    ui::Label* dateLabel_;
};

} // namespace ferrolin
