// A one-line text input (a QLineEdit inside): placeholder, secure entry, left and right
// views, and the platform's editing events.
//
// Every edit the user makes is offered to `shouldChangeCharacters` first (the range it
// replaces and the new text), while `text` still reads the text as it was; a false answer
// undoes it before anyone sees it. Accepted
// edits send EditingChanged. Return asks `shouldReturn` and sends EditingDidEndOnExit.
// Gaining and losing focus send EditingDidBegin and EditingDidEnd; the keyboard
// notifications follow focus (see Keyboard).
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"

#include <QPointer>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace ui {

enum class ReturnKeyType { Default, Go, Next, Done, Search, Send };
enum class KeyboardType { Default, EmailAddress, NumberPad, PhonePad, NamePhonePad, URL };

class TextField : public Control {
    Q_OBJECT
public:
    enum class BorderStyle { None, RoundedRect };
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(const QRectF& frame = QRectF());

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    /// The placeholder's text and colour (from its first run).
    void setAttributedPlaceholder(const AttributedString& placeholder);
    Font font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    void setTextAlignment(TextAlignment alignment);
    bool isSecureTextEntry() const;
    void setSecureTextEntry(bool secure);
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type);
    void setBorderStyle(BorderStyle style);
    void setClearButtonMode(ViewMode mode);
    View* leftView() const { return leftView_; }
    void setLeftView(View* view, ViewMode mode = ViewMode::Always);
    View* rightView() const { return rightView_; }
    void setRightView(View* view, ViewMode mode = ViewMode::Always);
    /// Views shown in place of, and above, the keyboard: while the field edits they stand at
    /// the bottom of its window (the input view at its own height, the accessory above it),
    /// hidden otherwise. The field does not own them. While they stand, the hardware
    /// keyboard's arrow keys work the input view's wheel (`PickerView::turnByKey`), Return
    /// takes the rows it shows before the field's own Return, and Escape ends editing with
    /// nothing more taken.
    View* inputView() const { return inputView_; }
    void setInputView(View* view) { inputView_ = view; }
    View* inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(View* view) { inputAccessoryView_ = view; }
    /// How high the input view and its accessory stand at the window's bottom while the
    /// field edits: they take the keyboard's place. 0 without an input view, where the
    /// hardware keyboard types.
    double inputViewsHeight() const;
    void setEnabled(bool enabled) override;

    std::function<bool(int start, int length, const QString& replacement)> shouldChangeCharacters;
    std::function<bool()> shouldReturn;
    /// Asked each time editing is to begin, however it begins (a click, a key, a tap, code);
    /// false keeps the field idle.
    std::function<bool()> shouldBeginEditing;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    bool wantsNativeMouseEvents() const override { return true; }
    QLineEdit* lineEdit() const { return edit_; }

    QSizeF intrinsicContentSize() const override;
    void layoutSubviews() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void edited(const QString& now);
    void applyStyle();

    QLineEdit* edit_;
    QString accepted_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    std::optional<Color> placeholderColor_;
    BorderStyle borderStyle_ = BorderStyle::None;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    KeyboardType keyboardType_ = KeyboardType::Default;
    QPointer<View> leftView_;
    QPointer<View> rightView_;
    ViewMode leftMode_ = ViewMode::Always;
    ViewMode rightMode_ = ViewMode::Always;
    void showInputViews(bool show);
    /// A key for the input view while it stands; true when it was its.
    bool inputViewKeyPressed(const QKeyEvent& event);

    QPointer<View> inputView_;
    QPointer<View> inputAccessoryView_;
    bool reverting_ = false;
    bool asking_ = false;
};

} // namespace ui
