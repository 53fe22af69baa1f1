// What the single-line and the multi-line text inputs share: reading an edit as a replaced
// range, styling the Qt editor they wrap, and taking the keyboard focus for editing.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <QString>

#include <functional>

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

/// Focuses `editor` when editing is `allowed` and `shouldBegin` (if set) agrees; whether it did.
bool beginEditing(QWidget* editor, bool allowed, const std::function<bool()>& shouldBegin);

} // namespace ui
