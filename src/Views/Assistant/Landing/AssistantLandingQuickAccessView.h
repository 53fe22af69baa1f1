// The quick-access card of the assistant's landing page: an icon (shown once it loads), a
// title, a description and a row of suggestion buttons that scrolls sideways. A moment after
// it is configured, the first button lying wholly beyond the card's right edge is pulled in
// to peek 30 points, so the member sees the row scrolls.
#pragma once

#include "Models/ButtonCodable.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/View.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class ImageView;
class Label;
class ScrollView;
} // namespace ui

namespace ferrolin {

class AssistantSuggestionRowView;

struct AssistantLandingQuickAccessButton {
    std::optional<QString> buttonText;
    std::optional<QString> endpoint;

    static AssistantLandingQuickAccessButton fromButton(const ButtonCodable& button) {
        return {button.buttonText(), button.endpoint};
    }
};

struct AssistantLandingQuickAccessViewModel {
    QString titleText;
    QString descriptionText;
    std::optional<QUrl> imageUrl;
    std::vector<AssistantLandingQuickAccessButton> buttons;
};

class AssistantLandingQuickAccessViewDelegate {
public:
    virtual ~AssistantLandingQuickAccessViewDelegate() = default;
    virtual void quickAccessButtonTapped(const AssistantLandingQuickAccessButton& button) = 0;
};

class AssistantLandingQuickAccessView : public ui::View {
    Q_OBJECT
public:
    static constexpr double initialLeftInset = 70;
    /// The least room between the card's left edge and its first button, as around its icon.
    static constexpr double minimumLeftInset = 16;

    AssistantLandingQuickAccessView();

    /// The left inset that lets the first button lying wholly beyond `edge` peek in, from the
    /// buttons' frames in the card's coordinates; `inset` when no pair of neighbours straddles
    /// the edge. The first button never comes nearer the card's left edge than
    /// `minimumLeftInset`.
    static double peekingInset(const std::vector<QRectF>& buttonFrames, double edge, double inset);

    void configure(const AssistantLandingQuickAccessViewModel& model);
    void setDelegate(std::weak_ptr<AssistantLandingQuickAccessViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void suggestionButtonTapped(int tag);
    void adjustScrollInset();

    ui::ScrollView* scrollView() const;
    AssistantSuggestionRowView* rowView() const { return rowView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* iconView() const { return iconView_; }

private:
    AssistantSuggestionRowView* rowView_;
    ui::View* innerContainer_;
    ui::Label* titleLabel_;
    ui::Label* descriptionLabel_;
    ui::ImageView* iconView_;
    ImageViewLoad iconLoad_;
    std::optional<AssistantLandingQuickAccessViewModel> model_;
    std::weak_ptr<AssistantLandingQuickAccessViewDelegate> delegate_;
};

} // namespace ferrolin
