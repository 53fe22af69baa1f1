// Reads a stored feed's items into card models on a thread of its own, so that a page of long
// texts (each record's JSON parsed, each text made a string) never holds up the screen.
//
// Each read opens the store on the reader's thread for the read and closes it with it, reads
// the feed's list with its records' identities and versions in one read transaction, and
// builds a model for each record whose version changed since the reader last built it (the
// rest keep their models). The result is handed to the main thread. Reads run one at a time in
// the order asked for; a read asked for before a newer one is skipped, and only the newest
// read's result is current (isCurrent), since the newest read sees every change before it.
#pragma once

#include "Models/FeedItemObject.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/objectdb/Configuration.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ferrolin {

class ZRFeedItem;

class FeedModelReader {
public:
    /// Builds the card model of a stored item; null when it builds none. Runs on the reader's
    /// thread.
    using ModelBuilder = std::function<std::shared_ptr<ZRFeedItem>(const FeedItemObject&)>;

    struct Request {
        /// The store holding the feed.
        objectdb::Configuration store;
        /// The stored feed's identity.
        QString feedSourceId;
        ModelBuilder builder;
        /// Whether the models built so far are no use (another store, another feed).
        bool forgetModels = false;
    };

    struct Result {
        quint64 generation = 0;
        /// False when the stored feed is gone: nothing was read.
        bool found = true;
        /// One model per list entry that built one, in the list's order.
        std::vector<std::shared_ptr<ZRFeedItem>> models;
        /// The entries that built no model.
        std::vector<qint64> unbuiltIds;
        /// Why the list could not be read, if it could not.
        std::optional<QString> failure;
    };
    using Completion = std::function<void(Result)>;

    FeedModelReader();

    /// Reads on the reader's thread and calls `completion` with the result on the main thread
    /// (unless a newer read was asked for before this one started).
    void read(Request request, Completion completion);
    /// Makes every read asked for so far stale.
    void cancel() { ++latest_->value; }
    /// Whether `generation` is the newest read's.
    bool isCurrent(quint64 generation) const { return generation == latest_->value; }

private:
    struct KeptModel {
        qint64 version = 0;
        std::shared_ptr<ZRFeedItem> model;
    };
    /// What the reader's thread keeps between reads; used on that thread only.
    struct Kept {
        std::unordered_map<qint64, KeptModel> models;
    };
    struct Latest {
        std::atomic<quint64> value{0};
    };

    static Result readOnThread(const Request& request, Kept& kept);

    foundation::DispatchQueue queue_;
    std::shared_ptr<Kept> kept_;
    std::shared_ptr<Latest> latest_;
};

} // namespace ferrolin
