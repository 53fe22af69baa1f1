// Which shared links the extension takes: only an absolute http or https URL with a host. Any
// other scheme (a file, a script, the app's own links) or a relative reference would be posted
// as a link that leads nowhere, or somewhere it should not.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin::share {

struct SharedLink {
    /// `url` when it is a web link as above; nothing otherwise.
    static std::optional<QUrl> webLink(const QUrl& url);
    /// The first web link written in `text` (ending before white space or a quote, without
    /// the punctuation that closes a sentence after it); nothing when there is none.
    static std::optional<QUrl> firstWebLink(const QString& text);
};

} // namespace ferrolin::share
