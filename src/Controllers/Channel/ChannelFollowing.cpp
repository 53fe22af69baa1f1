/*
 * Sends a follow or unfollow through the channels client and reports back in a fixed order: the
 * event on success, then the caller's completion.
 */
#include "Controllers/Channel/ChannelFollowing.h"

#include "Lib/Tracker.h"

namespace ferrolin {

ChannelFollowing::ChannelFollowing(ContentChannelsAPI* channels, std::shared_ptr<Tracker> tracker)
    : channels_(channels), tracker_(std::move(tracker)) {}

void ChannelFollowing::setFollowing(const QString& channelId, bool follow, EventOnSuccess event,
                                    ContentChannelsAPI::Completion completion) const {
    if (!channels_) {
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    // The lambda owns the tracker, event and completion and does not capture `this`, so callers
    // may use a temporary that is destroyed before the answer.
    channels_->setFollowing(
        channelId, follow,
        [tracker = tracker_, event = std::move(event),
         completion = std::move(completion)](const std::optional<ZRAPIError>& error) {
            if (!error && event && tracker) {
                const Event sent = event();
                if (!sent.name.isEmpty())
                    tracker->track(sent.name, sent.properties);
            }
            if (completion)
                completion(error);
        });
}

} // namespace ferrolin
