// Finds the connections that this process has accepted on a loopback port.
//
// httplib keeps the sockets of its connections to itself; the test service needs them to close
// one connection without an answer and to end idle keep-alive connections when it stops.
// Linux only: the open descriptors are listed from /proc/self/fd.
#pragma once

#include <vector>

namespace testservice {

class AcceptedSockets {
public:
    /// The connected TCP sockets of this process whose own port is `localPort` and, when
    /// `remotePort` is not -1, whose peer's port is `remotePort`. Listening sockets and the
    /// client ends of connections to `localPort` are not included.
    static std::vector<int> find(int localPort, int remotePort = -1);
    /// Shuts down both directions of every socket that find() returns; the owner still closes
    /// them. Returns how many there were.
    static int shutDown(int localPort, int remotePort = -1);
};

} // namespace testservice
