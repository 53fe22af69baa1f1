// The base of the assistant's list controllers (the search conversation and the notifications
// list). Each keeps its screen's sections in one section array of the assistant's store, under
// its own key, observes it, and serves the screen from a snapshot of it taken at every change;
// the screen is redrawn from the store, never by the controller adding cells itself.
//
// When a controller goes away it deletes its own section array with its sections, their rows
// and what only those rows showed, so a screen opened again starts empty; another screen's
// sections stay.
#pragma once

#include "API/AssistantAPI.h"
#include "API/ClientContext.h"
#include "Models/AssistantCollectionViewSection.h"
#include "Models/AssistantSectionArrayObject.h"
#include "Modules/Assistant/AssistantView.h"

#include "platform/objectdb/NotificationToken.h"

#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ferrolin {

class AssistantModuleController;

class AssistantController {
public:
    struct Constants {
        static constexpr const char* search = "search";
        static constexpr const char* notifications = "notifications";
        /// The error bubble's text when the failure has no title of its own.
        static constexpr const char16_t* defaultErrorText =
            u"Can\u2019t reach ZU Vov at the moment";
    };

    /// Observes the section array `sectionsSourceId` of `store` (created when missing); the
    /// requests go through `api`.
    AssistantController(QString sectionsSourceId, std::shared_ptr<AssistantAPI> api,
                        std::shared_ptr<objectdb::Database> store);
    virtual ~AssistantController();
    AssistantController(const AssistantController&) = delete;
    AssistantController& operator=(const AssistantController&) = delete;

    const QString& sectionsSourceId() const { return sectionsSourceId_; }
    /// The stored sections, in display order, as of the last change delivered.
    const std::vector<AssistantSectionObject>& sections() const { return sections_; }
    /// The value of the section at `index` as of the last change delivered; nothing for an
    /// index out of range or a stored section of no known kind. Each value is read from the
    /// store once, when its section changes: a list asks for it once per item it lays out.
    const AssistantCollectionViewSection* sectionModel(int index) const;
    int numberOfSections() const { return int(sections_.size()); }

    void setView(std::weak_ptr<AssistantView> view) { view_ = std::move(view); }
    void setModuleController(std::weak_ptr<AssistantModuleController> moduleController) {
        moduleController_ = std::move(moduleController);
    }

    /// Appends a received error bubble with the error's title (the default text for no error
    /// or an error that is no ZRAPIError). A failure to store it is dropped.
    void showError(const std::optional<ZRAPIError>& error);
    void showError(const std::exception& error);
    /// Appends a section of one row of `rowType` per text, received or sent, to the end of the
    /// conversation and returns it. Throws the store's errors.
    AssistantSectionObject appendSection(const QStringList& texts, bool received,
                                         AssistantRowObjectType rowType);
    /// Joins consecutive new sections of one kind whose touching rows are of one kind, and
    /// joins the first of them to this conversation's newest stored section the same way (in
    /// one write); returns the sections still to be stored. Throws the store's errors.
    std::vector<AssistantSectionObject>
    mergeSections(const std::vector<AssistantSectionObject>& sections);
    /// What a store of sections ends with: nothing once all are stored, or what failed (the
    /// sections not yet stored then are dropped).
    using SectionsStored = std::function<void(std::exception_ptr failure)>;
    /// Merges `sections` (mergeSections) and stores the rest after the conversation: their
    /// records in writes of about `sliceBudget` each with a turn of the event loop between them,
    /// so that an answer of a thousand messages does not hold the main thread for the second
    /// its write takes, and all of them listed in the last write, so the screen takes them in
    /// one change; a short answer is one write. Stores run one after another in the order
    /// asked, each merged as it starts; they stop when the controller goes, which deletes what
    /// they added.
    void storeSections(std::vector<AssistantSectionObject> sections, SectionsStored stored);

    /// The longest a write of `storeSections` goes on before it lets the event loop turn.
    static constexpr std::chrono::milliseconds sliceBudget{10};

    /// Whether the sender decoration is drawn beside row `item` of section `section`: only
    /// beside the last row of a section that shows it.
    bool showsSender(int section, int item) const;

protected:
    virtual void sectionsDidLoad();
    virtual void sectionsDidUpdate(const std::vector<int>& deleted, const std::vector<int>& added,
                                   const std::vector<int>& modified);

    const std::shared_ptr<AssistantAPI>& api() const { return api_; }
    const std::shared_ptr<objectdb::Database>& store() const { return store_; }
    std::shared_ptr<AssistantView> view() const { return view_.lock(); }
    std::shared_ptr<AssistantModuleController> moduleController() const {
        return moduleController_.lock();
    }
    /// Callbacks bound to it do nothing once the controller is gone.
    QObject* context() { return &context_; }

private:
    /// A stored section's value with the identity and version of the record it was read from.
    struct SectionModel {
        qint64 recordId = 0;
        qint64 version = 0;
        std::shared_ptr<const AssistantCollectionViewSection> value;
    };

    /// The sections a store still has to write and what it ends with.
    struct PendingStore {
        std::vector<AssistantSectionObject> sections;
        SectionsStored stored;
        bool merged = false;
        size_t next = 0;
    };

    void observeSectionsSource();
    /// Writes the next slice of the oldest pending store, and asks for a later turn for the
    /// next when one is left.
    void storeSlice();
    /// Takes the snapshot of the stored sections, reading again only those that changed.
    void takeSnapshot();
    /// Reads the values of `sections`, just written, for the snapshot that lists them.
    void prepareModels(const std::vector<AssistantSectionObject>& sections);

    QString sectionsSourceId_;
    std::shared_ptr<AssistantAPI> api_;
    std::shared_ptr<objectdb::Database> store_;
    std::optional<AssistantSectionArrayObject> sectionsSource_;
    objectdb::NotificationToken notificationToken_;
    std::vector<AssistantSectionObject> sections_;
    /// The values of sections written by a store but not listed yet, by record: read slice by
    /// slice as they are written, the change that lists them all does not read them at once.
    std::unordered_map<qint64, SectionModel> preparedModels_;
    /// The values of `sections_`, in the same order.
    std::vector<SectionModel> sectionModels_;
    std::weak_ptr<AssistantView> view_;
    std::weak_ptr<AssistantModuleController> moduleController_;
    std::deque<PendingStore> pendingStores_;
    bool storingSlice_ = false;
    QTimer sliceTimer_;
    ClientContext context_;
};

} // namespace ferrolin
