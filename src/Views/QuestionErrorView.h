// The red message row under the questions of a card: an error icon and a text. Empty, at its
// minimum height, until a message is shown.
#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace ui

namespace ferrolin {

class QuestionErrorView : public ui::View {
    Q_OBJECT
public:
    QuestionErrorView();
    ~QuestionErrorView() override;

    /// Shows `message` (an empty text for none), replacing any message shown.
    void show(const std::optional<QString>& message);
    void hide();

    bool isShowingMessage() const { return container_->superview() != nullptr; }
    ui::Label* titleLabel() const { return titleLabel_; }

private:
    ui::ImageView* iconImageView_;
    ui::Label* titleLabel_;
    ui::View* container_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> containerEdges_;
};

} // namespace ferrolin
