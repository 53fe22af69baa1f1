// Re-encodes an audio track as AAC, for an MPEG-4 file that cannot carry the track as it is
// (PCM in a QuickTime file, for one): each packet is decoded, converted to the encoder's sample
// format, rate and (at most two) channels, and cut into the encoder's frames. The output's
// timestamps count samples from 0, the start of the kept range.
#pragma once

#include "platform/videoexport/FFmpegHandles.h"

#include <cstdint>
#include <functional>

namespace videoexport {

class FFmpegAudioReencoder {
public:
    /// Whether a frame that starts at the given second of the source belongs to the output.
    using RangeTest = std::function<bool(double seconds)>;

    /// Opens the decoder of `source` and the AAC encoder, and adds the encoded track to
    /// `output`; 0 or a negative FFmpeg error. Call before the output's header is written.
    int open(const AVStream* source, AVFormatContext* output);
    /// Forgets what the decoder holds, after a seek.
    void flush();
    /// Decodes `packet` and writes the frames encoded from the samples in range.
    int write(const AVPacket* packet, const RangeTest& inRange);
    /// Decodes and encodes what is still held and writes it.
    int finish(const RangeTest& inRange);

private:
    int decode(const AVPacket* packet, const RangeTest& inRange);
    int queue(const AVFrame* decoded);
    /// Encodes whole encoder frames from the queue; the rest too when `all`.
    int encodeQueued(bool all);
    int encode(const AVFrame* frame);

    const AVStream* source_ = nullptr;
    AVFormatContext* output_ = nullptr;
    AVStream* stream_ = nullptr;
    Codec decoder_;
    Codec encoder_;
    Resampler resampler_;
    SampleQueue queue_;
    int64_t samplesEncoded_ = 0;
};

} // namespace videoexport
