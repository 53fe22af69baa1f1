/*
 * Builds a "mailto:" URL from separately escaped parts and passes it to the application's opener,
 * reporting only a failure to open.
 */
#include "Application/ZRMailAction.h"

#include "Extensions/Localizable.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/Application.h"

namespace ferrolin {

namespace {

// Letters, digits and "-._~" stay; everything else is escaped as UTF-8 (addresses keep "@").
QString encodedMailPart(const QString& text) {
    // "a&b c" becomes "a%26b%20c" and "é" becomes "%C3%A9". The result is pure ASCII, so
    // fromLatin1 loses nothing.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

} // namespace

std::optional<QUrl> ZRMailAction::mailtoURL(const QStringList& recipients, const QString& subject,
                                            const QString& body) {
    QStringList encodedRecipients;
    for (const QString& recipient : recipients)
        encodedRecipients << QString::fromLatin1(recipient.toUtf8().toPercentEncoding("@"));
    // Recipients r1 and r2 give "mailto:r1%2Cr2?subject=...". Subject and body are present even
    // when empty.
    const QString text = u"mailto:"_qs + encodedRecipients.join(u"%2C"_qs) + u"?subject="_qs +
                         encodedMailPart(subject) + u"&body="_qs + encodedMailPart(body);
    // Strict mode rejects a malformed text instead of repairing it, so mailtoURL returns nothing.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void ZRMailAction::send(const QStringList& recipients, const QString& subject,
                        const QString& body) {
    if (const std::optional<QUrl> url = mailtoURL(recipients, subject, body))
        ui::Application::shared().openURL(*url, [](bool opened) {
            // The result arrives through a callback; success shows nothing.
            if (!opened)
                ZRStatusAlertController::shared().showFloatingAlert(
                    Localizable::mailNotHandedOver());
        });
}

} // namespace ferrolin
