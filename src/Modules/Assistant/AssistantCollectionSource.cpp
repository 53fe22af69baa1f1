/*
 * Answers the collection view's questions about counts, cells, sizes and avatars from the
 * controller's sections, and passes display and scroll events to the owner's hooks. Cells and
 * sizes both start from row(), which checks the index path, and take the cell kind from
 * AssistantCellClass::forRow, so a cell and its height agree on the kind. Sizes go through a cache
 * of heights that holds for one list width at a time. Each hook is optional and is tested before
 * it is called.
 */
#include "Modules/Assistant/AssistantCollectionSource.h"

#include "Views/Assistant/AssistantCollectionViewCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"

namespace ferrolin {

AssistantCollectionSource::AssistantCollectionSource(AssistantController& controller)
    : controller_(controller) {}

int AssistantCollectionSource::numberOfSections(ui::CollectionView*) {
    return controller_.numberOfSections();
}

// A section the controller doesn't have counts as empty.
int AssistantCollectionSource::numberOfItems(ui::CollectionView*, int section) {
    const AssistantCollectionViewSection* model = controller_.sectionModel(section);
    return model ? int(model->rows.size()) : 0;
}

// Gives no value for an unknown section or an item outside its rows. The result refers to the
// stored row instead of copying it, so use it at once and don't keep it across a change of the
// controller.
std::optional<AssistantCollectionSource::Row>
AssistantCollectionSource::row(const ui::IndexPath& indexPath) const {
    const AssistantCollectionViewSection* model = controller_.sectionModel(indexPath.section);
    if (!model || indexPath.item < 0 || size_t(indexPath.item) >= model->rows.size())
        return std::nullopt;
    return Row{model->rows[size_t(indexPath.item)],
               model->type == AssistantSectionObjectType::received};
}

ui::CollectionViewCell* AssistantCollectionSource::cellForItem(ui::CollectionView* collectionView,
                                                               const ui::IndexPath& indexPath) {
    const auto found = row(indexPath);
    // The counts came from the same snapshot, so every asked item has a row; an empty cell
    // of the message kind stands in should a stored row vanish between the two questions.
    const AssistantCellClass::Kind kind =
        found ? AssistantCellClass::forRow(found->value, found->received)
              : AssistantCellClass::Kind::message;
    const QString identifier = AssistantCellClass::reuseIdentifier(kind);
    // The cell registered under each kind's identifier must derive from
    // AssistantCollectionViewCell. Any other cell, or none, fails the cast below and ends the
    // program through qFatal.
    ui::CollectionViewCell* cell = collectionView->dequeueReusableCell(identifier, indexPath);
    auto* assistantCell = dynamic_cast<AssistantCollectionViewCell*>(cell);
    if (!assistantCell)
        qFatal("Could not dequeue cell with identifier: %s", qPrintable(identifier));
    if (found)
        assistantCell->configure(AssistantCellClass::viewModel(found->value));
    if (configureCell)
        configureCell(cell, indexPath);
    return cell;
}

// Answers with the full list width and a height that is measured once for each key and then
// reused. A row that is gone gets height 0.
std::optional<QSizeF> AssistantCollectionSource::sizeForItem(ui::CollectionView* collectionView,
                                                             ui::CollectionViewLayout*,
                                                             const ui::IndexPath& indexPath) {
    const double width = collectionView->frame().width();
    const auto found = row(indexPath);
    if (!found)
        return QSizeF(width, 0);
    const AssistantCellClass::Kind kind = AssistantCellClass::forRow(found->value, found->received);
    // Heights hold for one width only, so a list going from 400 to 320 wide drops them all and
    // measures again. The starting width of -1 matches no real width, so the first layout takes
    // this path too.
    if (width != measuredWidth_) {
        measuredHeights_.clear();
        measuredWidth_ = width;
    }
    // Only a bubble's height depends on its text; the other cells have one of their own.
    std::pair<AssistantCellClass::Kind, QString> key{kind, QString()};
    // Two bubbles of the same kind that both say "Hi" share one entry, while the same text in
    // another kind gets its own. Search history rows are told apart by row id, and each remaining
    // kind has a single entry with an empty text. If a cell's height comes to depend on something
    // more, that must join the key, or rows would get each other's heights.
    if (AssistantCellClass::isBubble(kind))
        key.second = found->value.text.value_or(QString());
    else if (kind == AssistantCellClass::Kind::searchHistory)
        key.second = found->value.id;
    const auto measured = measuredHeights_.find(key);
    if (measured != measuredHeights_.end())
        return QSizeF(width, measured->second);
    // The view model is built and measured only on a miss, which keeps repeated layouts cheap.
    const double height =
        AssistantCellClass::height(kind, AssistantCellClass::viewModel(found->value), width);
    // The key is moved from here and must not be used afterwards.
    measuredHeights_.emplace(std::move(key), height);
    return QSizeF(width, height);
}

// Without a hook, or when the hook has nothing for this section, no inset is given.
std::optional<ui::EdgeInsets> AssistantCollectionSource::insetForSection(ui::CollectionView*,
                                                                         ui::CollectionViewLayout*,
                                                                         int section) {
    return sectionInset ? sectionInset(section) : std::nullopt;
}

void AssistantCollectionSource::willDisplayCell(ui::CollectionView*, ui::CollectionViewCell* cell,
                                                const ui::IndexPath& indexPath) {
    if (willDisplay)
        willDisplay(cell, indexPath);
}

// Together with scrollViewDidEndDecelerating this reports a drag once: here if the list stops with
// the drag, there if it glides on.
void AssistantCollectionSource::scrollViewDidEndDragging(ui::ScrollView* scrollView,
                                                         bool willDecelerate) {
    // A drag that goes on moving is judged where its deceleration ends.
    if (!willDecelerate)
        scrollingEnded(*scrollView);
}

void AssistantCollectionSource::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
    scrollingEnded(*scrollView);
}

// Does nothing without a hook or a superview, whose coordinates the drag is measured in. A
// vertical translation of 35 reports true; -35 reports false, and so does 0, as in a purely
// sideways drag.
void AssistantCollectionSource::scrollingEnded(ui::ScrollView& scrollView) {
    ui::View* superview = scrollView.superview();
    if (!scrollEnded || !superview)
        return;
    // A finger (or a wheel) that moved down brought the content towards its top.
    scrollEnded(scrollView.panGestureRecognizer()->translation(superview).y() > 0);
}

bool AssistantCollectionSource::showsSender(const ui::IndexPath& indexPath) const {
    return controller_.showsSender(indexPath.section, indexPath.item);
}

// Only the section matters here: the item is ignored, and an unknown section has no picture.
std::optional<QString>
AssistantCollectionSource::senderAvatarUrl(const ui::IndexPath& indexPath) const {
    const AssistantCollectionViewSection* model = controller_.sectionModel(indexPath.section);
    return model ? model->avatarUrl() : std::nullopt;
}

// Follows the same rule as the picture, so both come from one section.
std::optional<QString>
AssistantCollectionSource::senderAvatarColor(const ui::IndexPath& indexPath) const {
    const AssistantCollectionViewSection* model = controller_.sectionModel(indexPath.section);
    return model ? model->avatarColor() : std::nullopt;
}

} // namespace ferrolin
