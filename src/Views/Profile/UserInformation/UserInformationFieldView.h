// One detail row of the profile header: a small icon and a text of any number of lines.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class UserInformationFieldView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double iconCenterX = 28;
        static constexpr double iconCenterY = 8;
        static constexpr double labelGap = 12;
        static constexpr double rightInset = 15;
        static constexpr double bottomInset = 3;
    };

    explicit UserInformationFieldView(const ui::Image& icon);

    ui::ImageView* iconImageView() const { return iconImageView_; }
    ui::Label* label() const { return label_; }

private:
    ui::ImageView* iconImageView_;
    ui::Label* label_;
};

} // namespace ferrolin
