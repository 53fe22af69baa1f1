/*
 * Transcodes a video into an MP4 whose picture fits a given box, optionally cut to a range of
 * seconds. transcode() has Transcode write to a partial file and renames it when that succeeds.
 * Transcode::run() opens the input, the decoder and the output, seeks, then copies: video packets
 * are decoded, scaled and encoded, while audio is either passed on as it is or sent through
 * FFmpegAudioReencoder. The setup order matters, since the encoder is sized from the decoder, and
 * the tracks must exist before the header is written. Video and audio share one range test and one
 * shift that puts the range's start at 0.
 */
#include "platform/videoexport/FFmpegVideoTranscoder.h"

#include "platform/videoexport/FFmpegAudioReencoder.h"
#include "platform/videoexport/FFmpegHandles.h"

#include <QFile>
#include <QSize>

extern "C" {
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace videoexport {

namespace {

using media::VideoTranscodeResult;

QString describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

/// The picture size that fits `width` x `height` into the box (turned to the picture's own
/// orientation), never larger than the source; both sides even, as 4:2:0 needs.
QSize fittedSize(int width, int height, const media::VideoTranscodeSettings& settings) {
    int boxWidth = settings.maximumWidth;
    int boxHeight = settings.maximumHeight;
    // The box is turned to match a portrait source: 2160 x 3840 against 1920 x 1080 is measured
    // against 1080 x 1920 and comes out at half size, 1080 x 1920.
    if (height > width)
        std::swap(boxWidth, boxHeight);
    double scale = std::min(double(boxWidth) / width, double(boxHeight) / height);
    scale = std::min(scale, 1.0);
    // Rounds down to an even number, so 853 becomes 852, with 2 as the least.
    const auto even = [](double side) { return std::max(2, int(side / 2) * 2); };
    return {even(width * scale), even(height * scale)};
}

// Tries libx264 first, then another H.264 encoder, then MPEG-4. Null when the library has none of
// them; openEncoder() chooses its quality settings by the codec found.
const AVCodec* videoEncoder() {
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264"))
        return x264;
    if (const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264))
        return h264;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

/// One transcode's state; every step returns 0 or a negative FFmpeg error.
class Transcode {
public:
    // Both arguments are kept by reference, so they must outlive the object. The flag may be set
    // from another thread while run() is working.
    Transcode(const media::VideoTranscodeSettings& settings, const std::atomic_bool& cancelled)
        : settings_(settings), cancelled_(cancelled) {}

    // To be called once per object: the steps fill the members that later steps read. Each step
    // counts a non-zero return as failure, so a step must turn a positive success code into 0.
    VideoTranscodeResult run(const QByteArray& source, const QByteArray& destination) {
        if (int failure = openInput(source))
            return failed(failure, "cannot read the video");
        if (int failure = openDecoder())
            return failed(failure, "cannot decode the video track");
        if (int failure = openOutput(destination))
            return failed(failure, "cannot write the output file");
        if (int failure = seekToStart())
            return failed(failure, "cannot find the start of the range");
        // Cancelling makes copy() return an error like other failures, so the flag decides what is
        // reported. An error that occurs while the flag is set is therefore reported as cancelled
        // too.
        if (int failure = copy())
            return cancelled_ ? VideoTranscodeResult{VideoTranscodeResult::Status::cancelled, {}}
                              : failed(failure, "cannot transcode the video");
        if (int failure = av_write_trailer(output_.get()))
            return failed(failure, "cannot finish the output file");
        return {VideoTranscodeResult::Status::completed, {}};
    }

private:
    static VideoTranscodeResult failed(int code, const char* what) {
        return {VideoTranscodeResult::Status::failed,
                QString::fromLatin1(what) + QStringLiteral(": ") + describe(code)};
    }

    int openInput(const QByteArray& source) {
        AVFormatContext* input = nullptr;
        if (int failure = avformat_open_input(&input, source.constData(), nullptr, nullptr))
            return failure;
        input_.reset(input);
        if (int failure = avformat_find_stream_info(input, nullptr); failure < 0)
            return failure;
        videoIndex_ = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoIndex_ < 0)
            return videoIndex_;
        // Passing the video's index prefers audio from the same program. A negative answer means
        // that there is no audio, which isn't an error: the output then has a picture track alone.
        audioIndex_ = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
        return 0;
    }

    /// Moves to the key frame at or before the range's start; frames before it are dropped
    /// as they are decoded.
    int seekToStart() {
        if (settings_.startSeconds <= 0)
            return 0;
        // Stream -1 makes the seek count in AV_TIME_BASE units, so 2.5 seconds is 2,500,000.
        const auto target = int64_t(settings_.startSeconds * AV_TIME_BASE);
        const int sought = av_seek_frame(input_.get(), -1, target, AVSEEK_FLAG_BACKWARD);
        if (sought < 0)
            return sought;
        // Decoders keep state from the packets before a seek, which must be dropped before packets
        // from the new position arrive. The audio decoder already exists here because openOutput()
        // ran earlier.
        avcodec_flush_buffers(decoder_.get());
        if (reencodedAudio_)
            reencodedAudio_->flush();
        return 0;
    }

    // The range includes its start and excludes its end: for 1 to 2 seconds, a frame at 1.0 is
    // kept and one at 2.0 is not. The microsecond of slack keeps rounding from moving a frame
    // across a border. A negative end means no end.
    bool beforeStart(double seconds) const { return seconds < settings_.startSeconds - 1e-6; }
    bool pastEnd(double seconds) const {
        return settings_.endSeconds >= 0 && seconds >= settings_.endSeconds - 1e-6;
    }
    FFmpegAudioReencoder::RangeTest inRange() const {
        // The lambda captures this object, so the test must not be used after the object is gone.
        return [this](double seconds) { return !beforeStart(seconds) && !pastEnd(seconds); };
    }

    int openDecoder() {
        const AVStream* stream = input_->streams[videoIndex_];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec)
            return AVERROR_DECODER_NOT_FOUND;
        decoder_.reset(avcodec_alloc_context3(codec));
        if (!decoder_)
            return AVERROR(ENOMEM);
        if (int failure = avcodec_parameters_to_context(decoder_.get(), stream->codecpar))
            return failure;
        // 0 lets libavcodec choose the number of threads.
        decoder_->thread_count = 0;
        decoder_->pkt_timebase = stream->time_base;
        return avcodec_open2(decoder_.get(), codec, nullptr);
    }

    int openOutput(const QByteArray& destination) {
        AVFormatContext* output = nullptr;
        // The format is named outright because the file name ends in ".partial", from which it
        // couldn't be guessed.
        if (int failure =
                avformat_alloc_output_context2(&output, nullptr, "mp4", destination.constData());
            failure < 0)
            return failure;
        output_.reset(output);
        // Comes before the audio so that the picture is the output's first track; it needs output_
        // to be set.
        if (int failure = openEncoder())
            return failure;
        if (audioIndex_ >= 0) {
            const AVCodecParameters* audio = input_->streams[audioIndex_]->codecpar;
            // A track that MPEG-4 carries as it is goes along untouched; any other is encoded
            // anew.
            if (avformat_query_codec(output->oformat, audio->codec_id, FF_COMPLIANCE_NORMAL) != 1) {
                reencodedAudio_.emplace();
                if (int failure = reencodedAudio_->open(input_->streams[audioIndex_], output);
                    failure < 0)
                    return failure;
            } else {
                AVStream* copied = avformat_new_stream(output, nullptr);
                if (!copied)
                    return AVERROR(ENOMEM);
                if (int failure = avcodec_parameters_copy(copied->codecpar, audio))
                    return failure;
                // The tag belongs to the source's container and may mean nothing in MP4; 0 lets
                // the muxer choose its own.
                copied->codecpar->codec_tag = 0;
                copied->time_base = input_->streams[audioIndex_]->time_base;
                audioOut_ = copied;
            }
        }
        // Opened after the tracks are set up, so that a missing codec fails before a file is
        // created.
        if (int failure = avio_open(&output->pb, destination.constData(), AVIO_FLAG_WRITE);
            failure < 0)
            return failure;
        AVDictionary* options = nullptr;
        if (settings_.fastStart)
            av_dict_set(&options, "movflags", "+faststart", 0);
        const int written = avformat_write_header(output, &options);
        // The header call takes out the options it used and leaves the rest in the dictionary,
        // which still has to be freed, also on failure.
        av_dict_free(&options);
        // A successful header call may return a positive number, which run() would take for a
        // failure.
        return written < 0 ? written : 0;
    }

    int openEncoder() {
        const AVCodec* codec = videoEncoder();
        if (!codec)
            return AVERROR_ENCODER_NOT_FOUND;
        encoder_.reset(avcodec_alloc_context3(codec));
        if (!encoder_)
            return AVERROR(ENOMEM);
        const AVStream* source = input_->streams[videoIndex_];
        const QSize size = fittedSize(decoder_->width, decoder_->height, settings_);
        AVRational rate = av_guess_frame_rate(input_.get(), const_cast<AVStream*>(source), nullptr);
        // An unknown rate comes back as 0/1, which can't be inverted into a time base, so 30
        // frames a second is assumed.
        if (rate.num <= 0 || rate.den <= 0)
            rate = {30, 1};
        encoder_->width = size.width();
        encoder_->height = size.height();
        encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
        // Both sides are scaled by the same factor, apart from the rounding to even, so the pixel
        // shape of the source still holds.
        encoder_->sample_aspect_ratio = decoder_->sample_aspect_ratio;
        encoder_->framerate = rate;
        // One tick is one frame at the guessed rate: 30000/1001 frames a second gives a tick of
        // 1001/30000 s. encodeScaled() rounds timestamps to these ticks.
        encoder_->time_base = av_inv_q(rate);
        encoder_->thread_count = 0;
        if (codec->id == AV_CODEC_ID_H264) {
            // For H.264 the encoder is steered by quality, so no bit rate is set; the MPEG-4
            // fallback gets a fixed one instead.
            av_opt_set(encoder_->priv_data, "preset", "veryfast", 0);
            av_opt_set(encoder_->priv_data, "crf", "23", 0);
        } else {
            encoder_->bit_rate = 5'000'000;
        }
        // Must precede avcodec_open2(): MP4 stores the encoder's setup data once in the track
        // header, not in the packets.
        if (output_->oformat->flags & AVFMT_GLOBALHEADER)
            encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (int failure = avcodec_open2(encoder_.get(), codec, nullptr))
            return failure;
        // The stream belongs to output_; the member merely points to it.
        videoOut_ = avformat_new_stream(output_.get(), nullptr);
        if (!videoOut_)
            return AVERROR(ENOMEM);
        videoOut_->time_base = encoder_->time_base;
        videoOut_->avg_frame_rate = rate;
        if (int failure = avcodec_parameters_from_context(videoOut_->codecpar, encoder_.get());
            failure < 0)
            return failure;
        if (int failure = keepDisplayMatrix(*source); failure < 0)
            return failure;
        // Needed even when the size stays the same, because it also converts the source's pixel
        // format to the encoder's.
        scaler_.reset(sws_getContext(decoder_->width, decoder_->height, decoder_->pix_fmt,
                                     size.width(), size.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                     nullptr, nullptr, nullptr));
        return scaler_ ? 0 : AVERROR(EINVAL);
    }

    /// The pictures are encoded as they are stored; the turn with which they are shown (a
    /// phone's portrait recording is stored on its side) goes along with them.
    int keepDisplayMatrix(const AVStream& source) {
        size_t size = 0;
        const uint8_t* matrix = av_stream_get_side_data(&source, AV_PKT_DATA_DISPLAYMATRIX, &size);
        if (!matrix || size == 0)
            return 0;
        uint8_t* kept = av_stream_new_side_data(videoOut_, AV_PKT_DATA_DISPLAYMATRIX, size);
        if (!kept)
            return AVERROR(ENOMEM);
        std::memcpy(kept, matrix, size);
        return 0;
    }

    // Reads packets in file order and sends each to its track's path, until the input ends or a
    // video frame lies past the range. Then the stages are emptied: the video decoder, the
    // re-encoded audio and last the video encoder, which must come after the decoder because the
    // decoder's last frames still go into it.
    int copy() {
        Packet packet(av_packet_alloc());
        if (!packet)
            return AVERROR(ENOMEM);
        while (!reachedEnd_) {
            if (cancelled_)
                return AVERROR_EXIT;
            const int read = av_read_frame(input_.get(), packet.get());
            // The end of the input is the normal way out; another read error fails the whole
            // transcode.
            if (read == AVERROR_EOF)
                break;
            if (read < 0)
                return read;
            int failure = 0;
            if (packet->stream_index == videoIndex_)
                failure = decode(packet.get());
            else if (packet->stream_index == audioIndex_ && reencodedAudio_)
                failure = reencodedAudio_->write(packet.get(), inRange());
            else if (packet->stream_index == audioIndex_ && audioOut_)
                failure = writeAudio(packet.get());
            // The packet is reused, so its data is released here before a failure is acted on.
            // Packets of other tracks come straight here and are dropped.
            av_packet_unref(packet.get());
            if (failure < 0)
                return failure;
        }
        if (int failure = decode(nullptr); failure < 0)
            return failure;
        if (reencodedAudio_)
            if (int failure = reencodedAudio_->finish(inRange()); failure < 0)
                return failure;
        return encode(nullptr);
    }

    /// Sends `packet` (none: the end) to the decoder and encodes every frame it gives.
    int decode(const AVPacket* packet) {
        if (int failure = avcodec_send_packet(decoder_.get(), packet);
            failure < 0 && failure != AVERROR_EOF)
            return failure;
        Frame decoded(av_frame_alloc());
        if (!decoded)
            return AVERROR(ENOMEM);
        while (true) {
            const int received = avcodec_receive_frame(decoder_.get(), decoded.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return 0;
            if (received < 0)
                return received;
            // Checked for each frame as well as in copy(), because one packet, or the drain at the
            // end, can release several frames, each costly to encode.
            if (cancelled_)
                return AVERROR_EXIT;
            // Once the end is reached, the remaining frames are still received, to empty the
            // decoder, but they aren't encoded.
            const int failure = reachedEnd_ ? 0 : encodeScaled(decoded.get());
            av_frame_unref(decoded.get());
            if (failure < 0)
                return failure;
        }
    }

    int encodeScaled(const AVFrame* decoded) {
        // A frame without a timestamp can't be placed in the range, so it is encoded.
        if (decoded->best_effort_timestamp != AV_NOPTS_VALUE) {
            const double seconds =
                decoded->best_effort_timestamp * av_q2d(input_->streams[videoIndex_]->time_base);
            if (beforeStart(seconds))
                return 0;
            if (pastEnd(seconds)) {
                // Decoders give frames in the order they are shown, so the ones after this lie
                // past the end too. The flag stops the reading in copy().
                reachedEnd_ = true;
                return 0;
            }
        }
        Frame scaled(av_frame_alloc());
        if (!scaled)
            return AVERROR(ENOMEM);
        // The buffer is allocated from the format and size, so these are set first. A new frame is
        // made each time, since the encoder may still hold the previous one.
        scaled->format = AV_PIX_FMT_YUV420P;
        scaled->width = encoder_->width;
        scaled->height = encoder_->height;
        if (int failure = av_frame_get_buffer(scaled.get(), 0))
            return failure;
        sws_scale(scaler_.get(), decoded->data, decoded->linesize, 0, decoder_->height,
                  scaled->data, scaled->linesize);
        const int64_t timestamp = decoded->best_effort_timestamp;
        // Without a timestamp, the frame takes the next free tick.
        int64_t pts = nextPts_;
        if (timestamp != AV_NOPTS_VALUE) {
            const double seconds = timestamp * av_q2d(input_->streams[videoIndex_]->time_base);
            // The range's start becomes 0: with a start of 10 s and 30 frames a second, a frame at
            // 10.5 s gets tick 15.
            pts = std::llround((seconds - std::max(0.0, settings_.startSeconds)) /
                               av_q2d(encoder_->time_base));
        }
        // Timestamps must rise for the encoder, whatever the source holds.
        if (pts < nextPts_)
            pts = nextPts_;
        // Holds the lowest tick still free. If tick 15 was just used and the next frame also
        // rounds to 15, it gets 16 instead.
        nextPts_ = pts + 1;
        scaled->pts = pts;
        return encode(scaled.get());
    }

    /// Sends `frame` (none: the end) to the encoder and writes every packet it gives.
    int encode(const AVFrame* frame) {
        return encodeAndWrite(encoder_.get(), frame, output_.get(), videoOut_);
    }

    // Passes a packet on without decoding it, so the range is cut at packet borders. Returning 0
    // for a packet out of range drops it without stopping the transcode.
    int writeAudio(AVPacket* packet) {
        const AVRational base = input_->streams[audioIndex_]->time_base;
        if (packet->pts != AV_NOPTS_VALUE) {
            const double seconds = packet->pts * av_q2d(base);
            if (beforeStart(seconds) || pastEnd(seconds))
                return 0;
        }
        // The same shift as for the video, in the track's own units: a start of 2 s at 1/48000 is
        // 96,000 ticks, so timestamp 100,000 becomes 4,000. Both timestamps move together, which
        // keeps the distance between them.
        if (settings_.startSeconds > 0) {
            const auto offset = std::llround(settings_.startSeconds / av_q2d(base));
            if (packet->pts != AV_NOPTS_VALUE)
                packet->pts -= offset;
            if (packet->dts != AV_NOPTS_VALUE)
                packet->dts -= offset;
        }
        // The muxer may have changed the track's time base when it wrote the header, so the
        // source's units are converted to the present ones.
        av_packet_rescale_ts(packet, base, audioOut_->time_base);
        packet->stream_index = audioOut_->index;
        // The byte position refers to the source file, so it is marked as unknown.
        packet->pos = -1;
        const int written = av_interleaved_write_frame(output_.get(), packet);
        return written < 0 ? written : 0;
    }

    const media::VideoTranscodeSettings& settings_;
    const std::atomic_bool& cancelled_;
    // Members are destroyed in reverse order, so the codecs and the audio re-encoder, which
    // borrows streams of both contexts, go before the output and the input.
    Input input_;
    Output output_;
    Codec decoder_;
    Codec encoder_;
    Scaler scaler_;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    AVStream* videoOut_ = nullptr;
    // Set just when the audio is copied as it is. When it is re-encoded, reencodedAudio_ holds a
    // value instead; without audio, both stay empty.
    AVStream* audioOut_ = nullptr;
    std::optional<FFmpegAudioReencoder> reencodedAudio_;
    int64_t nextPts_ = 0;
    bool reachedEnd_ = false;
};

} // namespace

VideoTranscodeResult FFmpegVideoTranscoder::transcode(const QString& sourcePath,
                                                      const QString& destinationPath,
                                                      const media::VideoTranscodeSettings& settings,
                                                      const std::atomic_bool& cancelled) {
    const QString partial = destinationPath + QStringLiteral(".partial");
    VideoTranscodeResult result;
    {
        // The inner block destroys the object, and with it closes the output file, before the file
        // is renamed or removed below.
        Transcode transcode(settings, cancelled);
        result = transcode.run(QFile::encodeName(sourcePath), QFile::encodeName(partial));
    }
    // QFile::rename() doesn't overwrite, so an existing file at the destination makes the result a
    // failure. The destination name appears just once the file is complete.
    if (result.status == VideoTranscodeResult::Status::completed &&
        !QFile::rename(partial, destinationPath))
        result = {VideoTranscodeResult::Status::failed,
                  QStringLiteral("cannot move the output file into place")};
    // Clears away what a failed or cancelled run wrote. After a successful rename there is no file
    // under this name, and the call changes nothing.
    QFile::remove(partial);
    return result;
}

} // namespace videoexport
