// The line edit inside a text field. While it does not edit, a text wider than the field is
// shown from its start and cut at the end with "…", as a label would show it; while it edits,
// it scrolls to the cursor as any line edit does. Its emoji are drawn in the colour emoji face
// (see EmojiText.h) either way.
#pragma once

#include <QLineEdit>

namespace ui {

class ElidingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr);

    /// Whether the text is shown cut (it does not fit and the field is not editing).
    bool isElided() const;
    /// Marks the emoji of the shown text on the edit's own layout; none while it hides its text
    /// (a password). Done on every change of the text; call it after a change of echo mode.
    void markEmoji();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The room the text is drawn in, inside the edit's margins.
    QRect textArea() const;
    /// The width `text` takes, drawn as the edit draws it.
    double widthOf(const QString& text) const;
};

} // namespace ui
