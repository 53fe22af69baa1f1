/*
 * Turns a request path into the file to serve, read afresh from disk. A path that passes the plain
 * check is tried against the folders in order, three spellings in each, and the first readable
 * file wins. HTML is then set in a frame chosen by the first folder of its path, and the suffix
 * decides the content type and the text flag. Nothing is kept between lookups, so an edited page
 * or frame shows on the next request.
 */
#include "tools/test-service/SiteFiles.h"

#include "tools/test-service/PageFrame.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace testservice {
namespace {

struct Kind {
    const char* contentType;
    bool isText;
};

Kind kindOf(const QString& suffix) {
    static const std::map<QString, Kind> kinds = {
        {QStringLiteral("html"), {"text/html; charset=utf-8", true}},
        {QStringLiteral("css"), {"text/css; charset=utf-8", true}},
        {QStringLiteral("json"), {"application/json", true}},
        {QStringLiteral("txt"), {"text/plain; charset=utf-8", true}},
        {QStringLiteral("png"), {"image/png", false}},
        {QStringLiteral("jpg"), {"image/jpeg", false}},
        {QStringLiteral("mp4"), {"video/mp4", false}},
    };
    // Case does not matter: "PNG" is image/png too. An unlisted suffix counts as not text, so
    // TestService sends its bytes without filling in addresses.
    const auto found = kinds.find(suffix.toLower());
    return found == kinds.end() ? Kind{"application/octet-stream", false} : found->second;
}

// Whether `path` stays inside the folder it is looked up in: no "..", no hidden files, nothing
// that a shell or the file system would read in another way.
bool isPlainPath(const QString& path) {
    static const QRegularExpression plain(QStringLiteral("^(/[A-Za-z0-9_-][A-Za-z0-9._-]*)*/?$"));
    return plain.match(path).hasMatch();
}

std::optional<std::string> contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

} // namespace

SiteFiles::SiteFiles(std::vector<std::string> folders, std::string defaultFrame,
                     std::string framesFolder)
    : folders_(std::move(folders)), defaultFrame_(std::move(defaultFrame)),
      framesFolder_(std::move(framesFolder)) {}

QString SiteFiles::framePathFor(const QString& file) const {
    // "harbor/pier-4-drill.html": the folder's own frame, if it has one.
    const qsizetype slash = file.indexOf(u'/');
    // The request "/" arrives here as "/index.html", with its slash at 0: no first folder, so the
    // default frame, as for "index.html" (-1).
    if (slash > 0) {
        const QString own = QString::fromStdString(framesFolder_) + u'/' + file.left(slash) +
                            QStringLiteral(".html");
        if (QFileInfo(own).isFile())
            return own;
    }
    return QString::fromStdString(defaultFrame_);
}

std::optional<SiteFiles::File> SiteFiles::find(const std::string& path) const {
    const QString requested = QString::fromStdString(path);
    if (!isPlainPath(requested))
        return std::nullopt;
    for (const std::string& folder : folders_) {
        const QString base = QString::fromStdString(folder) + requested;
        // "/harbor" finds harbor/index.html before harbor.html, and either one before anything in
        // a later folder.
        for (const QString& candidate :
             {base, base + QStringLiteral("/index.html"), base + QStringLiteral(".html")}) {
            const QFileInfo info(candidate);
            if (!info.isFile())
                continue;
            std::optional<std::string> body = contentsOf(candidate);
            if (!body)
                continue;
            // mid() drops the folder and its slash: with the 10-character folder "/data/site",
            // "/data/site/harbor/a.html" becomes "harbor/a.html".
            if (info.suffix().toLower() == QStringLiteral("html")) {
                // A page without its frame would be no page at all.
                const std::optional<std::string> frame = contentsOf(
                    framePathFor(candidate.mid(QString::fromStdString(folder).size() + 1)));
                // This ends the whole lookup, while an unreadable page above only passes the turn
                // to the next candidate.
                if (!frame)
                    return std::nullopt;
                body = PageFrame::wrap(*frame, *body);
            }
            const Kind kind = kindOf(info.suffix());
            return File{std::move(*body), kind.contentType, kind.isText};
        }
    }
    return std::nullopt;
}

} // namespace testservice
