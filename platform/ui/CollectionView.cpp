/*
 * Shows the elements that a layout places in the visible rectangle, using views taken from reuse
 * queues. A layout pass, a scroll or a batch of changes leads to updateVisibleViews, which
 * prepares the layout if it is stale, retires views that left, asks the data source for those that
 * arrive and places both. The three visible maps record which view stands for which element, and
 * counts_ holds the item counts that index paths are checked against. A layout must be prepared
 * before it is queried, and changed data must be told through a batch or reloadData so that
 * counts_ and the maps keep in step.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/UILog.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double updateAnimationSeconds = 0.3;

// Hands the views of `shown` that are not `wanted` any more to `retire` and forgets them.
template <class Key, class ViewType, class Wanted, class Retire>
void retireUnwanted(std::map<Key, ViewType*>& shown, const Wanted& wanted, Retire retire) {
    // The entry is copied and erased before `retire` runs, so the callback already finds the map
    // without it, and the iterator returned by erase stays good for the loop.
    for (auto entry = shown.begin(); entry != shown.end();) {
        if (wanted.count(entry->first)) {
            ++entry;
            continue;
        }
        const auto [key, view] = *entry;
        entry = shown.erase(entry);
        retire(key, view);
    }
}
} // namespace

CollectionView::CollectionView(const QRectF& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame) {
    // Elements at the edge of the visible rectangle may reach beyond it, so what lies outside the
    // bounds must not be drawn.
    setClipsToBounds(true);
    setCollectionViewLayout(std::move(layout));
}

// The layout is shared and may outlive this view or have been given to another one since. Its back
// pointer is cleared only while it still points here, so that a newer owner is not cut off.
CollectionView::~CollectionView() {
    if (layout_ && layout_->collectionView_ == this)
        layout_->collectionView_ = nullptr;
}

// Detaches the old layout, attaches the new one as invalid and retires the shown views, so the
// next layout pass prepares it and fetches views afresh. A null layout is accepted and leaves
// nothing to show. The item counts are kept, since the data has not changed.
void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    if (layout_ && layout_->collectionView_ == this)
        layout_->collectionView_ = nullptr;
    layout_ = std::move(layout);
    if (layout_) {
        layout_->collectionView_ = this;
        layout_->valid_ = false;
    }
    removeAllVisibleViews();
    setNeedsLayout();
}

// Only a weak reference is stored, so the caller must keep the data source alive; once it is gone,
// dataSource() returns null.
void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

// Gives null both when there is no delegate and when the delegate is a plain ScrollViewDelegate,
// so callers test the result before using it.
std::shared_ptr<CollectionViewDelegate> CollectionView::collectionDelegate() const {
    return std::dynamic_pointer_cast<CollectionViewDelegate>(delegate());
}

// Cells and their queues.

void CollectionView::registerCellFactory(const QString& identifier, CellFactory factory) {
    // The lambda turns a function returning a cell into one returning a View. An empty function is
    // passed on as null, because once wrapped it would look callable and throw when called.
    if (factory)
        cells_.registerFactory(identifier, [factory]() -> View* { return factory(); });
    else
        cells_.registerFactory(identifier, nullptr);
}

// Meant to be called from the data source's cellForItem. The index path serves only the error
// message; the cell comes back hidden and gets its frame later, in `place`. Both failures end the
// program, so the caller gets a real cell.
CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier,
                                                        const IndexPath& indexPath) {
    View* view = cells_.dequeue(identifier);
    if (!view)
        qFatal("could not dequeue a cell with identifier %s for index path %s: register a class "
               "for the identifier first",
               qPrintable(identifier), qPrintable(indexPath.toString()));
    auto* cell = qobject_cast<CollectionViewCell*>(view);
    if (!cell)
        qFatal("the class registered for identifier %s makes no collection view cell",
               qPrintable(identifier));
    prepareDequeued(cells_, cell, identifier);
    return cell;
}

void CollectionView::registerSupplementaryViewFactory(const QString& kind,
                                                      const QString& identifier,
                                                      SupplementaryViewFactory factory) {
    // Indexing by kind creates the queue for a kind on its first registration. Map nodes do not
    // move when other kinds are added, so the queue pointers kept by views stay valid.
    if (factory)
        supplementaries_[kind].registerFactory(identifier,
                                               [factory]() -> View* { return factory(); });
    else
        supplementaries_[kind].registerFactory(identifier, nullptr);
}

CollectionReusableView*
CollectionView::dequeueReusableSupplementaryView(const QString& kind, const QString& identifier,
                                                 const IndexPath& indexPath) {
    // Uses find rather than indexing so that asking for an unregistered kind does not create an
    // empty queue. The qFatal below ends the program when nothing was made, so `queue` is a valid
    // iterator from there on.
    const auto queue = supplementaries_.find(kind);
    View* made = queue != supplementaries_.end() ? queue->second.dequeue(identifier) : nullptr;
    if (!made)
        qFatal("could not dequeue a supplementary view of kind %s with identifier %s for index "
               "path %s: register a class for the kind and identifier first",
               qPrintable(kind), qPrintable(identifier), qPrintable(indexPath.toString()));
    auto* view = qobject_cast<CollectionReusableView*>(made);
    if (!view)
        qFatal("the class registered for supplementary kind %s and identifier %s makes no "
               "reusable view",
               qPrintable(kind), qPrintable(identifier));
    prepareDequeued(queue->second, view, identifier);
    return view;
}

// Finishes a dequeue. A reused view is already a subview and knows its queue, so it just drops its
// old content. A new one is given its identifier and queue, which `enqueue` needs later, and is
// added hidden so that it does not show before `place` gives it a frame.
void CollectionView::prepareDequeued(ReuseQueue& queue, CollectionReusableView* view,
                                     const QString& identifier) {
    // The answer concerns the latest dequeue from this queue, so this must run before another view
    // is taken from it.
    if (queue.lastWasReused()) {
        view->prepareForReuse();
        return;
    }
    view->reuseIdentifier_ = identifier;
    view->queue_ = &queue;
    view->setHidden(true);
    addSubview(view);
}

// The view stays a subview and is merely hidden, which makes its return cheap. A view that did not
// come from a dequeue has no queue and is just hidden.
void CollectionView::enqueue(CollectionReusableView* view) {
    view->setHidden(true);
    if (view->queue_)
        view->queue_->enqueue(view->reuseIdentifier(), view);
}

// The cell is already hidden and back in its queue when the delegate hears of it.
void CollectionView::endDisplaying(CollectionViewCell* cell, const IndexPath& indexPath) {
    enqueue(cell);
    if (auto listener = collectionDelegate())
        listener->didEndDisplayingCell(this, cell, indexPath);
}

void CollectionView::removeAllVisibleViews() {
    // The map is emptied before the loop, so a delegate that asks for visible cells during these
    // calls finds none instead of cells being retired.
    const auto cells = std::exchange(visibleCells_, {});
    for (const auto& [path, cell] : cells)
        endDisplaying(cell, path);
    // Supplementary and decoration views go straight to their queues; the delegate is told about
    // cells only.
    for (auto* shown : {&visibleSupplementaries_, &visibleDecorations_})
        for (const auto& [key, view] : std::exchange(*shown, {}))
            enqueue(view);
}

// Data.

void CollectionView::reloadData() {
    // Views are retired now, but the counts are merely marked stale and read again when next
    // needed, so several reloads in a row cost one round of questions to the data source.
    removeAllVisibleViews();
    countsLoaded_ = false;
    if (layout_)
        layout_->invalidateLayout();
    setNeedsLayout();
}

// Negative answers count as zero, and without a data source there are no sections. The counts are
// a snapshot: later changes of the data stay unseen until this runs again.
void CollectionView::loadCounts() {
    counts_.clear();
    if (const auto source = dataSource()) {
        const int sections = std::max(0, source->numberOfSections(this));
        for (int section = 0; section < sections; ++section)
            counts_.push_back(std::max(0, source->numberOfItems(this, section)));
    }
    countsLoaded_ = true;
}

int CollectionView::numberOfSections() {
    if (!countsLoaded_)
        loadCounts();
    return int(counts_.size());
}

// A section out of range has zero items, so callers need not check it first.
int CollectionView::numberOfItems(int section) {
    if (!countsLoaded_)
        loadCounts();
    return section >= 0 && section < int(counts_.size()) ? counts_[section] : 0;
}

// Layout and the visible views.

void CollectionView::prepareLayout() {
    if (!layout_ || layout_->valid_)
        return;
    if (!countsLoaded_)
        loadCounts();
    // Marked valid before `prepare` runs, so that a query the layout makes back to this view does
    // not start preparing again. The counts are loaded by then, as the layout may ask for them.
    layout_->valid_ = true;
    layout_->preparedSize_ = size();
    layout_->prepare();
    setContentSize(layout_->collectionViewContentSize());
    // Content that shrank under the offset brings the offset back within its limits.
    if (!isDragging()) {
        // With limits of 0 and 300, an offset of 500 is brought back to 300. During a drag the
        // offset is left to the gesture.
        const QPointF low = minimumContentOffset();
        const QPointF high = maximumContentOffset();
        const QPointF offset = contentOffset();
        const QPointF inside(std::clamp(offset.x(), low.x(), high.x()),
                             std::clamp(offset.y(), low.y(), high.y()));
        if (inside != offset)
            setContentOffset(inside);
    }
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The layout decides whether the current bounds, for example after a change of size, call for
    // preparing it again.
    if (layout_ && layout_->valid_ && layout_->shouldInvalidateLayout(bounds()))
        layout_->valid_ = false;
    updateVisibleViews();
}

void CollectionView::contentOffsetDidChange() {
    updateVisibleViews();
}

// Gives a view the position and look its attributes ask for. `isNew` tells whether it has just
// been fetched: it may still carry the frame of an earlier element, and animating from there would
// make it fly across the content.
void CollectionView::place(CollectionReusableView* view,
                           const CollectionViewLayoutAttributes& attributes, bool isNew) {
    auto apply = [&] {
        view->setFrame(attributes.frame);
        view->setAlpha(attributes.alpha);
    };
    // Views that arrive take their place at once; those that stay may move (animated).
    if (isNew)
        performWithoutAnimation(apply);
    else
        apply();
    // This also brings a dequeued view into sight, as it was hidden until now.
    view->setHidden(attributes.isHidden);
    if (attributes.zIndex > 0)
        bringSubviewToFront(view);
    else if (attributes.zIndex < 0)
        sendSubviewToBack(view);
    view->apply(attributes);
}

void CollectionView::updateVisibleViews() {
    // A nested call returns at once, for instance when preparing the layout moves the content
    // offset. A second pass would otherwise change the visible maps while this one is walking
    // them.
    if (updatingViews_ || !layout_)
        return;
    updatingViews_ = true;
    prepareLayout();
    const QRectF visible = bounds();
    std::map<IndexPath, std::shared_ptr<CollectionViewLayoutAttributes>> cells;
    std::map<ElementKey, std::shared_ptr<CollectionViewLayoutAttributes>> supplementaries;
    std::map<ElementKey, std::shared_ptr<CollectionViewLayoutAttributes>> decorations;
    // Sorts the layout's elements into three maps of what should be visible. Cells and
    // supplementary views whose path does not fit the counts are dropped, so the data source is
    // not asked for them: with counts {3}, item 3 of section 0 is left out. Decoration views
    // belong to the layout and are not checked against the counts.
    for (const auto& attributes : layout_->layoutAttributesForElements(visible)) {
        if (!attributes)
            continue;
        const IndexPath& path = attributes->indexPath();
        const bool inSection = path.section >= 0 && path.section < int(counts_.size());
        switch (attributes->representedElementCategory()) {
        case CollectionViewLayoutAttributes::Category::Cell:
            if (inSection && path.item >= 0 && path.item < counts_[path.section])
                cells[path] = attributes;
            break;
        case CollectionViewLayoutAttributes::Category::SupplementaryView:
            if (inSection)
                supplementaries[{attributes->representedElementKind(), path}] = attributes;
            break;
        case CollectionViewLayoutAttributes::Category::DecorationView:
            decorations[{attributes->representedElementKind(), path}] = attributes;
            break;
        }
    }

    // Leaving views are retired before new ones are fetched, so a cell that scrolls out at one end
    // can be reused in this same pass at the other.
    retireUnwanted(visibleCells_, cells, [this](const IndexPath& path, CollectionViewCell* cell) {
        endDisplaying(cell, path);
    });
    const auto retire = [this](const ElementKey&, CollectionReusableView* view) { enqueue(view); };
    retireUnwanted(visibleSupplementaries_, supplementaries, retire);
    retireUnwanted(visibleDecorations_, decorations, retire);

    // These shared pointers keep the data source and the delegate alive until the pass ends, even
    // if a callback releases them elsewhere.
    const auto source = dataSource();
    const auto listener = collectionDelegate();
    for (const auto& [path, attributes] : cells) {
        auto shown = visibleCells_.find(path);
        // The element already has a view, so it is just placed again; inside a batch's animation
        // this is what makes it slide.
        if (shown != visibleCells_.end()) {
            place(shown->second, *attributes, false);
            continue;
        }
        if (!source)
            break;
        CollectionViewCell* cell = source->cellForItem(this, path);
        if (!cell)
            qFatal("the data source gave no cell for index path %s", qPrintable(path.toString()));
        // Recorded and placed before the delegate is told, so that willDisplayCell can look the
        // cell up and finds its frame set.
        visibleCells_[path] = cell;
        place(cell, *attributes, true);
        if (listener)
            listener->willDisplayCell(this, cell, path);
    }
    for (const auto& [key, attributes] : supplementaries) {
        auto shown = visibleSupplementaries_.find(key);
        if (shown != visibleSupplementaries_.end()) {
            place(shown->second, *attributes, false);
            continue;
        }
        if (!source)
            break;
        // The key holds the kind first and the index path second. As with cells, a missing view
        // ends the program.
        CollectionReusableView* view =
            source->viewForSupplementaryElement(this, key.first, key.second);
        if (!view)
            qFatal("the data source gave no view for the supplementary element of kind %s at "
                   "index path %s",
                   qPrintable(key.first), qPrintable(key.second.toString()));
        visibleSupplementaries_[key] = view;
        place(view, *attributes, true);
    }
    const auto& factories = layout_->decorationFactories();
    for (const auto& [key, attributes] : decorations) {
        auto shown = visibleDecorations_.find(key);
        if (shown != visibleDecorations_.end()) {
            place(shown->second, *attributes, false);
            continue;
        }
        // The factory of the layout shown now makes the views of its kinds.
        const auto factory = factories.find(key.first);
        if (factory == factories.end() || !factory->second)
            qFatal("no decoration view is registered for kind %s", qPrintable(key.first));
        // One queue serves the decorations of whichever layout is set, so the factory is
        // registered again before use. The kind doubles as the reuse identifier.
        decorations_.registerFactory(key.first,
                                     [make = factory->second]() -> View* { return make(); });
        auto* view = qobject_cast<CollectionReusableView*>(decorations_.dequeue(key.first));
        // The cast gives null both for a view of another class and for no view, so this one check
        // covers both.
        if (!view)
            qFatal("the view registered for decoration kind %s is no reusable view",
                   qPrintable(key.first));
        prepareDequeued(decorations_, view, key.first);
        visibleDecorations_[key] = view;
        place(view, *attributes, true);
    }
    updatingViews_ = false;
}

std::vector<CollectionViewCell*> CollectionView::visibleCells() const {
    std::vector<CollectionViewCell*> cells;
    for (const auto& [path, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visibleCells_)
        paths.push_back(path);
    return paths;
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& indexPath) const {
    const auto found = visibleCells_.find(indexPath);
    return found != visibleCells_.end() ? found->second : nullptr;
}

// Compares pointers over the visible cells, so a cell that has gone back to its queue gives no
// path.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    for (const auto& [path, shown] : visibleCells_)
        if (shown == cell)
            return path;
    return std::nullopt;
}

// Asks the layout rather than the shown cells, so it also finds items that are out of sight.
std::optional<IndexPath> CollectionView::indexPathForItem(const QPointF& point) {
    if (!layout_)
        return std::nullopt;
    prepareLayout();
    // The layout is queried with a rectangle one unit wide and high, which can touch a neighbour:
    // at x = 99.5 it reaches 100.5 and so meets a cell that starts at 100. The test against the
    // point itself rules that cell out. Where cells overlap, the first one the layout lists wins.
    for (const auto& attributes : layout_->layoutAttributesForElements(QRectF(point, QSizeF(1, 1))))
        if (attributes &&
            attributes->representedElementCategory() ==
                CollectionViewLayoutAttributes::Category::Cell &&
            attributes->frame.contains(point))
            return attributes->indexPath();
    return std::nullopt;
}

// Prepares the layout first so that the answer fits the present data, whether or not the item is
// in sight.
std::shared_ptr<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    if (!layout_)
        return nullptr;
    prepareLayout();
    return layout_->layoutAttributesForItem(indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForSupplementaryElement(const QString& kind,
                                                        const IndexPath& indexPath) {
    if (!layout_)
        return nullptr;
    prepareLayout();
    return layout_->layoutAttributesForSupplementaryView(kind, indexPath);
}

// Looks at shown views only; unlike the attribute queries above it does not prepare the layout.
CollectionReusableView* CollectionView::supplementaryView(const QString& kind,
                                                          const IndexPath& indexPath) const {
    const auto found = visibleSupplementaries_.find({kind, indexPath});
    return found != visibleSupplementaries_.end() ? found->second : nullptr;
}

std::vector<CollectionReusableView*>
CollectionView::visibleSupplementaryViews(const QString& kind) const {
    std::vector<CollectionReusableView*> views;
    for (const auto& [key, view] : visibleSupplementaries_)
        if (key.first == kind)
            views.push_back(view);
    return views;
}

std::vector<CollectionReusableView*> CollectionView::visibleDecorationViews() const {
    std::vector<CollectionReusableView*> views;
    for (const auto& [key, view] : visibleDecorations_)
        views.push_back(view);
    return views;
}

// Does nothing when the layout has no attributes for the item. An axis without a position bit
// keeps its present offset.
void CollectionView::scrollToItem(const IndexPath& indexPath, int position, bool animated) {
    const auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes)
        return;
    const QRectF item = attributes->frame;
    if (position == None) {
        scrollRectToVisible(item, animated);
        return;
    }
    const QSizeF visible = size();
    QPointF target = contentOffset();
    // With an item from 500 to 600 in a view 300 high, Top gives 500, CenteredVertically 550 - 150
    // = 400 and Bottom 600 - 300 = 300. If several vertical bits are set, the first one tested
    // wins.
    if (position & Top)
        target.setY(item.top());
    else if (position & CenteredVertically)
        target.setY(item.center().y() - visible.height() / 2);
    else if (position & Bottom)
        target.setY(item.bottom() - visible.height());
    if (position & Left)
        target.setX(item.left());
    else if (position & CenteredHorizontally)
        target.setX(item.center().x() - visible.width() / 2);
    else if (position & Right)
        target.setX(item.right() - visible.width());
    // Items near the ends of the content cannot reach the wanted position; the target stops at the
    // nearest offset allowed.
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    target = QPointF(std::clamp(target.x(), low.x(), high.x()),
                     std::clamp(target.y(), low.y(), high.y()));
    setContentOffset(target, animated);
}

// Changes of the data.

BatchUpdate& CollectionView::batch() {
    // Valid only while a batch is open, since the optional is dereferenced unchecked; `record`
    // makes sure of that.
    return *batch_;
}

template <typename Set, typename Items>
void CollectionView::record(Set BatchUpdate::*changes, const Items& items) {
    // Without an open batch it opens one and calls itself from inside it. The second call finds
    // the batch and adds the items, so a lone insert or delete takes the same path as a grouped
    // one.
    if (!batch_)
        return performBatchUpdates([&] { record(changes, items); });
    (batch().*changes).insert(items.begin(), items.end());
}

void CollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    record(&BatchUpdate::insertedItems, indexPaths);
}

void CollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    record(&BatchUpdate::deletedItems, indexPaths);
}

void CollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    record(&BatchUpdate::reloadedItems, indexPaths);
}

void CollectionView::insertSections(const std::set<int>& sections) {
    record(&BatchUpdate::insertedSections, sections);
}

void CollectionView::deleteSections(const std::set<int>& sections) {
    record(&BatchUpdate::deletedSections, sections);
}

void CollectionView::reloadSections(const std::set<int>& sections) {
    record(&BatchUpdate::reloadedSections, sections);
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         const std::function<void(bool)>& completion) {
    if (batch_) {
        // Nested: part of the batch already open.
        if (updates)
            updates();
        return;
    }
    // The old counts must be in hand before `updates` changes the data, because the mapping
    // compares the counts from before and after.
    if (!countsLoaded_)
        loadCounts();
    const std::vector<int> before = counts_;
    batch_.emplace();
    if (updates)
        updates();
    // The batch is moved out and closed before it is applied, so that a change told from a
    // delegate callback below opens a batch of its own.
    const BatchUpdate changes = std::move(*batch_);
    batch_.reset();
    applyBatch(changes, before);
    // Runs the visible update inside an animation: cells already filed under their new paths move
    // to their new frames, while arriving ones are placed without animation.
    animate(
        updateAnimationSeconds, [this] { updateVisibleViews(); },
        [completion](bool finished) {
            if (completion)
                completion(finished);
        });
}

// Files the shown views under their new index paths without moving them; the update that follows
// does that. The data source must already give the new counts.
void CollectionView::applyBatch(const BatchUpdate& changes, const std::vector<int>& before) {
    loadCounts();
    const auto mapping = changes.mapping(before, counts_);
    if (!mapping) {
        qCWarning(uiLog, "The collection view's item counts after an update do not match the "
                         "changes told; reloading everything");
        removeAllVisibleViews();
    } else {
        // A separate map is filled because new paths can equal old ones still in use. With five
        // items and item 1 deleted, the cell of item 2 takes path 1 and that of item 3 takes path
        // 2. Cells without a new path are retired.
        std::map<IndexPath, CollectionViewCell*> moved;
        for (const auto& [path, cell] : std::exchange(visibleCells_, {})) {
            if (const auto now = mapping->item(path))
                moved[*now] = cell;
            else
                endDisplaying(cell, path);
        }
        visibleCells_ = std::move(moved);
        // Supplementary views go with their section.
        const std::vector<int>& sections = mapping->sections;
        std::map<ElementKey, CollectionReusableView*> movedSupplementaries;
        for (const auto& [key, view] : std::exchange(visibleSupplementaries_, {})) {
            // `sections` is indexed by old section and holds the new one, negative if it is gone.
            // After deleting the first of three it reads {-1, 0, 1}, so a header of section 1 is
            // kept under section 0. Views of reloaded sections are queued so that the data source
            // is asked for them again.
            const int old = key.second.section;
            if (old < 0 || old >= int(sections.size()) || sections[old] < 0 ||
                changes.reloadedSections.count(old))
                enqueue(view);
            else
                movedSupplementaries[{key.first, IndexPath{sections[old], key.second.item}}] = view;
        }
        visibleSupplementaries_ = std::move(movedSupplementaries);
    }
    // Decorations are placed afresh; the layout drops what deletions removed.
    if (layout_ && (!changes.deletedItems.empty() || !changes.deletedSections.empty()))
        for (const auto& [kind, factory] : layout_->decorationFactories())
            layout_->indexPathsToDeleteForDecorationView(kind);
    for (const auto& [key, view] : std::exchange(visibleDecorations_, {}))
        enqueue(view);
    // The frames were worked out for the old counts, so the layout must be prepared again before
    // the next query.
    if (layout_)
        layout_->valid_ = false;
}

} // namespace ui
