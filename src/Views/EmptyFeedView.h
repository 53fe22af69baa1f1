// The placeholder a feed screen shows in place of its cards: a picture, a one-line title and a
// one-line subtitle, centred as one block in whatever frame the screen gives it. Lines too long
// for the width shrink their font instead of wrapping.
#pragma once

#include "Views/EmptyFeedViewConfig.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ferrolin {

class EmptyFeedView : public ui::View {
    Q_OBJECT
public:
    explicit EmptyFeedView(const EmptyFeedViewConfig& config);

    const EmptyFeedViewConfig& config() const { return config_; }
    /// Stores `config` and shows it at once.
    void setConfig(const EmptyFeedViewConfig& config);
    /// Shows `config` without storing it.
    void configure(const EmptyFeedViewConfig& config);

    ui::View* containerView() const { return containerView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* subTitleLabel() const { return subTitleLabel_; }
    ui::ImageView* imageView() const { return imageView_; }

private:
    static ui::Label* makeTitleLabel();
    static ui::Label* makeSubTitleLabel();

    ui::View* containerView_;
    ui::Label* titleLabel_;
    ui::Label* subTitleLabel_;
    ui::ImageView* imageView_;
    EmptyFeedViewConfig config_;
};

} // namespace ferrolin
