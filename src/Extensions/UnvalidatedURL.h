// A link or image address that the service sends as a JSON string and that may not be a valid
// URL. It always decodes from a string, so one bad link never fails the item that holds it:
// `url()` is the parsed URL, or nothing when the string does not parse. Nothing else is checked
// (no scheme, host or form): a bare path stays a relative URL.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

namespace ferrolin {

class UnvalidatedURL {
public:
    /// The value of a JSON string; nothing (a failed decoding) for a value that is not a
    /// string. An empty or unparsable string gives a value with an empty `url()`.
    static std::optional<UnvalidatedURL> decode(const QJsonValue& value);

    /// The text parsed as a URL, on each call: decoding only keeps the text, because a page
    /// that is stored is decoded to be checked, and its addresses are read later, if ever.
    std::optional<QUrl> url() const;

private:
    QString text_;
};

} // namespace ferrolin
