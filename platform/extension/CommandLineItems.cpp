#include "platform/extension/CommandLineItems.h"

#include "platform/foundation/URLHelpers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace extension {

namespace {

ExtensionError readError(const QString& description) {
    return ExtensionError{QString::fromLatin1(CommandLineItems::errorDomain), 1, description};
}

/// The text of `bytes`, which must be UTF-8 and within the bound. Of a text that stopped
/// arriving before its end (`whole` false), a character cut off at the end is left out.
ItemProvider::LoadResult text(const QByteArray& bytes, bool cutShort, bool whole = true) {
    if (cutShort)
        return readError(u"The shared text is too long."_qs);
    // Stateless for a whole text: a sequence cut off at its end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           whole ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return readError(u"The shared text is not UTF-8 text."_qs);
    return QVariant(decoded);
}

/// Reads at most the bound and one byte more, so that a longer text shows as cut short.
ItemProvider::LoadResult readBounded(QIODevice& device) {
    const QByteArray bytes = device.read(CommandLineItems::maximumTextBytes + 1);
    return text(bytes.left(CommandLineItems::maximumTextBytes),
                bytes.size() > CommandLineItems::maximumTextBytes);
}

std::shared_ptr<ItemProvider> fileText(const QString& path) {
    return std::make_shared<ItemProvider>(
        QString::fromLatin1(ItemProvider::plainTextTypeIdentifier),
        [path]() -> ItemProvider::LoadResult {
            // Only a regular file: a device or a pipe would never end.
            QFile file(path);
            if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
                return readError(u"The shared file cannot be read."_qs);
            return readBounded(file);
        });
}

/// A pipe that becomes readable, and stays so, once the reads are to stop: a read waits on it
/// beside its input.
const std::array<int, 2>& stopPipe() {
    static const std::array<int, 2> pipe = [] {
        std::array<int, 2> ends{-1, -1};
        if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            ends = {-1, -1};
        return ends;
    }();
    return pipe;
}

/// Reads `descriptor` until it ends, the bound and one byte more have come, the time limit
/// passes or the reads are stopped, whichever is first.
ItemProvider::LoadResult readStream(int descriptor, int timeLimitMs) {
    const QDeadlineTimer deadline(timeLimitMs);
    QByteArray bytes;
    bool ended = false;
    char buffer[64 * 1024];
    while (!ended && bytes.size() <= CommandLineItems::maximumTextBytes) {
        pollfd ready[] = {{descriptor, POLLIN, 0}, {stopPipe()[0], POLLIN, 0}};
        const int polled = ::poll(ready, 2, int(deadline.remainingTime()));
        if (polled == 0 || (polled > 0 && ready[1].revents != 0))
            break;
        const qint64 wanted =
            std::min<qint64>(sizeof buffer, CommandLineItems::maximumTextBytes + 1 - bytes.size());
        const ssize_t got = polled < 0 ? -1 : ::read(descriptor, buffer, size_t(wanted));
        if (got < 0 && errno != EINTR && errno != EAGAIN)
            return readError(u"The shared text cannot be read."_qs);
        if (got > 0)
            bytes.append(buffer, got);
        ended = got == 0;
        if (deadline.hasExpired())
            break;
    }
    return text(bytes.left(CommandLineItems::maximumTextBytes),
                bytes.size() > CommandLineItems::maximumTextBytes, ended);
}

std::shared_ptr<ItemProvider> streamText(FILE* input, int timeLimitMs) {
    const int descriptor = fileno(input);
    return std::make_shared<ItemProvider>(
        QString::fromLatin1(ItemProvider::plainTextTypeIdentifier),
        [descriptor, timeLimitMs] { return readStream(descriptor, timeLimitMs); });
}

} // namespace

void CommandLineItems::stopReading() {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(stopPipe()[1], &byte, 1);
}

std::vector<ExtensionItem> CommandLineItems::items(const QStringList& arguments, FILE* input,
                                                   int inputTimeLimitMs) {
    if (arguments.isEmpty()) {
        if (!input || isatty(fileno(input)))
            return {};
        return {ExtensionItem{std::vector{streamText(input, inputTimeLimitMs)}}};
    }
    std::vector<std::shared_ptr<ItemProvider>> attachments;
    for (const QString& argument : arguments) {
        const std::optional<QUrl> url = foundation::URLHelpers::url(argument);
        if (!url || url->isRelative()) {
            attachments.clear();
            break;
        }
        attachments.push_back(
            url->isLocalFile() ? fileText(url->toLocalFile())
                               : ItemProvider::withItem(
                                     QString::fromLatin1(ItemProvider::urlTypeIdentifier), *url));
    }
    if (attachments.empty())
        attachments.push_back(ItemProvider::withItem(
            QString::fromLatin1(ItemProvider::plainTextTypeIdentifier), arguments.join(u' ')));
    return {ExtensionItem{std::move(attachments)}};
}

} // namespace extension
