// Downloads the bytes of images over HTTP through the session client.
//
// Loads of one URL that overlap share one request: every caller waiting for it gets the same
// bytes or the same error. A caller that cancels stops waiting; the request itself stops
// when nobody waits for it any more. Completions run on the main thread, never inside the
// call that started or cancelled a download. Use from the main thread.
//
// A download succeeds with a 2xx answer that has a body; its bytes are not checked here (the
// image manager decodes them). Any other answer fails with the session's error (a 404 with an
// HTML page fails as a bad server response carrying the status and the page).
#pragma once

#include "platform/net/NetworkError.h"
#include "platform/net/SessionConfiguration.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace net {
class SessionManager;
class SessionTask;
} // namespace net

namespace webimage {

class ImageDownloader : public std::enable_shared_from_this<ImageDownloader> {
public:
    using Completion =
        std::function<void(const QByteArray& data, const std::optional<net::NetworkError>& error)>;
    /// Names one caller's wait for a download; 0 is never handed out.
    using Token = int;

    static std::shared_ptr<ImageDownloader>
    make(const net::SessionConfiguration& configuration = {});
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    /// Starts (or joins) the download of `url`.
    Token download(const QUrl& url, Completion completion);
    /// Stops `token`'s wait; its completion is not called.
    void cancel(Token token);
    /// How many requests are under way.
    int runningDownloads() const { return int(downloads_.size()); }

private:
    struct Download {
        int generation = 0;
        std::shared_ptr<net::SessionTask> task;
        std::map<Token, Completion> waiters;
    };

    explicit ImageDownloader(const net::SessionConfiguration& configuration);
    void finish(const QString& key, int generation, const QByteArray& data,
                const std::optional<net::NetworkError>& error);

    std::unique_ptr<net::SessionManager> session_;
    std::map<QString, Download> downloads_;
    std::map<Token, QString> waitingFor_;
    Token lastToken_ = 0;
    int lastGeneration_ = 0;
};

} // namespace webimage
