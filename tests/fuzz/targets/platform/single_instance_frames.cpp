// The frames of a second start as the running instance reads them: the bytes arrive in pieces
// (the first input byte picks their size), each piece is read with what came before, and a
// whole request becomes the URLs and options the app is handed. A reading that is malformed
// stays malformed whatever follows; a complete request encodes to a frame that reads back the
// same; no more than the limit of URLs is handed on, each of them absolute.
#include "platform/net/InstanceRequest.h"
#include "tests/fuzz/FuzzSupport.h"

using net::InstanceRequest;
using State = InstanceRequest::Reading::State;

namespace {

void handOver(const QStringList& arguments) {
    qsizetype dropped = 0;
    const QList<QUrl> urls = InstanceRequest::urls(arguments, &dropped);
    fuzz::check(urls.size() <= InstanceRequest::maximumURLs, "at most the limit of URLs");
    fuzz::check(dropped == 0 || urls.size() == InstanceRequest::maximumURLs,
                "URLs are dropped only beyond the limit");
    for (const QUrl& url : urls)
        fuzz::check(url.isValid() && !url.isRelative(), "every URL is absolute");
    const auto options = InstanceRequest::options(arguments);
    fuzz::check(urls.size() + dropped + options.size() <= arguments.size(),
                "no argument is both a URL and an option");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size < 1)
        return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);
    QByteArray received;
    InstanceRequest::Reading reading;
    for (qsizetype at = 0; at < input.size(); at += piece) {
        received += input.mid(at, piece);
        const InstanceRequest::Reading next = InstanceRequest::read(received);
        fuzz::check(reading.state == State::incomplete || next.state == State::malformed,
                    "once complete or malformed, more bytes make it malformed");
        fuzz::check((next.state == State::malformed) != next.error.isEmpty(),
                    "exactly a malformed reading says why");
        reading = next;
        if (reading.state == State::malformed)
            break;
    }
    if (reading.state != State::complete)
        return 0;
    handOver(reading.arguments);
    const std::optional<QByteArray> frame = InstanceRequest::encode(reading.arguments);
    if (frame) {
        const InstanceRequest::Reading again = InstanceRequest::read(*frame);
        fuzz::check(again.state == State::complete && again.arguments == reading.arguments,
                    "an encoded request reads back the same");
    }
    return 0;
}
