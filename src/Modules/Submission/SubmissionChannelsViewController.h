// Channel selection: the stored channels (all but the default channel, in their stored
// order) with a mark on each chosen one. Done hands back the chosen channels in list order,
// Cancel hands back none; either way the screen pops itself first.
#pragma once

#include "Models/Channel.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>
#include <set>

namespace ferrolin {

class SubmissionChannelsViewController : public ui::ViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
    Q_OBJECT
public:
    using Completion = std::function<void(const std::optional<QList<Channel>>& channels)>;

    SubmissionChannelsViewController(const std::optional<QList<Channel>>& selectedChannels,
                                     Completion completion);

    /// The channels offered; none when the store cannot be opened.
    const std::optional<QList<Channel>>& allChannels();
    const std::set<int>& selectedIndexes() const { return selectedIndexes_; }
    const std::shared_ptr<ui::BarButtonItem>& doneButton() const { return doneButton_; }
    ui::TableView* tableView() const { return tableView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void cancelTapped();
    void doneTapped();

    int numberOfRowsInSection(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;

private:
    void dismissController(const std::optional<QList<Channel>>& channels);

    Completion completion_;
    std::optional<std::optional<QList<Channel>>> allChannels_;
    std::set<int> selectedIndexes_;
    std::shared_ptr<ui::BarButtonItem> cancelButton_;
    std::shared_ptr<ui::BarButtonItem> doneButton_;
    QPointer<ui::TableView> tableView_;
};

} // namespace ferrolin
