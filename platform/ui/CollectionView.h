// A scrolling view of items in sections, placed by a layout (see CollectionViewLayout and
// CollectionViewFlowLayout) and shown by cells that the data source dequeues.
//
// Only the elements in the visible rectangle have views: as the content scrolls, cells that
// leave go back to the queue of their reuse identifier and come out again for the elements
// that arrive, so a long list needs about a screenful of cells. Cells are registered by
// identifier with a way to make them; dequeuing an identifier nobody registered stops the
// program (it is a programming error). Supplementary views (section headers and footers)
// are registered per element kind and identifier and dequeued by the data source when the
// layout places one; decoration views are reused per kind. Both leave and return like cells.
//
// Changes of the data are told with insert, delete and reload of items or sections, alone
// or grouped in `performBatchUpdates`; deletions and reloads name the index paths before the
// change, insertions those after it. Cells that stay move to their new places (animated),
// and the completion hears whether the move ran to its end. Counts that do not add up after
// a change make the view reload everything instead. Supplementary views move with their
// section; those of deleted or reloaded sections are asked for again.
//
// The delegate is the scroll view's delegate; when it is a CollectionViewDelegate it also
// hears when cells come into and go out of sight.
#pragma once

#include "platform/ui/BatchUpdate.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReuseQueue.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ui {

class CollectionView;
class CollectionViewLayout;
class CollectionViewLayoutAttributes;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView* collectionView) {
        (void)collectionView;
        return 1;
    }
    virtual int numberOfItems(CollectionView* collectionView, int section) = 0;
    /// A cell from `dequeueReusableCell`, set up for the item.
    virtual CollectionViewCell* cellForItem(CollectionView* collectionView,
                                            const IndexPath& indexPath) = 0;
    /// A view from `dequeueReusableSupplementaryView`, set up for the element of `kind`;
    /// needed only when the layout places supplementary views.
    virtual CollectionReusableView* viewForSupplementaryElement(CollectionView* collectionView,
                                                                const QString& kind,
                                                                const IndexPath& indexPath) {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void willDisplayCell(CollectionView* collectionView, CollectionViewCell* cell,
                                 const IndexPath& indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
    virtual void didEndDisplayingCell(CollectionView* collectionView, CollectionViewCell* cell,
                                      const IndexPath& indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
};

class CollectionView : public ScrollView {
    Q_OBJECT
public:
    /// Where `scrollToItem` puts the item; one vertical and one horizontal value may be
    /// combined. None scrolls as little as shows the item.
    enum ScrollPosition {
        None = 0,
        Top = 1,
        CenteredVertically = 2,
        Bottom = 4,
        Left = 8,
        CenteredHorizontally = 16,
        Right = 32
    };
    using CellFactory = std::function<CollectionViewCell*()>;
    using SupplementaryViewFactory = std::function<CollectionReusableView*()>;

    /// The element kinds of the flow layout's section headers and footers.
    static inline const QString elementKindSectionHeader =
        QStringLiteral("UICollectionElementKindSectionHeader");
    static inline const QString elementKindSectionFooter =
        QStringLiteral("UICollectionElementKindSectionFooter");

    CollectionView(const QRectF& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
    /// Held weakly, as on the platform.
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);

    /// Registers cell class T, by default under its bare class name.
    template <typename T> void registerClass(const QString& identifier = reuseIdentifier<T>()) {
        registerCellFactory(identifier, [] { return new T(); });
    }
    void registerCellFactory(const QString& identifier, CellFactory factory);
    /// A cell of `identifier`, from its queue or new, made ready for reuse.
    CollectionViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);
    /// Registers view class T for supplementary elements of `kind`, by default under its
    /// bare class name.
    template <typename T>
    void registerSupplementaryClass(const QString& kind,
                                    const QString& identifier = reuseIdentifier<T>()) {
        registerSupplementaryViewFactory(kind, identifier, [] { return new T(); });
    }
    void registerSupplementaryViewFactory(const QString& kind, const QString& identifier,
                                          SupplementaryViewFactory factory);
    /// A supplementary view of `kind` and `identifier`, from its queue or new, made ready for
    /// reuse.
    CollectionReusableView* dequeueReusableSupplementaryView(const QString& kind,
                                                             const QString& identifier,
                                                             const IndexPath& indexPath);

    /// Asks the data source for everything again (at the next layout pass).
    void reloadData();
    int numberOfSections();
    int numberOfItems(int section);

    void performBatchUpdates(const std::function<void()>& updates,
                             const std::function<void(bool finished)>& completion = {});
    void insertItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void insertSections(const std::set<int>& sections);
    void deleteSections(const std::set<int>& sections);
    void reloadSections(const std::set<int>& sections);

    /// The cells shown now, in index-path order.
    std::vector<CollectionViewCell*> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    /// The cell shown for the item, if it is shown.
    CollectionViewCell* cellForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    /// The item under `point` (content coordinates).
    std::optional<IndexPath> indexPathForItem(const QPointF& point);
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& path);
    std::shared_ptr<CollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryElement(const QString& kind, const IndexPath& indexPath);
    /// The supplementary view shown for the element, if it is shown.
    CollectionReusableView* supplementaryView(const QString& kind,
                                              const IndexPath& indexPath) const;
    /// The supplementary views of `kind` shown now, in index-path order.
    std::vector<CollectionReusableView*> visibleSupplementaryViews(const QString& kind) const;
    /// The decoration views shown now.
    std::vector<CollectionReusableView*> visibleDecorationViews() const;

    void scrollToItem(const IndexPath& indexPath, int position, bool animated);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    /// A supplementary or decoration element: its kind and index path.
    using ElementKey = std::pair<QString, IndexPath>;

    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const;
    void loadCounts();
    void prepareLayout();
    void updateVisibleViews();
    void place(CollectionReusableView* view, const CollectionViewLayoutAttributes& attributes,
               bool isNew);
    void prepareDequeued(ReuseQueue& queue, CollectionReusableView* view,
                         const QString& identifier);
    void enqueue(CollectionReusableView* view);
    void endDisplaying(CollectionViewCell* cell, const IndexPath& indexPath);
    void removeAllVisibleViews();
    BatchUpdate& batch();
    /// Adds `items` to one kind of change of the open batch, or of a batch of their own.
    template <typename Set, typename Items>
    void record(Set BatchUpdate::*changes, const Items& items);
    void applyBatch(const BatchUpdate& batch, const std::vector<int>& countsBefore);

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    ReuseQueue cells_;
    std::map<QString, ReuseQueue> supplementaries_; // by kind, then identifier
    ReuseQueue decorations_;                        // by kind
    std::map<IndexPath, CollectionViewCell*> visibleCells_;
    std::map<ElementKey, CollectionReusableView*> visibleSupplementaries_;
    std::map<ElementKey, CollectionReusableView*> visibleDecorations_;
    std::vector<int> counts_;
    bool countsLoaded_ = false;
    bool updatingViews_ = false;
    std::optional<BatchUpdate> batch_;
};

} // namespace ui
