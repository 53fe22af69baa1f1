// Every model the service's answers decode into besides feed pages. The first byte picks the
// model, the rest is its JSON. A model that the session archives reads back the same from its
// archive.
#include "API/ZRJSONDecoder.h"
#include "Models/ArchivableModels.h"
#include "Models/AssistantBootstrapResponseCodable.h"
#include "Models/AvatarModel.h"
#include "Models/BootstrapModel.h"
#include "Models/ChannelsListDecodable.h"
#include "Models/FeedFilter.h"
#include "Models/FollowChannelDecodable.h"
#include "Models/MobileEngagement.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "Models/ReactionModel.h"
#include "Models/ShareIntent.h"
#include "Models/TrackableLink.h"
#include "Models/ZRButtonModel.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedCarouselItem.h"
#include "Models/ZRFeedMessageItem.h"
#include "Models/ZRLoginFlow.h"
#include "platform/coding/DecodingError.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace ferrolin;
using storage::ArchiveValue;

namespace {

// Built on the first call and kept for the life of the process: the static pointer is never
// deleted, so no destructor runs at exit and later inputs reuse the same registrations. roundTrip
// reads archives back with these classes.
const storage::ArchiveClassRegistry& registry() {
    static storage::ArchiveClassRegistry* classes = [] {
        auto* made = new storage::ArchiveClassRegistry();
        registerArchivableModelClasses(*made);
        return made;
    }();
    return *classes;
}

/// Archives `model` and checks that it reads back the same.
template <typename Model> void roundTrip(const std::optional<Model>& model) {
    // An empty optional means the JSON gave no model, which is an accepted outcome with nothing to
    // archive.
    if (!model)
        return;
    // The archive value takes a shared pointer, so the model is copied to the heap; the caller's
    // optional stays untouched.
    const ArchiveValue value(std::make_shared<Model>(*model));
    const QByteArray archived = storage::KeyedArchiver::archivedData(value);
    // No error object is passed, so a failed read shows only as an empty optional, which the next
    // check turns into a failure.
    const std::optional<ArchiveValue> again =
        storage::KeyedUnarchiver::unarchive(archived, nullptr, registry());
    fuzz::check(again.has_value(), "an archived model reads");
    // Equality alone would reject a model holding a value unequal to itself, such as a NaN double,
    // so identical bytes from archiving the second value also count as a match.
    fuzz::check(*again == value || storage::KeyedArchiver::archivedData(*again) == archived,
                "an archived model reads back the same");
}

// The decoded value is dropped: the run only has to end in a value or a DecodingError. An
// exception of another type is not caught here and ends the run.
template <typename Decodable> void decode(const QJsonObject& json) {
    try {
        ZRJSONDecoder().decode<Decodable>(json);
    } catch (const coding::DecodingError&) {
    }
}

using Reader = std::function<void(const QJsonObject&)>;

// The position in this list is what an input's first byte selects, so reordering, inserting or
// even appending an entry changes which model existing inputs reach. Models whose fromJSON result
// is wrapped in std::optional need it because roundTrip deduces its Model from an optional
// argument.
const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        [](const QJsonObject& json) { roundTrip(ProfileModel::fromJSON(json)); },
        [](const QJsonObject& json) { roundTrip(BootstrapModel::fromJSON(json)); },
        [](const QJsonObject& json) { roundTrip(Program::fromJSON(json)); },
        [](const QJsonObject& json) { roundTrip(ProgramMembership::fromJSON(json)); },
        [](const QJsonObject& json) { roundTrip(FeedFilter::fromJSON(json)); },
        [](const QJsonObject& json) { roundTrip(std::optional(AvatarModel::fromJSON(json))); },
        [](const QJsonObject& json) { roundTrip(std::optional(ZRButtonModel::fromJSON(json))); },
        [](const QJsonObject& json) { ReactionModel::fromJSON(json); },
        [](const QJsonObject& json) { MobileEngagement::fromJSON(json); },
        [](const QJsonObject& json) { TrackableLink::fromJSON(json); },
        [](const QJsonObject& json) { ShareIntent::fromJSON(json); },
        [](const QJsonObject& json) {
            try {
                const auto bootstrap =
                    ZRJSONDecoder().decode<AssistantBootstrapResponseCodable>(json);
                // This model is compared through its property list instead of a keyed archive, so
                // it needs no class in the registry.
                fuzz::check(AssistantBootstrapResponseCodable::fromPropertyList(
                                bootstrap.toPropertyList()) == bootstrap,
                            "a stored assistant bootstrap reads back the same");
            } catch (const coding::DecodingError&) {
            }
        },
        [](const QJsonObject& json) { ZRFeedCallToActionItem::fromJSON(json); },
        [](const QJsonObject& json) { ZRFeedCarouselItem::fromJSON(json); },
        [](const QJsonObject& json) { ZRFeedMessageItem::fromJSON(json); },
        [](const QJsonObject& json) { ZRLoginFlow::fromJSON(json); },
        [](const QJsonObject& json) { decode<ChannelsListDecodable>(json); },
        [](const QJsonObject& json) { decode<FollowChannelDecodable>(json); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size < 1)
        return 0;
    // Malformed JSON, or a top-level array, yields an empty object here, so the chosen reader
    // still runs, with every key absent.
    const QJsonObject json = QJsonDocument::fromJson(fuzz::bytes(data + 1, size - 1)).object();
    // The remainder keeps any byte in range: with 18 readers, byte 20 picks index 2, the Program
    // reader.
    readers()[data[0] % readers().size()](json);
    return 0;
}
