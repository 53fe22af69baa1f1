// For the plugins that read or write with the FFmpeg libraries (the media backend, video
// export): FFmpeg writes its own lines straight to the standard error, past Qt's logging rules:
// the streams it opens, the codecs it lists, a broken connection with the address it was
// reading, an encoder's complaints. None is for the member, and every failure reaches the app
// through the plugin's own results, so the libraries print nothing at all.
#pragma once

extern "C" {
#include <libavutil/log.h>
}

namespace media {

inline void quietFFmpeg() {
    av_log_set_level(AV_LOG_QUIET);
}

} // namespace media
