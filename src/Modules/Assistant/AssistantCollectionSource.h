// Serves an assistant list's collection view from its controller's stored sections: one cell
// per row, chosen and sized by the row's kind (AssistantCellClass) at the full width of the
// list, and the sender's avatar beside the last row of each section that shows one, with the
// picture and colour of the section's first row. The screen that owns the controller owns
// this too and hooks into the cells it prepares and the scrolls it hears of.
#pragma once

#include "Modules/Assistant/AssistantController.h"
#include "Views/Assistant/AssistantCellClass.h"
#include "Views/Assistant/AssistantFlowLayoutDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <functional>
#include <map>
#include <utility>

namespace ferrolin {

class AssistantCollectionSource : public ui::CollectionViewDataSource,
                                  public ui::CollectionViewDelegateFlowLayout,
                                  public AssistantFlowLayoutDelegate {
public:
    /// `controller` outlives this source (both belong to one screen).
    explicit AssistantCollectionSource(AssistantController& controller);

    /// Runs for every cell handed out, after it is configured.
    std::function<void(ui::CollectionViewCell* cell, const ui::IndexPath& indexPath)> configureCell;
    std::function<void(ui::CollectionViewCell* cell, const ui::IndexPath& indexPath)> willDisplay;
    /// A scroll of the list came to rest (at the end of a drag, or of the deceleration
    /// after it); whether the member moved the content towards its top.
    std::function<void(bool draggedDownwards)> scrollEnded;
    /// The inset of a section, when the list sets its own.
    std::function<std::optional<ui::EdgeInsets>(int section)> sectionInset;

    int numberOfSections(ui::CollectionView* collectionView) override;
    int numberOfItems(ui::CollectionView* collectionView, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView* collectionView,
                                        const ui::IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItem(ui::CollectionView* collectionView,
                                      ui::CollectionViewLayout* layout,
                                      const ui::IndexPath& indexPath) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView* collectionView,
                                                  ui::CollectionViewLayout* layout,
                                                  int section) override;
    void willDisplayCell(ui::CollectionView* collectionView, ui::CollectionViewCell* cell,
                         const ui::IndexPath& indexPath) override;
    void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

    bool showsSender(const ui::IndexPath& indexPath) const override;
    std::optional<QString> senderAvatarUrl(const ui::IndexPath& indexPath) const override;
    std::optional<QString> senderAvatarColor(const ui::IndexPath& indexPath) const override;

    /// A row of the controller's snapshot, and whether its section is a received one.
    struct Row {
        const AssistantCollectionViewRow& value;
        bool received;
    };
    /// The row at `indexPath`; valid until the controller's next change.
    std::optional<Row> row(const ui::IndexPath& indexPath) const;

private:
    void scrollingEnded(ui::ScrollView& scrollView);

    AssistantController& controller_;
    /// The heights measured at `measuredWidth_`, by cell kind and text: a row's height follows
    /// from those alone, and the list asks for every row's size at each layout, which would
    /// lay every bubble's text out again (and a text the conversation repeats once more).
    std::map<std::pair<AssistantCellClass::Kind, QString>, double> measuredHeights_;
    double measuredWidth_ = -1;
};

} // namespace ferrolin
