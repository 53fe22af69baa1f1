/*
 * Keeps a conversation's sections in a stored section array and hands the screen a snapshot of it.
 * New sections either go straight to the store (appendSection) or wait in pendingStores_, which
 * storeSlice works off slice by slice, driven by storeSections and then by sliceTimer_. What is
 * written comes back through the observer: takeSnapshot rebuilds sections_ and sectionModels_,
 * then the load or update hook runs. preparedModels_ links the two paths, carrying values read
 * during the slices to the snapshot that first lists them.
 */
#include "Modules/Assistant/AssistantController.h"

#include "Extensions/AppLog.h"
#include "Lib/Storage.h"

#include <unordered_map>
#include <utility>

namespace ferrolin {

AssistantController::AssistantController(QString sectionsSourceId,
                                         std::shared_ptr<AssistantAPI> api,
                                         std::shared_ptr<objectdb::Database> store)
    : sectionsSourceId_(std::move(sectionsSourceId)), api_(std::move(api)),
      store_(std::move(store)) {
    // A timer of its own, not a posted call (nor a single shot of no delay, which Qt posts): a
    // call posted from a slice ran in the loop's next turn before the timers that fell due
    // during the slice, so two slices held the loop at a time. The timer goes with the
    // controller.
    sliceTimer_.setSingleShot(true);
    sliceTimer_.setInterval(0);
    QObject::connect(&sliceTimer_, &QTimer::timeout, context(), [this] { storeSlice(); });
    observeSectionsSource();
}

AssistantController::~AssistantController() {
    // By now the derived part is destroyed, so a change delivered during the writes below would
    // run the base hooks on a controller that is going away. Invalidating first rules that out.
    notificationToken_.invalidate();
    // The sections of a store under way are added before they are listed: listed now, they go
    // with the rest of the conversation.
    if (!pendingStores_.empty() && pendingStores_.front().next > 0) {
        // Only the front store can be partly written. With `next` at 3 of 5, the first three
        // sections are listed here; the last two have no record yet and are left out.
        const PendingStore& pending = pendingStores_.front();
        try {
            Storage::shared().updateAssistantSectionArray(
                {pending.sections.begin(), pending.sections.begin() + std::ptrdiff_t(pending.next)},
                sectionsSourceId_, store_, false);
        } catch (const std::exception& error) {
            qCWarning(appLog) << "The assistant's unlisted sections could not be deleted:"
                              << error.what();
        }
    }
    Storage::shared().deleteAssistantConversation(sectionsSourceId_, store_);
}

// On failure sectionsSource_ stays empty, which takeSnapshot and mergeSections test for, and with
// no observer the snapshot stays empty too.
void AssistantController::observeSectionsSource() {
    try {
        sectionsSource_ = Storage::findOrCreateAssistantSectionArray(store_, sectionsSourceId_);
    } catch (const std::exception& error) {
        qCWarning(appLog) << "The assistant's sections cannot be kept:" << error.what();
        return;
    }
    notificationToken_.invalidate();
    // The token is invalidated before the controller goes, so no delivery outlives it.
    notificationToken_ =
        sectionsSource_->items().observe([this](const objectdb::CollectionChange& change) {
            // Comes before the hooks: the positions they get for added and changed sections count
            // in the new order, so sections() and sectionModel() must already show it.
            takeSnapshot();
            switch (change.kind) {
            case objectdb::CollectionChange::Kind::Initial:
                sectionsDidLoad();
                break;
            case objectdb::CollectionChange::Kind::Update:
                sectionsDidUpdate(change.deletions, change.insertions, change.modifications);
                break;
            case objectdb::CollectionChange::Kind::Error:
                qCWarning(appLog) << "The assistant's sections cannot be observed:"
                                  << change.errorMessage;
                break;
            }
        });
}

namespace {

std::shared_ptr<const AssistantCollectionViewSection>
valueOf(const AssistantSectionObject& section) {
    std::optional<AssistantCollectionViewSection> value =
        AssistantCollectionViewSection::fromObject(section);
    return value ? std::make_shared<const AssistantCollectionViewSection>(std::move(*value))
                 : nullptr;
}

} // namespace

void AssistantController::takeSnapshot() {
    // Old models are looked up by record, not by position, so a section that only moved keeps its
    // value. Record 7 read at version 3 is reused while its entry still says 3; at version 4 it
    // comes from preparedModels_ or is read again.
    std::unordered_map<qint64, SectionModel> previous;
    for (SectionModel& model : sectionModels_)
        previous.emplace(model.recordId, std::move(model));
    sections_.clear();
    sectionModels_.clear();
    if (!sectionsSource_ || sectionsSource_->isInvalidated())
        return;
    for (objectdb::List::VersionedEntry& entry : sectionsSource_->items().toVersionedVector()) {
        const AssistantSectionObject& section = sections_.emplace_back(std::move(entry.record));
        const auto kept = previous.find(entry.recordId);
        if (kept != previous.end() && kept->second.version == entry.version) {
            sectionModels_.push_back(kept->second);
            continue;
        }
        const auto prepared = preparedModels_.find(entry.recordId);
        if (prepared != preparedModels_.end() && prepared->second.version == entry.version) {
            sectionModels_.push_back(prepared->second);
            continue;
        }
        // A null value is stored too: leaving the entry out would shift the later models away from
        // their sections in sections_.
        sectionModels_.push_back({entry.recordId, entry.version, valueOf(section)});
    }
    // Once every store has listed its sections, what was read for them is in the snapshot.
    if (pendingStores_.empty())
        preparedModels_.clear();
}

// The sections are already written when this runs, so a failed read is only logged: let out, it
// would look to storeSlice like a failed write and drop the rest of the store.
void AssistantController::prepareModels(const std::vector<AssistantSectionObject>& sections) {
    try {
        for (const AssistantSectionObject& section : sections) {
            const objectdb::Object& record = section.object();
            preparedModels_[record.recordId()] = {record.recordId(), record.version(),
                                                  valueOf(section)};
        }
    } catch (const std::exception& error) {
        // The snapshot reads what could not be read here.
        qCWarning(appLog) << "The assistant's new sections could not be read:" << error.what();
    }
}

const AssistantCollectionViewSection* AssistantController::sectionModel(int index) const {
    if (index < 0 || index >= int(sectionModels_.size()))
        return nullptr;
    return sectionModels_[size_t(index)].value.get();
}

// With three rows only item 2 matches. A section without rows gives 0 - 1 = -1, which is no item's
// position; the cast comes first because an unsigned zero would wrap.
bool AssistantController::showsSender(int section, int item) const {
    const AssistantCollectionViewSection* model = sectionModel(section);
    return model && model->showsSenderDecoration() && item == int(model->rows.size()) - 1;
}

void AssistantController::showError(const std::optional<ZRAPIError>& error) {
    const QString text = error ? error->title() : QString::fromUtf16(Constants::defaultErrorText);
    try {
        appendSection({text}, true, AssistantRowObjectType::error);
    } catch (const std::exception& failure) {
        qCWarning(appLog) << "The assistant's error could not be shown:" << failure.what();
    }
}

void AssistantController::showError(const std::exception& error) {
    if (const auto* apiError = dynamic_cast<const ZRAPIError*>(&error))
        showError(std::optional<ZRAPIError>(*apiError));
    else
        showError(std::optional<ZRAPIError>());
}

// Writes at once instead of waiting in pendingStores_, and merges nothing: two calls make two
// sections even when their rows are of one kind.
AssistantSectionObject AssistantController::appendSection(const QStringList& texts, bool received,
                                                          AssistantRowObjectType rowType) {
    AssistantSectionObject section(received ? AssistantSectionObjectType::received
                                            : AssistantSectionObjectType::sent);
    for (const QString& text : texts)
        section.rows().append(AssistantRowObject(rowType, text).object());
    Storage::shared().updateAssistantSectionArray({section}, sectionsSourceId_, store_, false);
    return section;
}

namespace {

/// Whether `next` continues `last`: the same kind of section, and touching rows of one kind.
bool continues(const AssistantSectionObject& last, const AssistantSectionObject& next) {
    const objectdb::List lastRows = last.rows();
    const objectdb::List nextRows = next.rows();
    // A section without rows has no touching row to compare, so it is not joined; the test also
    // keeps both at() calls below in range.
    if (last.type() != next.type() || lastRows.isEmpty() || nextRows.isEmpty())
        return false;
    return AssistantRowObject(lastRows.at(lastRows.count() - 1)).type() ==
           AssistantRowObject(nextRows.at(0)).type();
}

} // namespace

std::vector<AssistantSectionObject>
AssistantController::mergeSections(const std::vector<AssistantSectionObject>& sections) {
    std::vector<AssistantSectionObject> result;
    for (const AssistantSectionObject& section : sections) {
        if (!result.empty() && continues(result.back(), section))
            result.back().rows().append(section.rows().toVector());
        else
            result.push_back(section);
    }
    // The newest section of this conversation, not of the whole store: another screen's
    // sections are never joined.
    if (result.empty() || !sectionsSource_ || sectionsSource_->isInvalidated())
        return result;
    const objectdb::List items = sectionsSource_->items();
    if (items.isEmpty())
        return result;
    const AssistantSectionObject newest(items.at(items.count() - 1));
    if (!continues(newest, result.front()))
        return result;
    std::vector<AssistantRowObject> rows;
    for (const objectdb::Object& row : result.front().rows().toVector())
        rows.emplace_back(row);
    // The rows go into the stored section here, so the section that held them must leave `result`,
    // or storeSlice would write them again. This can leave `result` empty.
    Storage::shared().appendAssistantRows(newest.id(), rows, store_);
    result.erase(result.begin());
    return result;
}

// When nothing is waiting the first slice runs inside this call, so `stored` may be called before
// it returns.
void AssistantController::storeSections(std::vector<AssistantSectionObject> sections,
                                        SectionsStored stored) {
    pendingStores_.push_back({std::move(sections), std::move(stored)});
    // A call made from a `stored` callback finds the finished store already popped, so the size
    // can be 1 there too; storingSlice_ stops it from nesting a slice, and the end of the running
    // one starts the timer for it.
    if (pendingStores_.size() == 1 && !storingSlice_ && !sliceTimer_.isActive())
        storeSlice();
}

void AssistantController::storeSlice() {
    if (pendingStores_.empty())
        return;
    storingSlice_ = true;
    PendingStore& pending = pendingStores_.front();
    std::exception_ptr failure;
    try {
        if (!std::exchange(pending.merged, true))
            pending.sections = mergeSections(pending.sections);
        // Say there are five sections and the budget lets three through: `next` goes from 0 to 3
        // and the timer starts; the later turn writes 3 and 4 and ends the store. If merging left
        // no sections, nothing is written and the store ends in this turn.
        if (pending.next < pending.sections.size()) {
            const size_t first = pending.next;
            pending.next = Storage::shared().addAssistantSectionsWithin(
                pending.sections, first, sectionsSourceId_, store_, sliceBudget);
            prepareModels({pending.sections.begin() + std::ptrdiff_t(first),
                           pending.sections.begin() + std::ptrdiff_t(pending.next)});
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || pending.next >= pending.sections.size()) {
        const SectionsStored stored = std::move(pending.stored);
        pendingStores_.pop_front();
        if (stored)
            stored(failure);
    }
    storingSlice_ = false;
    if (!pendingStores_.empty())
        sliceTimer_.start();
}

void AssistantController::sectionsDidLoad() {
    if (const std::shared_ptr<AssistantView> screen = view()) {
        screen->reloadData();
        screen->trackVisibleCells();
        screen->scrollToBottom(true);
    }
}

// Does nothing by default: the snapshot is already up to date here, and showing the change on the
// screen is left to an override.
void AssistantController::sectionsDidUpdate(const std::vector<int>&, const std::vector<int>&,
                                            const std::vector<int>&) {}

} // namespace ferrolin
