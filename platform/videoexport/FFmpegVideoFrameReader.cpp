/*
 * Opens a video, finds its main video track and returns its length with, if asked for, one scaled
 * and upright picture. read() opens the container and passes it to durationOf() and then to
 * frameAt(), which has its own decoder and moves the input's read position. A failure gives a
 * partly filled result instead of an error: an unreadable file leaves the still as constructed,
 * and a picture that can't be decoded leaves a null image beside a valid duration.
 */
#include "platform/videoexport/FFmpegVideoFrameReader.h"

#include <QFile>
#include <QTransform>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>

namespace videoexport::framereading {

// The deleters let the early returns below release what was made so far.
struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct FreeDecoder {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FreeFrame {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct FreePacket {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FreeScaler {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

double durationOf(const AVFormatContext* input, const AVStream* stream) {
    // The container counts in AV_TIME_BASE units of a microsecond, so 12,500,000 is 12.5 seconds.
    // The track's own length is in its own time base. 0 means that neither is known.
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
        return double(input->duration) / AV_TIME_BASE;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return stream->duration * av_q2d(stream->time_base);
    return 0;
}

/// The turn the track asks for, in degrees clockwise.
double rotationOf(const AVStream* stream) {
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // FFmpeg gives the angle counterclockwise while QTransform turns clockwise on screen, hence
    // the minus. A matrix that can't be read as a turn gives NaN, which counts as no turn.
    const double angle = -av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    return std::isnan(angle) ? 0 : angle;
}

/// The frame shown `atSeconds` into the stream: decoding starts at the key frame before that
/// moment and goes on to the first frame at or after it (the last frame when it lies past the
/// end); at 0 or less, the first frame.
QImage frameAt(AVFormatContext* input, int videoIndex, int maximumSide, double atSeconds) {
    const AVStream* stream = input->streams[videoIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    std::unique_ptr<AVCodecContext, FreeDecoder> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};
    std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FreeFrame> received(av_frame_alloc());
    std::unique_ptr<AVFrame, FreeFrame> frame(av_frame_alloc());
    if (!packet || !received || !frame)
        return {};
    const double timeBase = av_q2d(stream->time_base);
    // A track may begin at a timestamp other than 0. `atSeconds` counts from its first moment, so
    // the start is added for the seek and taken off again in `reached`.
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (atSeconds > 0 && timeBase > 0)
        av_seek_frame(input, videoIndex, start + int64_t(atSeconds / timeBase),
                      AVSEEK_FLAG_BACKWARD);
    // A frame without a timestamp can't be compared, so it is accepted at once rather than
    // decoding on to the end.
    auto reached = [&](const AVFrame* decoded) {
        if (atSeconds <= 0 || timeBase <= 0 || decoded->best_effort_timestamp == AV_NOPTS_VALUE)
            return true;
        // The millisecond of slack absorbs rounding: asked for 2 s, a frame at 1.9995 s is taken
        // instead of the one after it.
        return (decoded->best_effort_timestamp - start) * timeBase >= atSeconds - 1e-3;
    };
    bool kept = false;
    bool draining = false;
    while (true) {
        const int answer = avcodec_receive_frame(decoder.get(), received.get());
        if (answer == 0) {
            // `frame` holds the newest picture even when it is too early, so that there is one to
            // show if the stream ends before the asked moment.
            av_frame_unref(frame.get());
            av_frame_move_ref(frame.get(), received.get());
            kept = true;
            if (reached(frame.get()))
                break;
            continue;
        }
        // EAGAIN asks for more input, which is there until draining starts. Any other answer, or
        // EAGAIN while draining, means that no more frames will come.
        if (answer != AVERROR(EAGAIN) || draining) {
            if (!kept)
                return {};
            break; // past the end: its last frame
        }
        const int read = av_read_frame(input, packet.get());
        if (read < 0) {
            // At the end of the input the decoder may still hold delayed frames; a null packet
            // makes it release them to the loop above.
            draining = true;
            avcodec_send_packet(decoder.get(), nullptr);
            continue;
        }
        if (packet->stream_index == videoIndex)
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
    }
    const int width = frame->width;
    const int height = frame->height;
    if (width <= 0 || height <= 0)
        return {};
    // The longer side is fitted and the picture is not enlarged: 1920 x 1080 with a limit of 320
    // gives 320 x 180. The lower bound of 1 keeps a very thin picture from losing a side to
    // rounding.
    const double scale = std::min(1.0, double(maximumSide) / std::max(width, height));
    const int outWidth = std::max(1, int(std::lround(width * scale)));
    const int outHeight = std::max(1, int(std::lround(height * scale)));
    std::unique_ptr<SwsContext, FreeScaler> scaler(
        sws_getContext(width, height, AVPixelFormat(frame->format), outWidth, outHeight,
                       AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    QImage image(outWidth, outHeight, QImage::Format_RGB32);
    // The scaler writes straight into the image's memory. RGB32 is a packed format, so just the
    // first plane is used, with the image's own bytes per line as its stride.
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), frame->data, frame->linesize, 0, height, planes, strides);
    // Turning comes after scaling, so fewer pixels are turned. A quarter turn swaps the sides, and
    // the longer one still fits the limit.
    if (const double angle = rotationOf(stream); angle != 0)
        image = image.transformed(QTransform().rotate(angle));
    return image;
}

} // namespace videoexport::framereading

namespace videoexport {

media::VideoStill FFmpegVideoFrameReader::read(const QString& path, int maximumSide,
                                               double atSeconds) {
    using namespace framereading;
    media::VideoStill still;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return still;
    // Owned from here on, so the returns below close the file. After a failed open there is
    // nothing to close, as FFmpeg frees the context itself.
    std::unique_ptr<AVFormatContext, CloseInput> input(opened);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return still;
    const int videoIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0)
        return still;
    still.duration = durationOf(input.get(), input->streams[videoIndex]);
    // A limit of 0 or less asks for the duration alone and skips the decoding.
    if (maximumSide > 0)
        still.frame = frameAt(input.get(), videoIndex, maximumSide, atSeconds);
    return still;
}

} // namespace videoexport
