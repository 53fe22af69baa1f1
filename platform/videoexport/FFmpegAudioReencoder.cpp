/*
 * Runs audio through a chain that open() builds once: decoder, resampler, sample queue, AAC
 * encoder, output track. write() pushes one packet through it: decode() takes the frames that come
 * out and tests their start time, queue() converts those kept into the sample queue, and
 * encodeQueued() cuts that into encoder-sized frames for encodeAndWrite(). The queue is needed
 * because decoded frames and encoder frames differ in length. finish() empties the same stages in
 * the same order, so it comes last, after the final write().
 */
#include "platform/videoexport/FFmpegAudioReencoder.h"

#include <algorithm>

namespace videoexport {

namespace {

constexpr int64_t aacBitRate = 128'000;

/// The source's rate when AAC takes it, else 48 kHz.
int encoderRate(const AVCodec* codec, int sourceRate) {
    // A codec without a list states no restriction, so the source's rate stands. A list ends with
    // a 0 entry, which stops the loop below.
    if (!codec->supported_samplerates)
        return sourceRate;
    for (const int* rate = codec->supported_samplerates; *rate; ++rate)
        if (*rate == sourceRate)
            return sourceRate;
    return 48'000;
}

} // namespace

int FFmpegAudioReencoder::open(const AVStream* source, AVFormatContext* output) {
    // Both pointers are borrowed: the input and the output must outlive this object, since
    // decode() reads the source's time base and encode() writes to the output.
    source_ = source;
    output_ = output;
    const AVCodec* decoding = avcodec_find_decoder(source->codecpar->codec_id);
    const AVCodec* encoding = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!decoding)
        return AVERROR_DECODER_NOT_FOUND;
    if (!encoding)
        return AVERROR_ENCODER_NOT_FOUND;
    decoder_.reset(avcodec_alloc_context3(decoding));
    encoder_.reset(avcodec_alloc_context3(encoding));
    if (!decoder_ || !encoder_)
        return AVERROR(ENOMEM);
    if (int failure = avcodec_parameters_to_context(decoder_.get(), source->codecpar); failure < 0)
        return failure;
    decoder_->pkt_timebase = source->time_base;
    if (int failure = avcodec_open2(decoder_.get(), decoding, nullptr); failure < 0)
        return failure;
    // A track that names no layout gets the usual one for its channel count.
    if (decoder_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoder_->ch_layout, decoder_->ch_layout.nb_channels);
    // The encoder and the resampler are both set up from these two numbers, so a track without
    // them is refused here.
    if (decoder_->ch_layout.nb_channels <= 0 || decoder_->sample_rate <= 0)
        return AVERROR_INVALIDDATA;

    encoder_->sample_fmt = encoding->sample_fmts ? encoding->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    encoder_->sample_rate = encoderRate(encoding, decoder_->sample_rate);
    // One channel stays one; six channels become min(6, 2) = 2, and the resampler mixes them down.
    av_channel_layout_default(&encoder_->ch_layout, std::min(decoder_->ch_layout.nb_channels, 2));
    encoder_->bit_rate = aacBitRate;
    // One tick is one sample, which lets encodeQueued() use its running sample count as the
    // timestamp.
    encoder_->time_base = {1, encoder_->sample_rate};
    // Set before the encoder is opened, because opening is when it decides whether its setup data
    // goes into the track header or into the packets.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int failure = avcodec_open2(encoder_.get(), encoding, nullptr); failure < 0)
        return failure;
    stream_ = avformat_new_stream(output, nullptr);
    if (!stream_)
        return AVERROR(ENOMEM);
    stream_->time_base = encoder_->time_base;
    // Copied after opening, since the encoder fills in its setup data and frame size then.
    if (int failure = avcodec_parameters_from_context(stream_->codecpar, encoder_.get());
        failure < 0)
        return failure;

    SwrContext* resampler = nullptr;
    if (int failure = swr_alloc_set_opts2(&resampler, &encoder_->ch_layout, encoder_->sample_fmt,
                                          encoder_->sample_rate, &decoder_->ch_layout,
                                          decoder_->sample_fmt, decoder_->sample_rate, 0, nullptr);
        failure < 0)
        return failure;
    resampler_.reset(resampler);
    if (int failure = swr_init(resampler); failure < 0)
        return failure;
    // Room for one sample is enough to start with: the queue grows when more is written to it.
    queue_.reset(av_audio_fifo_alloc(encoder_->sample_fmt, encoder_->ch_layout.nb_channels, 1));
    return queue_ ? 0 : AVERROR(ENOMEM);
}

