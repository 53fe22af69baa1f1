// Which cell shows a row of the assistant's conversations, with which view model, and how
// high it is at a width. The lists ask it for every row, before any cell exists.
#pragma once

#include "Views/Assistant/AssistantCollectionCellViewModel.h"

#include <memory>

namespace ui {
class CollectionView;
}

namespace ferrolin {

class AssistantCellClass {
public:
    enum class Kind {
        message,
        query,
        loading,
        singleItemMessage,
        results,
        suggestions,
        searchHistory,
        singleItem,
    };

    AssistantCellClass() = delete;

    /// A text row of the member's own section is the query bubble; an error row is the
    /// assistant's bubble in either kind of section.
    static Kind forRow(const AssistantCollectionViewRow& row, bool receivedSection);
    static std::shared_ptr<AssistantCollectionCellViewModel>
    viewModel(const AssistantCollectionViewRow& row);
    /// Whether `kind` is a text bubble, whose height follows from its text.
    static bool isBubble(Kind kind);
    static double height(Kind kind,
                         const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel,
                         double width);
    /// The bare class name the cell is registered and dequeued under.
    static QString reuseIdentifier(Kind kind);
    static void registerCells(ui::CollectionView& collectionView,
                              std::initializer_list<Kind> kinds);
};

} // namespace ferrolin
