// Text operations that screens across the app share: trimming, capping with "...", encoding for
// a URL, checking that a text is one link, fitting an embedded frame's size to the screen, and
// text with a fixed line height.
// Counts and indexes are those of the text's 16-bit code units.
#pragma once

#include "platform/ui/AttributedString.h"

#include <QString>

#include <optional>

namespace ferrolin {

class StringZR {
public:
    StringZR() = delete;

    /// The first `length` characters followed by "..." when `text` is longer than `length`
    /// (a negative length counts as 0); otherwise `text` itself.
    static QString StringCappedAtLength(const QString& text, qsizetype length);

    /// `text` percent-encoded, leaving the characters allowed in a URL host as they are.
    static QString urlEncodedCopy(const QString& text);

    /// `text` with its percent escapes decoded as UTF-8; none when an escape is not "%" and two
    /// hexadecimal digits or the decoded bytes are not UTF-8.
    static std::optional<QString> removingPercentEncoding(const QString& text);

    /// Whether the trimmed text is one web link and nothing else: not empty, with a ".", and
    /// a link that starts at its first character and covers all of it.
    static bool isValidURL(const QString& text);

    /// Whether `text` holds a tag of HTML or XML (an error page's, say), which a message to
    /// the member never shows as it stands.
    static bool containsMarkup(const QString& text);

    /// Each space-delimited word with an upper-case first letter and the rest in lower case,
    /// as the platform capitalises words (a letter after an apostrophe is not raised).
    static QString capitalized(const QString& text);

    /// `text` without white space and line breaks at both ends.
    static QString trimWhiteSpaceNewline(const QString& text);

    /// For a text that contains "iframe": the first width="..." becomes width="100%", then the
    /// first height="..." becomes height="50%". Any other text is returned unchanged.
    static QString iframeSizeAdjusted(const QString& text);

    /// Replaces the attribute whose opening text (such as `width="`) starts at `location` and
    /// has `length` characters, up to and including its closing double quote, with
    /// `replacement`. The text is unchanged when `location` is negative (not found) or the
    /// attribute has no closing quote. The closing quote is the first one after the opening
    /// text, so the rewrite never runs past the attribute, also when its value is empty.
    static QString updateIframeSizeWithRange(const QString& text, qsizetype location,
                                             qsizetype length, const QString& replacement);

    /// `text` whose only attribute is a paragraph style with a fixed line height of
    /// `lineHeight` points (minimum and maximum) that truncates at the tail.
    static ui::AttributedString lineHeightAttributedString(const QString& text, double lineHeight);
};

} // namespace ferrolin
