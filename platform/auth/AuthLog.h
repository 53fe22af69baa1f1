// The logging category of the authentication layer ("ferrolin.auth").
#pragma once

#include <QLoggingCategory>

namespace auth {

Q_DECLARE_LOGGING_CATEGORY(authLog)

} // namespace auth
