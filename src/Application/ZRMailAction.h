// Sends an e-mail on the member's behalf. The desktop has no composer of its own, so the mail
// goes to the desktop's mail handler as a "mailto:" URL (through the application's URL opener,
// which hands it to xdg-open). Each part is percent-encoded on its own, so "&", "=", "+", "?"
// and "#" in the subject or the body stay text; recipients are separated by "%2C".
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ferrolin {

class ZRMailAction {
public:
    /// Opens the mail URL; nothing happens when it cannot be built. When the desktop has no
    /// mail program to take it, a toast says so.
    static void send(const QStringList& recipients, const QString& subject, const QString& body);
    /// "mailto:<recipients>?subject=<subject>&body=<body>", or nothing.
    static std::optional<QUrl> mailtoURL(const QStringList& recipients, const QString& subject,
                                         const QString& body);
};

} // namespace ferrolin
