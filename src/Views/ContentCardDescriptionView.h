// An item's description cut to a few lines, with a "more" button that opens the whole text
// and then reads "less". The expanded state has three values: never toggled (collapsed, the
// button only when the text is cut), open, and closed after a toggle (the button always
// shown), so that a card restores exactly what the member saw.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/StackView.h"

#include <QPointer>
#include <optional>

namespace ui {
class Button;
class Label;
} // namespace ui

namespace ferrolin {

class ContentCardDescriptionView;

class ContentCardDescriptionViewDelegate {
public:
    virtual ~ContentCardDescriptionViewDelegate() = default;
    /// After every toggle; `button` is null when the toggle came without a tap.
    virtual void descriptionMoreTapped(ui::Button* button, ContentCardDescriptionView& view) = 0;
};

class ContentCardDescriptionView : public ui::StackView {
    Q_OBJECT
public:
    ContentCardDescriptionView(int numberOfLines, ContentCardDescriptionViewDelegate* delegate);

    void setDelegate(ContentCardDescriptionViewDelegate* delegate) { delegate_ = delegate; }
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    bool isMoreButtonHidden() const;
    ui::Font font() const;
    void setFont(const ui::Font& font);
    const ui::AttributedString& attributedText() const;
    void setAttributedText(const ui::AttributedString& text);
    void setTextAlignment(ui::TextAlignment alignment);
    ui::Color textColor() const;
    void setTextColor(const ui::Color& color);
    std::optional<bool> isExpanded() const { return isExpanded_; }
    void setExpanded(std::optional<bool> expanded);

    /// The button's action; also run without a tap (`sender` null) by cards that toggle the
    /// text themselves.
    void moreButtonTapped(ui::Button* sender);

    ui::Label* label() const { return label_; }
    ui::Button* moreButton() const { return moreButton_; }

    ui::View* hitTest(const QPointF& point) override;
    void layoutSubviews() override;

private:
    void updateExpansion();

    ContentCardDescriptionViewDelegate* delegate_;
    int numberOfLines_;
    std::optional<bool> isExpanded_;
    ui::View* labelContainer_;
    ui::Label* label_;
    ui::View* moreButtonContainer_;
    ui::Button* moreButton_;
};

} // namespace ferrolin
