// What the app asks access to before it shows the member's media or a camera.
#pragma once

namespace ferrolin {

enum class MediaSource { photoLibrary, camera };

} // namespace ferrolin
