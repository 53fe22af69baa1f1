// The composer's card of the post's content: the picture, the line under it (file name or
// link), the media size and the label that changes the content; and the empty card of the
// same look that stands in while the content is fetched.
#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>

namespace ferrolin {

class SubmissionContentView : public ui::View {
    Q_OBJECT
public:
    SubmissionContentView();

    ui::View* backgroundView() const { return backgroundView_; }
    ui::ImageView* imageView() const { return imageView_; }
    ui::ActivityIndicatorView* imageLoadingIndicatorView() const { return indicator_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* sizeLabel() const { return sizeLabel_; }
    ui::Label* changeContentLabel() const { return changeContentLabel_; }
    /// Runs when the change label is tapped.
    std::function<void()> changeContentTapped;

    void layoutSubviews() override;

    static void styleCard(ui::View& card);

private:
    ui::View* backgroundView_;
    ui::ImageView* imageView_;
    ui::ActivityIndicatorView* indicator_;
    ui::Label* titleLabel_;
    ui::Label* sizeLabel_;
    ui::Label* changeContentLabel_;
};

class SubmissionContentLoadingView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double viewHeight = 240;
    };
    SubmissionContentLoadingView();
    void layoutSubviews() override;

private:
    ui::View* backgroundView_;
};

} // namespace ferrolin
