/*
 * Lists the stored channels in a table, lets rows be ticked on and off, and hands the choice to a
 * completion. The selection is held as row positions in the list that allChannels loads once and
 * caches, so the constructor, the table callbacks and doneTapped all rely on that one list and its
 * order. Done and Cancel both leave through dismissController, with a list or with no value.
 */
#include "Modules/Submission/SubmissionChannelsViewController.h"

#include "Extensions/Localizable.h"
#include "Extensions/TableViewReusableView.h"
#include "Models/ChannelObject.h"
#include "Modules/Submission/SubmissionChannelCell.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

SubmissionChannelsViewController::SubmissionChannelsViewController(
    const std::optional<QList<Channel>>& selectedChannels, Completion completion)
    : completion_(std::move(completion)) {
    // The store is read this early only when there is an earlier selection to restore; otherwise
    // the first table callback loads it.
    if (selectedChannels && !selectedChannels->isEmpty() && allChannels()) {
        // Channels are matched by id and turned into positions: if the list holds ids A, B, C and
        // C was chosen, position 2 is ticked. A chosen channel that is no longer listed is dropped
        // silently.
        for (const Channel& chosen : *selectedChannels) {
            const QList<Channel>& all = **allChannels_;
            for (int position = 0; position < all.size(); ++position) {
                if (all[position].id == chosen.id) {
                    selectedIndexes_.insert(position);
                    break;
                }
            }
        }
    }
    cancelButton_ = std::make_shared<ui::BarButtonItem>(Localizable::genericAlertCancel(),
                                                        ui::BarButtonItem::Style::Plain,
                                                        [this] { cancelTapped(); });
    cancelButton_->setRespondsToEscape(true);
    doneButton_ = std::make_shared<ui::BarButtonItem>(u"Done"_qs, ui::BarButtonItem::Style::Done,
                                                      [this] { doneTapped(); });
}

// The outer optional tells whether loading was tried, the inner one whether it worked. A failure
// is cached too, so the store is not opened again during this screen's life.
const std::optional<QList<Channel>>& SubmissionChannelsViewController::allChannels() {
    if (allChannels_)
        return *allChannels_;
    std::optional<QList<Channel>> channels;
    try {
        const std::shared_ptr<objectdb::Database> store = objectdb::Database::open();
        QList<Channel> list;
        for (const objectdb::Object& object :
             store->objects(QString::fromLatin1(ChannelObject::typeName))
                 .filter(objectdb::Predicate::equal(u"default"_qs, false))
                 .sorted(u"index"_qs)
                 .toVector())
            list.append(Channel(ChannelObject(object)));
        // Assigned only after the whole loop, so an exception halfway leaves no value instead of a
        // partial list.
        channels = list;
    } catch (const std::exception&) {
        // Without the store there is nothing to offer; only Cancel leaves.
    }
    allChannels_ = channels;
    return *allChannels_;
}

void SubmissionChannelsViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void SubmissionChannelsViewController::viewDidLoad() {
    setTitle(Localizable::photoSubmissionShareChannelsLabelTitle());
    navigationItem().setLeftBarButtonItem(cancelButton_);
    navigationItem().setRightBarButtonItem(doneButton_);
    // Starts disabled unless the constructor restored at least one position.
    doneButton_->setEnabled(!selectedIndexes_.empty());
    tableView_ = new ui::TableView(QRectF(), ui::TableView::Style::Plain);
    view()->addSubview(tableView_);
    tableView_->setFrame(view()->bounds());
    registerCell<SubmissionChannelCell>(*tableView_);
    tableView_->setRowHeight(44);
    // Needs the screen to be owned by a shared_ptr already, which is why the table is wired here
    // and not in the constructor.
    const auto self =
        std::static_pointer_cast<SubmissionChannelsViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

void SubmissionChannelsViewController::viewWillAppear(bool animated) {
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

int SubmissionChannelsViewController::numberOfRowsInSection(ui::TableView*, int) {
    const std::optional<QList<Channel>>& channels = allChannels();
    return channels ? int(channels->size()) : 0;
}

ui::TableViewCell* SubmissionChannelsViewController::cellForRowAt(ui::TableView* table,
                                                                  const ui::IndexPath& indexPath) {
    auto* cell = dequeueReusableCell<SubmissionChannelCell>(*table, indexPath);
    const std::optional<QList<Channel>>& channels = allChannels();
    // A row beyond the list, or a list that failed to load, returns the cell without configuring
    // it.
    if (channels && indexPath.row() < channels->size())
        cell->configure(channels->at(indexPath.row()).name,
                        selectedIndexes_.count(indexPath.row()) > 0);
    return cell;
}

void SubmissionChannelsViewController::didSelectRowAt(ui::TableView* table,
                                                      const ui::IndexPath& indexPath) {
    // Erase returns how many entries it removed, so 0 means the row was not ticked and it is
    // added; a second tap on the same row takes it out again.
    if (!selectedIndexes_.erase(indexPath.row()))
        selectedIndexes_.insert(indexPath.row());
    doneButton_->setEnabled(!selectedIndexes_.empty());
    table->reloadRows({indexPath}, ui::TableView::RowAnimation::Fade);
}

// Turns the ticked positions back into channels, skipping any position past the end of the list.
void SubmissionChannelsViewController::doneTapped() {
    QList<Channel> chosen;
    if (const std::optional<QList<Channel>>& channels = allChannels())
        for (const int position : selectedIndexes_)
            if (position < channels->size())
                chosen.append(channels->at(position));
    dismissController(chosen);
}

// No value, as opposed to a list, lets the receiver tell a cancel from a choice.
void SubmissionChannelsViewController::cancelTapped() {
    dismissController(std::nullopt);
}

void SubmissionChannelsViewController::dismissController(
    const std::optional<QList<Channel>>& channels) {
    // The completion may outlive the screen once it has popped.
    const Completion completion = completion_;
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
    if (completion)
        completion(channels);
}

} // namespace ferrolin
