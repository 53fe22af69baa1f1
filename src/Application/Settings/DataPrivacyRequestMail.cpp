#include "Application/Settings/DataPrivacyRequestMail.h"

#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"

namespace ferrolin {

namespace {

QString infoText(const char* key) {
    return foundation::Bundle::main()
        .objectForInfoDictionaryKey(QString::fromLatin1(key))
        .toString();
}

} // namespace

QString DataPrivacyRequestMail::supportAddress() {
    return infoText("ZRSupportEmailAddress");
}

QString DataPrivacyRequestMail::helpArticleLink() {
    return infoText("ZRDataPrivacyHelpUrl");
}

DataPrivacyRequestMail DataPrivacyRequestMail::make(Kind kind, const SessionCache& session) {
    const std::optional<Program>& program = session.program();
    const std::optional<ProgramMembership>& membership = session.programMembership();
    const std::optional<ProfileModel>& profile = session.profile();
    const QString name = program ? program->name.value_or(QString()) : QString();

    DataPrivacyRequestMail mail;
    mail.recipients << supportAddress();
    if (program && program->gdprEnabled && program->gdprContacts)
        mail.recipients << *program->gdprContacts;

    const bool exporting = kind == Kind::exportData;
    mail.subject = exporting ? u"Request to export my personal data for %1"_qs.arg(name)
                             : u"Request to erase my personal data for "_qs + name;
    const QString introduction =
        exporting
            ? u"Please export my personal data related to "_qs + name +
                  u". I understand the exported data will be returned to this email address.\n\n"
                  "**** Do not edit content below ****\n\n A user just submitted a request "
                  "related to data privacy - Export All My Personal Data. As your company is the "
                  "Data Controller per GDPR standards, you are receiving this request for "
                  "resolution.\n\nPlease refer to the member's identifying data below:\n"_qs
            : u"Please erase my personal data related to "_qs + name +
                  u". I understand this request will inactivate my account in all communities "
                  "tied to this account.\n\n**** Do not edit content below ****\n\nA user just "
                  "submitted a request related to data privacy - Erase All My Personal Data. As "
                  "your company is the Data Controller per GDPR standards, you are receiving "
                  "this request for resolution.\n\nPlease refer to the member's identifying "
                  "data below:\n"_qs;
    const QString email = profile && profile->email ? *profile->email : u"n/a"_qs;
    const QString alternateId =
        membership && membership->alternateId ? *membership->alternateId : u"n/a"_qs;
    mail.body = introduction + u"\nUser: "_qs +
                (profile ? profile->firstName.value_or(QString()) : QString()) + u' ' +
                (profile ? profile->lastName.value_or(QString()) : QString()) + u"\nEmail: "_qs +
                email + u"\nAltername Identifier: "_qs + alternateId + u"\nProgram: "_qs + name +
                u"\nM: "_qs + QString::number(membership ? membership->id : -1) + u"\nA: "_qs +
                QString::number(membership ? membership->advocateID : -1) +
                u"\n\nFor reference, here is a link to the Corvantis Knowledge Base article on "
                "how to Export or Erase a user: "_qs +
                helpArticleLink();
    return mail;
}

} // namespace ferrolin
