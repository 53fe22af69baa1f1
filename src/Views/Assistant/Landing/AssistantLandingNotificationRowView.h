// A notification card of the assistant's landing page: the source line, the body in at most
// three lines and an optional 40-point picture square. A tap reports the card; a drag moves it
// only to the left of where it started, and a release whose last step went left by at least
// `dismissSwipeThreshold` points flings it off and reports it swiped away (a smaller step
// springs it back).
#pragma once

#include "Views/Assistant/Landing/AssistantLandingNotificationsViewModel.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/View.h"

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class PanGestureRecognizer;
} // namespace ui

namespace ferrolin {

class AssistantLandingNotificationRowViewDelegate {
public:
    virtual ~AssistantLandingNotificationRowViewDelegate() = default;
    virtual void notificationRowTapped(const AssistantLandingRowViewModel& row) = 0;
    virtual void
    notificationRowSwipedAway(const std::optional<AssistantLandingRowViewModel>& row) = 0;
};

class AssistantLandingNotificationRowView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double topMargin = 12;
        static constexpr double sourceLabelHeight = 14;
        static constexpr double sourceBodySpacing = 7;
        static constexpr double bottomMargin = 12;
        static constexpr double leadingMargin = 10;
        static constexpr double labelImageSpacing = 10;
        static constexpr int bodyLineHeight = 17;
        static constexpr double textImageSpacing = 10;
        static constexpr double trailingMargin = 15;
        static constexpr double imageWidth = 40;
        static constexpr double imageVerticalMargin = 12;
        static constexpr int bodyNumberOfLines = 3;
        static constexpr double dismissSwipeThreshold = 10;
        static constexpr double dismissSwipeOffset = 10;
    };

    /// How a drag ends: springs back, or flings the card off for `duration` seconds.
    struct DragEnd {
        bool dismiss = false;
        double duration = 0;
    };

    AssistantLandingNotificationRowView();

    /// The drop shadow of the landing page's rows.
    static ui::Shadow cardShadow();

    /// The card's height at `width`, from the model alone: the body measured in 14-point text
    /// in a box 51 points high, plus 45, rounded up; never below 64.
    static double height(const AssistantLandingRowViewModel& row, double width);
    /// Whether the card keeps the square beside its text: for a picture, or for the colour
    /// that stands in for one. The body is measured and shown in the same column either way.
    static bool showsImage(const AssistantLandingRowViewModel& row);
    /// The end of a drag whose last step was `step` points (end translation less the last
    /// recorded one) taken `elapsed` seconds after the previous step, for a card whose centre
    /// is at `centerX` and which is `width` wide.
    static DragEnd dragEnd(double step, double elapsed, double centerX, double width);

    void configure(const AssistantLandingRowViewModel& row);
    void setDelegate(std::weak_ptr<AssistantLandingNotificationRowViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::optional<AssistantLandingRowViewModel>& viewModel() const { return viewModel_; }
    ui::Label* bodyLabel() const { return bodyLabel_; }
    ui::Label* sourceLabel() const { return sourceLabel_; }
    ui::ImageView* imageView() const { return imageView_; }
    double imageWidth() const { return imageWidth_; }

    void viewTapped();
    void draggedView(ui::PanGestureRecognizer& pan);
    void layoutSubviews() override;

private:
    void bounceBack();
    void dismiss(double duration);

    ui::Label* bodyLabel_;
    ui::Label* sourceLabel_;
    ui::ImageView* imageView_;
    ui::ActivityIndicatorView* imageActivityIndicatorView_;
    ImageViewLoad load_;
    double imageWidth_ = Constants::imageWidth;
    double labelImageSpacing_ = Constants::labelImageSpacing;
    std::optional<AssistantLandingRowViewModel> viewModel_;
    std::weak_ptr<AssistantLandingNotificationRowViewDelegate> delegate_;
    QPointF startingCenter_;
    QPointF prevTranslate_;
    double prevTime_ = 0;
};

} // namespace ferrolin
