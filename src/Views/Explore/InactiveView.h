// The notice shown to guests and registering members in place of a screen they may not use:
// an image, a title, a subtitle and a button that invites them to join or finish registering.
// Its content block is 300 points high and centred vertically, whatever the frame.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class InactiveUserPromotionButton;

class InactiveViewDelegate {
public:
    virtual ~InactiveViewDelegate() = default;
    virtual void didTapPromotionButton() = 0;
};

class InactiveView : public ui::View {
    Q_OBJECT
public:
    static constexpr int leadingTrailingSpace = 20;
    static constexpr double containerHeight = 300;

    InactiveView(const ui::Image& image, const QString& title, const QString& subtitle,
                 const QRectF& frame);

    void setDelegate(std::weak_ptr<InactiveViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void didTapPromotionButton();

    ui::ImageView* imageView() const { return imageView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* subtitleLabel() const { return subtitleLabel_; }
    InactiveUserPromotionButton* promotionButton() const { return promotionButton_; }

private:
    std::weak_ptr<InactiveViewDelegate> delegate_;
    ui::ImageView* imageView_;
    ui::Label* titleLabel_;
    ui::Label* subtitleLabel_;
    InactiveUserPromotionButton* promotionButton_;
};

} // namespace ferrolin
