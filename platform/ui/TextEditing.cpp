/*
 * Holds the steps both text inputs run around their Qt editor. An edit is found by comparing the
 * text before and after, and a press into an idle editor is turned into a request to begin
 * editing, which comes back through `beginEditing` to set the focus.
 */
#include "platform/ui/TextEditing.h"

#include "platform/ui/View.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace ui {

TextChange textChange(const QString& before, const QString& after) {
    int prefix = 0;
    const int shorter = int(std::min(before.size(), after.size()));
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // From "abcd" to "abXd" the prefix is 2 and the suffix 1, so the change is start 2, length 1,
    // replacement "X".
    int suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return TextChange{prefix, int(before.size()) - prefix - suffix,
                      after.mid(prefix, after.size() - prefix - suffix)};
}

void applyTextStyle(QWidget* editor, const Font& font, Color text, Color placeholder) {
    editor->setFont(font.toQFont());
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, text.toQColor());
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, placeholder.toQColor());
    editor->setPalette(palette);
}

bool beginEditing(QWidget* editor, bool allowed, const std::function<bool()>& shouldBegin) {
    if (!allowed)
        return false;
    // Asked last, so the hook does not run for an input that may not edit.
    if (shouldBegin && !shouldBegin())
        return false;
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void focusOnlyWhenEditingBegins(QWidget* editor) {
    editor->setFocusPolicy(Qt::NoFocus);
}

bool pressDeclined(View& input, const QWidget& editor, const QEvent& event) {
    // Qt sends the second press of a double click as its own event type.
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    if (editor.hasFocus() || !input.canBecomeFirstResponder())
        return false;
    return !input.becomeFirstResponder();
}

} // namespace ui
