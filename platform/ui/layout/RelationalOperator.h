// How a constraint relates its expression to zero.
#pragma once

namespace ui::layout {

enum class RelationalOperator { LessOrEqual, Equal, GreaterOrEqual };

} // namespace ui::layout
