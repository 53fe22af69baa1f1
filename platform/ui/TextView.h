// A multi-line text input (a QTextEdit inside, plain text only): placeholder, font, colour,
// alignment, and the platform's editing hooks.
//
// Every edit the user makes is offered to `shouldChangeText` first (the range it replaces
// and the new text; a typed return arrives as "\n"), while `text` still reads the text as it
// was; a false answer undoes it before anyone sees it. Accepted edits call `didChange`. Editing
// begins only when `shouldBeginEditing` agrees, asked each time however it begins (a click, a
// key, a tap, code). Gaining and losing focus call `didBeginEditing` and `didEndEditing`; an
// editable text view with focus raises the keyboard notifications (see Keyboard). Text set in
// code calls nothing.
#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <functional>

class QTextEdit;

namespace ui {

class TextView : public View {
    Q_OBJECT
public:
    /// The platform's grey of a placeholder.
    static constexpr Color defaultPlaceholderColor = Color(0, 0, 0, 0.25);

    explicit TextView(const QRectF& frame = QRectF());

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Color& color);
    Font font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const;
    void setEditable(bool editable);
    /// Kept for the screens that set it (a desktop keyboard has one return key).
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    /// Whether Tab and Shift+Tab move the keyboard's focus (a title, where a tab is not
    /// content) instead of typing a tab; false by default.
    bool tabMovesFocus() const;
    void setTabMovesFocus(bool moves);

    std::function<bool()> shouldBeginEditing;
    std::function<bool(int start, int length, const QString& replacement)> shouldChangeText;
    std::function<void()> didBeginEditing;
    std::function<void()> didChange;
    std::function<void()> didEndEditing;

    bool canBecomeFirstResponder() const override { return isEditable(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    bool wantsNativeMouseEvents() const override { return true; }
    QTextEdit* textEdit() const { return edit_; }

    /// The width given (the current width when it is not positive) and the height the text
    /// needs at that width.
    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited();
    void applyStyle();

    QTextEdit* edit_;
    QString accepted_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    Color placeholderColor_ = defaultPlaceholderColor;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool settingText_ = false;
    bool asking_ = false;
};

} // namespace ui
