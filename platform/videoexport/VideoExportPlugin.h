// The root object of the video export plugin: makes transcoders and frame readers on the
// FFmpeg libraries.
#pragma once

#include "platform/media/VideoTranscoder.h"

#include <QObject>

namespace videoexport {

class VideoExportPlugin : public QObject, public media::VideoTranscoderFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FerrolinVideoTranscoderFactory_iid)
    Q_INTERFACES(media::VideoTranscoderFactory)
public:
    std::unique_ptr<media::VideoTranscoder> makeTranscoder() override;
    std::unique_ptr<media::VideoFrameReader> makeFrameReader() override;
};

} // namespace videoexport
