#include "NativeVideoPages.h"

#include "ContentPages.h"

#include "Views/NativeVideoViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Window.h"

namespace screens::nativevideopages {

void controlsHalfway(ui::Window& window) {
    // The screen on the first frame of its still clip, paused, then moved on.
    contentpages::nativeVideoScreen(window);
    auto* screen = qobject_cast<ferrolin::NativeVideoViewController*>(
        window.rootViewController()->presentedViewController());
    if (!screen)
        qFatal("the native video screen is not shown");
    media::VideoPlayer* player = screen->player();
    player->seek(player->duration() / 2);
    player->setMuted(false);
    player->setVolume(0.6f);
    // The seek's own frame: the same still picture.
    foundation::RunLoop::runUntil([] { return false; }, 200);
}

} // namespace screens::nativevideopages
