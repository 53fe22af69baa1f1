// Cookies: the stored cookie archive, and Set-Cookie headers from the service. Archived
// cookies read back the same.
#include "platform/net/HTTPCookie.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QNetworkCookie>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const QByteArray input = fuzz::bytes(data, size);
    if (const std::optional<QList<net::HTTPCookie>> cookies = net::HTTPCookie::unarchive(input)) {
        // The second reading stays optional: since the first holds a value here, an archive that
        // fails to read back compares unequal and fails the check too.
        const std::optional<QList<net::HTTPCookie>> again =
            net::HTTPCookie::unarchive(net::HTTPCookie::archive(*cookies));
        fuzz::check(again == cookies, "archived cookies read back the same");
    }
    QList<net::HTTPCookie> fromHeader;
    // The same bytes are read again as a header, whether or not they were an archive.
    for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(input)) {
        fromHeader << net::HTTPCookie::fromNetworkCookie(cookie);
        fromHeader.back().toNetworkCookie();
    }
    // When no cookie parses, this archives an empty list, which must read back as an empty list
    // and not as no value.
    const std::optional<QList<net::HTTPCookie>> again =
        net::HTTPCookie::unarchive(net::HTTPCookie::archive(fromHeader));
    fuzz::check(again == fromHeader, "cookies of a header archive and read back the same");
    return 0;
}
