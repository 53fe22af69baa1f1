// The app's way of asking for a credential: the authentication challenge alert, presented on
// the screen on top of the key window. Any spinner goes first, as its mask would sit over the
// alert and take the member's typing. Without a key window nobody can be asked, and the answer
// is nothing. A prompt made for a host names it in the alert.
#pragma once

#include "Lib/CredentialPrompting.h"

#include <QString>

namespace ferrolin {

class AlertCredentialPrompt : public CredentialPrompting {
public:
    explicit AlertCredentialPrompt(QString host = QString()) : host_(std::move(host)) {}

    void askForCredential(Answer answer) override;

private:
    QString host_;
};

} // namespace ferrolin
