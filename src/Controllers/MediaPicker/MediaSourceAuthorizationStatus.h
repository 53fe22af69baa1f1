// Where the member stands on access to a media source.
#pragma once

namespace ferrolin {

enum class MediaSourceAuthorizationStatus { authorized, denied, notDetermined };

} // namespace ferrolin
