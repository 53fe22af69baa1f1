// The white symbols on the buttons of a video player's controls, drawn in code.
#pragma once

#include "platform/ui/Image.h"

namespace media::playerglyphs {

ui::Image play();
ui::Image pause();
/// A loudspeaker with its sound waves.
ui::Image sound();
/// A loudspeaker crossed out.
ui::Image muted();

} // namespace media::playerglyphs
