// A prepared mail handed to the desktop's mail program: the recipients, subject and plain-text
// body as one mailto address, which the member's mail program opens as a new message to send.
#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>

namespace ferrolin {

struct Mail {
    QStringList addresses;
    QString subject;
    QString body;
};

class MailComposer {
public:
    /// How the hand-over ended: the mail program took the message, or nothing could open it.
    enum class Result { handedOver, failed };
    using Completion = std::function<void(Result result)>;
    /// Opens an address with the desktop; false when nothing there can.
    using Opener = std::function<bool(const QUrl& url)>;

    MailComposer() = delete;

    /// "mailto:" with the recipients in order, then the subject and body, each encoded so that
    /// no character of them can start another field.
    static QUrl mailtoURL(const Mail& mail);
    /// Hands `mail` to the desktop's mail program and calls `completion` once with the outcome.
    static void compose(const Mail& mail, const Completion& completion, const Opener& opener = {});
};

} // namespace ferrolin
