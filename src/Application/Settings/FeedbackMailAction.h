// The organisation menu's feedback mail: to the app's feedback address, with the app, member and
// device lines, handed to the desktop's mail program as a mailto address. The desktop reports
// nothing back once the mail program has it, so no outcome event follows the hand-over.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class SessionCache;

class FeedbackMailAction {
public:
    /// The Info.plist's "ZRFeedbackEmailAddress" when it is text, else the localized support
    /// address.
    static QString recipient();
    /// The mail as the desktop receives it.
    static std::optional<QUrl> mailtoURL(const SessionCache& session);
    /// Hands the mail of the shared session over.
    void perform();
};

} // namespace ferrolin
