/*
 * Builds one feedback mail (recipient, subject and info lines) in two forms: as a URL for a given
 * session, or sent at once for the shared session.
 */
#include "Application/Settings/FeedbackMailAction.h"

#include "Application/ZRMailAction.h"
#include "Extensions/Localizable.h"
#include "Lib/FeedbackInfo.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"

namespace ferrolin {

QString FeedbackMailAction::recipient() {
    const QVariant configured =
        foundation::Bundle::main().objectForInfoDictionaryKey(u"ZRFeedbackEmailAddress"_qs);
    // A missing key yields a variant that is not a string, so it falls back too; text that is
    // empty is still returned as configured.
    if (configured.typeId() == QMetaType::QString)
        return configured.toString();
    return Localizable::feedbackMailAddress();
}

std::optional<QUrl> FeedbackMailAction::mailtoURL(const SessionCache& session) {
    return ZRMailAction::mailtoURL({recipient()}, Localizable::feedbackMailSubject(),
                                   FeedbackInfo::infoLines(session).join(u'\n'));
}

void FeedbackMailAction::perform() {
    ZRMailAction::send({recipient()}, Localizable::feedbackMailSubject(),
                       FeedbackInfo::infoLines(SessionCache::sharedInstance()).join(u'\n'));
}

} // namespace ferrolin
