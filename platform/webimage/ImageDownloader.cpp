/*
 * Lets overlapping downloads of one URL share a single request. The first call for a key starts
 * the task and later ones only add a waiter; finish hands the outcome to the waiters, and cancel
 * takes one away and stops the task with the last. Two maps must stay in step: waitingFor_ leads
 * from a token to its key, and downloads_ from the key to the request and its waiters.
 */
#include "platform/webimage/ImageDownloader.h"

#include "platform/net/SessionManager.h"

#include <vector>

namespace webimage {
namespace {

/// The body of a 2xx answer, else the error that explains why there is none.
std::pair<QByteArray, std::optional<net::NetworkError>> outcomeOf(const net::TaskResult& result) {
    const int status = result.statusCode();
    if (result.response && status >= 200 && status <= 299) {
        // The session's JSON serializer may object to an image's content type; only the
        // status counts here, the bytes are judged when they are decoded.
        if (!result.response->body.isEmpty())
            return {result.response->body, std::nullopt};
        net::NetworkError empty =
            net::NetworkError::withCode(net::NetworkError::cannotDecodeContentData);
        empty.description = QStringLiteral("The image data is empty");
        empty.statusCode = status;
        return {QByteArray(), empty};
    }
    // Covers both an answer outside 2xx and no answer at all; badServerResponse stands in when the
    // session gave no error.
    return {QByteArray(), result.error.value_or(
                              net::NetworkError::withCode(net::NetworkError::badServerResponse))};
}

} // namespace

std::shared_ptr<ImageDownloader>
ImageDownloader::make(const net::SessionConfiguration& configuration) {
    return std::shared_ptr<ImageDownloader>(new ImageDownloader(configuration));
}

ImageDownloader::ImageDownloader(const net::SessionConfiguration& configuration)
    : session_(std::make_unique<net::SessionManager>(std::nullopt, configuration)) {}

ImageDownloader::~ImageDownloader() = default;

ImageDownloader::Token ImageDownloader::download(const QUrl& url, Completion completion) {
    const QString key = url.toString(QUrl::FullyEncoded);
    const Token token = ++lastToken_;
    waitingFor_[token] = key;
    const auto running = downloads_.find(key);
    if (running != downloads_.end()) {
        running->second.waiters.emplace(token, std::move(completion));
        return token;
    }

    Download& download = downloads_[key];
    // Tells apart successive requests for one key. If request 1 loses its last waiter and the URL
    // is asked for again, the new entry gets 2, and a late report from request 1 no longer matches
    // in finish.
    download.generation = ++lastGeneration_;
    download.waiters.emplace(token, std::move(completion));
    net::URLRequest request;
    request.url = url;
    request.setValue("image/*,*/*;q=0.8", "Accept");
    const std::weak_ptr<ImageDownloader> weakSelf = weak_from_this();
    const int generation = download.generation;
    // The handler must not run inside dataTask: finish would erase the entry that this reference
    // still points to.
    download.task =
        session_->dataTask(request, [weakSelf, key, generation](const net::TaskResult& result) {
            const std::shared_ptr<ImageDownloader> self = weakSelf.lock();
            if (!self)
                return;
            const auto [data, error] = outcomeOf(result);
            self->finish(key, generation, data, error);
        });
    return token;
}

void ImageDownloader::cancel(Token token) {
    const auto waiting = waitingFor_.find(token);
    // A token that was already served or cancelled is no longer here, so cancelling it again does
    // nothing.
    if (waiting == waitingFor_.end())
        return;
    const auto download = downloads_.find(waiting->second);
    waitingFor_.erase(waiting);
    if (download == downloads_.end())
        return;
    download->second.waiters.erase(token);
    if (download->second.waiters.empty()) {
        // The entry goes before the task is cancelled, so a report caused by the cancelling finds
        // nothing to finish.
        const std::shared_ptr<net::SessionTask> task = download->second.task;
        downloads_.erase(download);
        if (task)
            task->cancel();
    }
}

void ImageDownloader::finish(const QString& key, int generation, const QByteArray& data,
                             const std::optional<net::NetworkError>& error) {
    const auto download = downloads_.find(key);
    // A request that everybody gave up on may still report; a newer one may have its place.
    if (download == downloads_.end() || download->second.generation != generation)
        return;
    // Both maps are cleaned up before the first completion runs, since a completion may call back
    // into this object; a new download of the same URL then starts its own request. Waiters are
    // called in the order of their tokens, which is the order they joined.
    std::vector<Completion> completions;
    for (auto& [token, completion] : download->second.waiters) {
        waitingFor_.erase(token);
        completions.push_back(std::move(completion));
    }
    downloads_.erase(download);
    for (const Completion& completion : completions)
        completion(data, error);
}

} // namespace webimage
