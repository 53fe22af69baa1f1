// What the single-line and the multi-line text inputs share: reading an edit as a replaced
// range, styling the Qt editor they wrap, and taking the keyboard focus for editing.
//
// Editing begins one way only, whatever began it (a click, Tab or another key, a tap, a call
// from code): through the input's `becomeFirstResponder`, which asks its should-begin hook and
// gives the editor the focus only when the hook agrees. Qt never gives an editor the focus by
// itself, so that a click cannot begin editing past the hook.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <QString>

#include <functional>

class QEvent;
class QWidget;

namespace ui {

/// The replaced range and the new text of an edit.
struct TextChange {
    int start;
    int length;
    QString replacement;
};

/// The one range whose replacement turns `before` into `after`: the longest shared start and
/// end are kept out of it.
TextChange textChange(const QString& before, const QString& after);

/// Sets the editor's font and text colours on a transparent background.
void applyTextStyle(QWidget* editor, const Font& font, Color text, Color placeholder);

class View;

/// Focuses `editor` when editing is `allowed` and `shouldBegin` (if set) agrees; whether it did.
bool beginEditing(QWidget* editor, bool allowed, const std::function<bool()>& shouldBegin);

/// Leaves the keyboard's focus of `editor` to `beginEditing`: Qt gives it neither on a click
/// nor by itself (when the window becomes active, or when the widget that had it is hidden).
void focusOnlyWhenEditingBegins(QWidget* editor);

/// Whether `event`, a press of the pointer into `editor` of `input`, is held back: a press into
/// an input that can edit and is not editing begins editing first, as any other way does
/// (`View::becomeFirstResponder`), and is held back when the input declines, so that the editor
/// neither takes the focus nor places a caret.
bool pressDeclined(View& input, const QWidget& editor, const QEvent& event);

} // namespace ui
