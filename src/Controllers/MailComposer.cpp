/*
 * Builds a percent-encoded mailto address from a mail, opens it with the given opener or the
 * desktop, and reports the outcome.
 */
#include "Controllers/MailComposer.h"

#include "platform/ui/DesktopHandOff.h"

#include <QUrlQuery>

namespace ferrolin {

QUrl MailComposer::mailtoURL(const Mail& mail) {
    QStringList recipients;
    // A comma inside an address is encoded, so the commas added by join only separate recipients.
    for (const QString& address : mail.addresses)
        recipients << QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
    QUrl url(u"mailto:"_qs + recipients.join(u','));
    QUrlQuery query;
    // "Q&A" becomes Q%26A, so the ampersand cannot end the subject.
    query.addQueryItem(u"subject"_qs, QString::fromLatin1(QUrl::toPercentEncoding(mail.subject)));
    query.addQueryItem(u"body"_qs, QString::fromLatin1(QUrl::toPercentEncoding(mail.body)));
    url.setQuery(query);
    return url;
}

void MailComposer::compose(const Mail& mail, const Completion& completion, const Opener& opener) {
    const QUrl url = mailtoURL(mail);
    const bool opened = opener ? opener(url) : ui::DesktopHandOff::open(url);
    if (completion)
        completion(opened ? Result::handedOver : Result::failed);
}

} // namespace ferrolin
