// The Qt object that a feature client owns and binds its requests to, so that an answer
// arriving after the client is gone does nothing. It lives on the application's thread, where
// the HTTP client answers, whichever thread made the client.
#pragma once

#include <QObject>

namespace ferrolin {

class ClientContext : public QObject {
public:
    ClientContext();
};

} // namespace ferrolin
