// What the assistant's two list screens (the search conversation and the notifications list)
// share: a collection view in the chat layout over their controller's stored sections, a
// white band over the top, and the redrawing the controller asks for through AssistantView.
// The screen owns its controller; the controller holds the screen weakly.
#pragma once

#include "Modules/Assistant/AssistantCollectionSource.h"
#include "Modules/Assistant/AssistantController.h"
#include "Modules/Assistant/AssistantView.h"
#include "Views/Assistant/AssistantFlowLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <set>
#include <vector>

namespace ferrolin {

class AssistantConversationViewController : public ui::ViewController,
                                            public virtual AssistantView {
    Q_OBJECT
public:
    AssistantController& controller() const { return *controller_; }
    ui::CollectionView* collectionView() const { return collectionView_; }
    const std::shared_ptr<AssistantFlowLayout>& layout() const { return layout_; }
    ui::View* statusBarBackgroundView() const { return statusBarBackgroundView_; }

    void reloadData() override;
    void applySectionChanges(const std::vector<int>& deleted, const std::vector<int>& added,
                             const std::vector<int>& modified) override;
    void scrollToItem(int section, int item) override;
    void scrollToBottom(bool animated) override;
    bool isItemVisible(int section, int item) const override;

    /// The positions before a change of the sections at `modified` after it, when the
    /// sections at `deleted` (before) left and those at `added` (after) arrived.
    static std::set<int> positionsBefore(const std::vector<int>& modified,
                                         const std::vector<int>& deleted,
                                         const std::vector<int>& added);

    /// Whether `cell` lies wholly inside the list's frame.
    bool isWhollyVisible(const ui::View* cell) const;

protected:
    explicit AssistantConversationViewController(std::unique_ptr<AssistantController> controller);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    /// The cells this screen's rows can need.
    virtual void registerCells(ui::CollectionView& collectionView) = 0;

    AssistantCollectionSource& source() const { return *source_; }

private:
    std::unique_ptr<AssistantController> controller_;
    std::shared_ptr<AssistantCollectionSource> source_;
    std::shared_ptr<AssistantFlowLayout> layout_;
    QPointer<ui::CollectionView> collectionView_;
    QPointer<ui::View> statusBarBackgroundView_;
};

} // namespace ferrolin
