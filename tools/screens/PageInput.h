// What a page types, sent as a member's keyboard sends it: key events to the focused control.
#pragma once

#include <QString>

namespace screens {

/// Types `text` into the control that has the keyboard's focus, one key at a time; returns
/// false when no control has it.
bool typeText(const QString& text);

} // namespace screens
