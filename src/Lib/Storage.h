// The object-store facade of the app (see StorageProtocol). It holds no store: each
// operation works on the store it is given or opens the default one for the call.
#pragma once

#include "Lib/StorageProtocol.h"

#include <chrono>

namespace ferrolin {

class Storage final : public StorageProtocol {
public:
    /// The one facade of the process, created on first use.
    static Storage& shared();

    Storage() = default;

    using StorageProtocol::deleteAllObjects;
    using StorageProtocol::storeFeedItems;

    void storeChannels(const std::vector<ChannelDecodable>& channels,
                       Store store = nullptr) override;
    void storeFeedItems(std::vector<FeedItemObject> items, const QString& feedSourceId,
                        const std::optional<QString>& channelId, bool append,
                        Store store = nullptr) override;
    void updateFeedItem(qint64 itemId, std::optional<bool> viewed, std::optional<bool> liked,
                        std::optional<bool> bookmarked,
                        const std::optional<QString>& sharedSocialNetwork,
                        Store store = nullptr) override;
    void deleteFeedSource(const QString& feedSourceId, Store store = nullptr) override;
    void updateAssistantSectionArray(const std::vector<AssistantSectionObject>& sections,
                                     const QString& arrayId, Store store, bool clear) override;
    void writeAssistantSectionArray(
        const std::vector<AssistantSectionArrayObject::SectionPair>& sectionPairs,
        const QString& arrayId, Store store, bool clear) override;
    /// Adds the records of `sections` from `from` on, in one write that stops after the section
    /// that takes it past `budget` (one section at least), and once the last is added appends
    /// all of them to the end of the array in that write; returns where the next write is to
    /// start (the end once all are stored and listed).
    size_t addAssistantSectionsWithin(const std::vector<AssistantSectionObject>& sections,
                                      size_t from, const QString& arrayId, Store store,
                                      std::chrono::milliseconds budget);
    void deleteAssistantSection(const QString& sectionId, Store store = nullptr) override;
    void appendAssistantRows(const QString& sectionId, const std::vector<AssistantRowObject>& rows,
                             Store store = nullptr) override;
    std::optional<QString> lastAssistantSectionId(Store store = nullptr) override;
    void deleteAllAssistantSections(Store store = nullptr) override;
    void deleteAssistantSectionArray(const QString& arrayId, const Store& store) override;
    void deleteAssistantConversation(const QString& arrayId, const Store& store) override;
    void deleteAllObjects(const Store& store) override;
    void deleteAllObjects() override;

    /// Deletes a stored item; the lists that held it lose it. Throws StorageError
    /// itemIdNotFound.
    void deleteFeedItem(qint64 itemId, Store store = nullptr);
    /// Replaces a stored channel with a new value of it (after a follow or unfollow), keeping
    /// its list position and its items. Throws StorageError channelIdNotFound, storing nothing.
    void updateChannel(const ChannelDecodable& channel, Store store = nullptr);

    /// The screen's section array in `store`, created with that id (in its own write
    /// transaction) when missing.
    static AssistantSectionArrayObject findOrCreateAssistantSectionArray(const Store& store,
                                                                         const QString& arrayId);

private:
    /// `store`, or the default store opened for the call.
    static Store storeOrDefault(Store store);
    /// The section array of `arrayId`, checked to be managed by `store`.
    static AssistantSectionArrayObject sectionArrayIn(const Store& store, const QString& arrayId);
};

} // namespace ferrolin
