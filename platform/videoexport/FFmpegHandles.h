// Owning handles of the FFmpeg libraries' objects, each freed by the library's own call.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace videoexport {

// The library calls that take a pointer's address get that of the local parameter and null it
// there; unique_ptr has already let go of its own copy. A null handle doesn't reach a deleter.
struct InputDeleter {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct OutputDeleter {
    void operator()(AVFormatContext* context) const {
        // The output file is opened separately from the context, so it is closed separately, and
        // first, while the context still holds it. It is null when setup failed before the file
        // was opened.
        if (context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerDeleter {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResamplerDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct SampleQueueDeleter {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};

using Input = std::unique_ptr<AVFormatContext, InputDeleter>;
using Output = std::unique_ptr<AVFormatContext, OutputDeleter>;
using Codec = std::unique_ptr<AVCodecContext, CodecDeleter>;
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;
using Scaler = std::unique_ptr<SwsContext, ScalerDeleter>;
using Resampler = std::unique_ptr<SwrContext, ResamplerDeleter>;
using SampleQueue = std::unique_ptr<AVAudioFifo, SampleQueueDeleter>;

/// Sends `frame` (none: the end) to `encoder` and writes every packet it gives to `stream` of
/// `output`, in the stream's time base. 0, or FFmpeg's error.
inline int encodeAndWrite(AVCodecContext* encoder, const AVFrame* frame, AVFormatContext* output,
                          AVStream* stream) {
    // An encoder that has already been told of the end answers AVERROR_EOF; the loop below then
    // finds nothing more and returns 0.
    if (int failure = avcodec_send_frame(encoder, frame); failure < 0 && failure != AVERROR_EOF)
        return failure;
    Packet encoded(av_packet_alloc());
    if (!encoded)
        return AVERROR(ENOMEM);
    while (true) {
        const int received = avcodec_receive_packet(encoder, encoded.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return 0;
        if (received < 0)
            return received;
        // Writing the header may change the stream's time base, so it is read anew for each
        // packet. From 1/30 to 1/15360, timestamp 15 becomes 15 * 15360 / 30 = 7680.
        av_packet_rescale_ts(encoded.get(), encoder->time_base, stream->time_base);
        encoded->stream_index = stream->index;
        // The call takes over the packet's data and leaves the packet blank, so it can be received
        // into again without an unref.
        if (int failure = av_interleaved_write_frame(output, encoded.get()); failure < 0)
            return failure;
    }
}

} // namespace videoexport
