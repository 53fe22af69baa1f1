// The logging category of the network layer ("ferrolin.net"): every message of the layer goes
// through it, so that QT_LOGGING_RULES can show or hide them together. Left alone, it shows
// warnings and errors only: the terminal gets nothing else.
#pragma once

#include <QLoggingCategory>

namespace net {

Q_DECLARE_LOGGING_CATEGORY(netLog)

} // namespace net
