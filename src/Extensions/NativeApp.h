// Turns the web address of an Instagram post or a Pinterest pin into the address that opens
// the same post in the network's own app. It only builds addresses: it never opens anything
// and never asks whether an app is installed.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <optional>

namespace ferrolin {

class NativeApp {
public:
    NativeApp() = delete;

    /// The Instagram address when there is one, else the Pinterest address, else nothing.
    static std::optional<QUrl> URLForNativeApp(const std::optional<QUrl>& url);
    /// "pinterest://pin/<number>" for exactly https://www.pinterest.com/pin/<number>/.
    static std::optional<QUrl> URLForPinterestPost(const QUrl& url);
    /// "instagram://media?id=<number>" for https://[www?]instagram.com/p/<short code>/..., the
    /// short code read as a base-64 number. Nothing for a number of 0 or one beyond 64 bits.
    static std::optional<QUrl> URLForInstagramPost(const QUrl& url);
    /// Capture group 1 of the first match of `regex` in `text`, or nothing.
    static std::optional<QString> firstMatchInString(const QString& text,
                                                     const QRegularExpression& regex);

    /// The media number of an Instagram short code (URL-safe Base64 alphabet, most significant
    /// character first), or nothing when a character is outside the alphabet or the number
    /// does not fit in 64 bits.
    static std::optional<quint64> mediaIdentifier(const QString& shortCode);
};

} // namespace ferrolin
