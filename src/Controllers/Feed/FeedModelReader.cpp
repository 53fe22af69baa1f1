#include "Controllers/Feed/FeedModelReader.h"

#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedItem.h"
#include "platform/objectdb/Database.h"

#include <exception>
#include <utility>

namespace ferrolin {

FeedModelReader::FeedModelReader()
    : queue_(u"com.ferrolin.feed-models"_qs), kept_(std::make_shared<Kept>()),
      latest_(std::make_shared<Latest>()) {}

void FeedModelReader::read(Request request, Completion completion) {
    const quint64 generation = ++latest_->value;
    queue_.async([request = std::move(request), completion = std::move(completion), generation,
                  kept = kept_, latest = latest_] {
        if (request.forgetModels)
            kept->models.clear();
        // A newer read comes after this one and sees what it would.
        if (generation != latest->value)
            return;
        Result result = readOnThread(request, *kept);
        result.generation = generation;
        foundation::DispatchQueue::main().async(
            [completion, result = std::move(result)]() mutable { completion(std::move(result)); });
    });
}

FeedModelReader::Result FeedModelReader::readOnThread(const Request& request, Kept& kept) {
    Result result;
    std::unordered_map<qint64, KeptModel> stillListed;
    try {
        // Opened for the read and closed with it, on this thread: an instance left open past
        // the thread's last turn could not free what it posts to the thread's loop.
        const std::shared_ptr<objectdb::Database> store = objectdb::Database::open(request.store);
        store->read([&] {
            const std::optional<objectdb::Object> feed = store->object(
                QString::fromLatin1(FeedSourceObject::typeName), request.feedSourceId);
            if (!feed) {
                result.found = false;
                return;
            }
            const std::vector<objectdb::List::VersionedEntry> entries =
                FeedSourceObject(*feed).items().toVersionedVector();
            result.models.reserve(entries.size());
            for (const objectdb::List::VersionedEntry& entry : entries) {
                std::shared_ptr<ZRFeedItem> model;
                const auto found = kept.models.find(entry.recordId);
                if (found != kept.models.end() && found->second.version == entry.version)
                    model = found->second.model;
                else
                    model = request.builder(FeedItemObject(entry.record));
                if (!model) {
                    result.unbuiltIds.push_back(FeedItemObject(entry.record).id());
                    continue;
                }
                stillListed[entry.recordId] = {entry.version, model};
                result.models.push_back(std::move(model));
            }
        });
    } catch (const std::exception& error) {
        result.models.clear();
        result.failure = QString::fromUtf8(error.what());
        return result;
    }
    // Only the records listed now are kept, so the models held follow the feed's length.
    if (result.found)
        kept.models = std::move(stillListed);
    return result;
}

} // namespace ferrolin