void FFmpegAudioReencoder::flush() {
    if (decoder_)
        avcodec_flush_buffers(decoder_.get());
}

int FFmpegAudioReencoder::write(const AVPacket* packet, const RangeTest& inRange) {
    if (int failure = decode(packet, inRange); failure < 0)
        return failure;
    return encodeQueued(false);
}

int FFmpegAudioReencoder::finish(const RangeTest& inRange) {
    // The order follows the chain: each stage must hand on its last samples before the next one is
    // emptied, or the end of the sound would be lost.
    if (int failure = decode(nullptr, inRange); failure < 0)
        return failure;
    // What the resampler still holds.
    if (int failure = queue(nullptr); failure < 0)
        return failure;
    if (int failure = encodeQueued(true); failure < 0)
        return failure;
    // A null frame ends the encoder's stream, so it takes no frame after this.
    return encode(nullptr);
}

int FFmpegAudioReencoder::decode(const AVPacket* packet, const RangeTest& inRange) {
    // The loop below receives until the decoder wants more input, so each call leaves it ready for
    // the next packet. A null packet makes it give out what it holds.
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
        // A frame is kept or dropped whole by its start time, so a cut falls on a frame boundary:
        // with 1024 samples at 48 kHz, to within about 21 ms. A frame without a timestamp is kept.
        const int64_t start = decoded->best_effort_timestamp;
        const bool kept =
            start == AV_NOPTS_VALUE || inRange(double(start) * av_q2d(source_->time_base));
        const int failure = kept ? queue(decoded.get()) : 0;
        av_frame_unref(decoded.get());
        if (failure < 0)
            return failure;
    }
}

int FFmpegAudioReencoder::queue(const AVFrame* decoded) {
    Frame converted(av_frame_alloc());
    if (!converted)
        return AVERROR(ENOMEM);
    converted->format = encoder_->sample_fmt;
    converted->sample_rate = encoder_->sample_rate;
    if (int failure = av_channel_layout_copy(&converted->ch_layout, &encoder_->ch_layout);
        failure < 0)
        return failure;
    // No input drains the resampler's delay at the end.
    const int expected = swr_get_out_samples(resampler_.get(), decoded ? decoded->nb_samples : 0);
    if (expected <= 0)
        return 0;
    converted->nb_samples = expected;
    if (int failure = av_frame_get_buffer(converted.get(), 0); failure < 0)
        return failure;
    const int samples =
        swr_convert(resampler_.get(), converted->data, expected,
                    decoded ? const_cast<const uint8_t**>(decoded->extended_data) : nullptr,
                    decoded ? decoded->nb_samples : 0);
    if (samples < 0)
        return samples;
    if (samples > 0 && av_audio_fifo_write(queue_.get(), reinterpret_cast<void**>(converted->data),
                                           samples) < samples)
        return AVERROR(ENOMEM);
    return 0;
}

int FFmpegAudioReencoder::encodeQueued(bool all) {
    // A frame size of 0 means that the encoder takes any length; 1024 is then used as the piece
    // size.
    const int frameSize = encoder_->frame_size > 0 ? encoder_->frame_size : 1024;
    // With frames of 1024, a queue of 2500 samples gives two frames, stamped 0 and 1024, and keeps
    // 452. When `all` is set, those 452 follow as a short frame stamped 2048. A short frame is
    // allowed just at the end of the stream, so `all` belongs to finish().
    while (av_audio_fifo_size(queue_.get()) >= frameSize ||
           (all && av_audio_fifo_size(queue_.get()) > 0)) {
        Frame frame(av_frame_alloc());
        if (!frame)
            return AVERROR(ENOMEM);
        frame->format = encoder_->sample_fmt;
        frame->sample_rate = encoder_->sample_rate;
        frame->nb_samples = std::min(frameSize, av_audio_fifo_size(queue_.get()));
        if (int failure = av_channel_layout_copy(&frame->ch_layout, &encoder_->ch_layout);
            failure < 0)
            return failure;
        if (int failure = av_frame_get_buffer(frame.get(), 0); failure < 0)
            return failure;
        if (av_audio_fifo_read(queue_.get(), reinterpret_cast<void**>(frame->data),
                               frame->nb_samples) < frame->nb_samples)
            return AVERROR(EIO);
        frame->pts = samplesEncoded_;
        samplesEncoded_ += frame->nb_samples;
        if (int failure = encode(frame.get()); failure < 0)
            return failure;
    }
    return 0;
}

int FFmpegAudioReencoder::encode(const AVFrame* frame) {
    return encodeAndWrite(encoder_.get(), frame, output_, stream_);
}

} // namespace videoexport
