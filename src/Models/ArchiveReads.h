// Reads and writes of the optional values that the archivable models keep: an absent value is
// written as nothing under its key and reads back as absent; URLs are kept as their text.
#pragma once

#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace ferrolin {

class ArchiveReads {
public:
    ArchiveReads() = delete;

    static void encode(storage::KeyedArchiver& coder, const QString& key,
                       const std::optional<QString>& text);
    static void encode(storage::KeyedArchiver& coder, const QString& key,
                       const std::optional<QUrl>& url);
    static void encode(storage::KeyedArchiver& coder, const QString& key,
                       const std::optional<QStringList>& texts);
    static void encode(storage::KeyedArchiver& coder, const QString& key,
                       const std::optional<qint64>& number);

    static std::optional<QString> text(const storage::KeyedUnarchiver& coder, const QString& key);
    static std::optional<QUrl> url(const storage::KeyedUnarchiver& coder, const QString& key);
    /// An array whose elements are all texts.
    static std::optional<QStringList> texts(const storage::KeyedUnarchiver& coder,
                                            const QString& key);
    /// An integer number (a double without a fraction counts).
    static std::optional<qint64> integer(const storage::KeyedUnarchiver& coder, const QString& key);
};

} // namespace ferrolin
