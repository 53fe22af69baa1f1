#include "platform/extension/CommandLineItems.h"

#include "platform/foundation/URLHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <unistd.h>

namespace extension {

namespace {

ExtensionError readError(const QString& description) {
    return ExtensionError{QString::fromLatin1(CommandLineItems::errorDomain), 1, description};
}

/// The text of `bytes`, which must be UTF-8 and within the bound.
ItemProvider::LoadResult text(const QByteArray& bytes, bool cutShort) {
    if (cutShort)
        return readError(u"The shared text is too long."_qs);
    // Stateless: a sequence cut off at the end is an error too, not left for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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

std::shared_ptr<ItemProvider> streamText(FILE* input) {
    return std::make_shared<ItemProvider>(
        QString::fromLatin1(ItemProvider::plainTextTypeIdentifier),
        [input]() -> ItemProvider::LoadResult {
            QFile stream;
            if (!stream.open(input, QIODevice::ReadOnly))
                return readError(u"The shared text cannot be read."_qs);
            return readBounded(stream);
        });
}

} // namespace

std::vector<ExtensionItem> CommandLineItems::items(const QStringList& arguments, FILE* input) {
    if (arguments.isEmpty()) {
        if (!input || isatty(fileno(input)))
            return {};
        return {ExtensionItem{std::vector{streamText(input)}}};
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
