// What the assistant's landing page shows when there is no notification to list: the
// landing section's description as a large title, its image and a column of its buttons (those
// that could show: the column does not scroll).
#pragma once

#include "Models/AssistantBootstrapLandingCodable.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/View.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class ImageView;
class Label;
class StackView;
} // namespace ui

namespace ferrolin {

struct AssistantLandingEmptyViewModel {
    std::optional<QString> titleText;
    std::optional<std::vector<ButtonCodable>> buttons;
    std::optional<QUrl> imageUrl;

    /// All three absent without a landing section.
    static AssistantLandingEmptyViewModel
    fromLanding(const std::optional<AssistantBootstrapLandingCodable>& landing);
};

class AssistantLandingEmptyViewDelegate {
public:
    virtual ~AssistantLandingEmptyViewDelegate() = default;
    virtual void emptyViewButtonTapped(const ButtonCodable& button) = 0;
};

class AssistantLandingEmptyView : public ui::View {
    Q_OBJECT
public:
    AssistantLandingEmptyView();

    void configure(const AssistantLandingEmptyViewModel& model);
    void setDelegate(std::weak_ptr<AssistantLandingEmptyViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void emptyButtonTapped(int tag);

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::StackView* buttonStackView() const { return buttonStackView_; }

private:
    ui::Label* titleLabel_;
    ui::StackView* buttonStackView_;
    ui::ImageView* imageView_;
    ImageViewLoad imageLoad_;
    std::optional<AssistantLandingEmptyViewModel> model_;
    std::weak_ptr<AssistantLandingEmptyViewDelegate> delegate_;
};

} // namespace ferrolin
