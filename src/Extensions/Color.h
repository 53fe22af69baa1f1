// The colour type of the app's helpers. Colours are QColor values for now; the screens layer
// may bring a colour type of its own, and then only this alias changes.
#pragma once

#include <QColor>

namespace ferrolin {

using Color = QColor;

} // namespace ferrolin
