// The mails a member of a program with data-privacy handling sends to ask for all personal data
// to be exported or erased: to the operator's support address and the program's data-protection
// contacts, with a fixed request text and the member's identifying data. Missing program,
// membership or profile never stop a request: placeholders take their place.
#pragma once

#include <QString>
#include <QStringList>

namespace ferrolin {

class SessionCache;

struct DataPrivacyRequestMail {
    enum class Kind { exportData, eraseData };

    QStringList recipients;
    QString subject;
    QString body;

    /// The request of `kind` from what `session` holds now.
    static DataPrivacyRequestMail make(Kind kind, const SessionCache& session);
    /// The operator's support address (the Info.plist's "ZRSupportEmailAddress").
    static QString supportAddress();
    /// The operator's help article on exporting or erasing a member's data (the Info.plist's
    /// "ZRDataPrivacyHelpUrl").
    static QString helpArticleLink();
};

} // namespace ferrolin
