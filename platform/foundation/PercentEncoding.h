// Percent-encoding of URL text with the platform's named sets of allowed characters, and
// strict percent-decoding, on QByteArray's percent-encoding.
//
// Only ASCII characters can be allowed; every other character is written as the percent
// escapes of its UTF-8 bytes. Decoding fails (no value) on a percent sign that is not followed by
// two hexadecimal digits and on decoded bytes that are not UTF-8; '+' stays '+'.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace foundation {

/// The named sets of characters that encoding leaves as they are.
enum class URLCharacterSet {
    urlQueryAllowed,    // letters, digits and !$&'()*+,-./:;=?@_~
    urlFragmentAllowed, // the same as the query set
    urlPathAllowed,     // letters, digits and !$&'()*+,-./:=@_~
    urlHostAllowed,     // letters, digits and !$&'()*+,-.:;=[]_~
    urlUserAllowed,     // letters, digits and !$&'()*+,-.;=_~
    urlPasswordAllowed, // the same as the user set
    alphanumerics,      // letters and digits
};

class PercentEncoding {
public:
    /// `text` with every character outside `allowed` percent-encoded; nothing when `text` holds
    /// a lone UTF-16 surrogate, which has no UTF-8 form.
    static std::optional<QString> adding(const QString& text, URLCharacterSet allowed);
    /// The same with an explicit list of allowed ASCII characters (e.g. a set minus '&'). A '%'
    /// is escaped even when listed, so the result always decodes to `text`.
    static std::optional<QString> adding(const QString& text, const QString& allowedCharacters);
    /// `text` with its escapes decoded, or nothing when an escape or the decoded UTF-8 is invalid.
    static std::optional<QString> removing(const QString& text);

    /// Whether every '%' in `text` starts an escape of two hexadecimal digits.
    static bool hasOnlyWholeEscapes(QStringView text);
};

} // namespace foundation
