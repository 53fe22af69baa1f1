/*
 * Picks sockets out of the process's open descriptors by comparing the ports at their two ends.
 * find() does the choosing and shutDown() acts on its result, so both follow the same rule. The
 * port helpers turn a failed call into -1, which lets files, pipes and other descriptors drop out
 * without a case of their own.
 */
#include "tools/test-service/AcceptedSockets.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>
#include <system_error>

namespace testservice {
namespace {

// The port of an IPv4 or IPv6 address, -1 for any other kind of address.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

int localPortOf(int socket) {
    sockaddr_storage address = {};
    socklen_t length = sizeof(address);
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return portOf(address);
}

// -1 for a socket that is not connected, such as a listening one.
int peerPortOf(int socket) {
    sockaddr_storage address = {};
    socklen_t length = sizeof(address);
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return portOf(address);
}

} // namespace

std::vector<int> AcceptedSockets::find(int localPort, int remotePort) {
    std::vector<int> sockets;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty walk, and so an
    // empty result instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int descriptor = -1;
        auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
        if (failure != std::errc() || end != name.data() + name.size())
            continue;
        // For port 8080, the accepted end has 8080 as its own port and goes on; the client end,
        // say 50312 connected to 8080, stops here.
        if (localPortOf(descriptor) != localPort)
            continue;
        const int peerPort = peerPortOf(descriptor);
        if (peerPort < 0 || (remotePort != -1 && peerPort != remotePort))
            continue;
        sockets.push_back(descriptor);
    }
    return sockets;
}

int AcceptedSockets::shutDown(int localPort, int remotePort) {
    const std::vector<int> sockets = find(localPort, remotePort);
    for (int socket : sockets)
        ::shutdown(socket, SHUT_RDWR);
    // Counts the sockets found, whether or not shutdown() succeeded on them.
    return static_cast<int>(sockets.size());
}

} // namespace testservice
