// The logging category of the authentication layer ("ferrolin.auth"): warnings and errors only
// unless QT_LOGGING_RULES asks for more.
#pragma once

#include <QLoggingCategory>

namespace auth {

Q_DECLARE_LOGGING_CATEGORY(authLog)

} // namespace auth
