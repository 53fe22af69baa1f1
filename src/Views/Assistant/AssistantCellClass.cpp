/*
 * Decides, for a conversation row, which kind of cell shows it, then answers for that kind its
 * height, reuse identifier and cell factory. A row first goes through forRow and viewModel, which
 * switch on the same row type and must stay paired, since a cell casts or reads the view model it
 * is handed. The resulting kind then drives height, reuseIdentifier and registerCells, which ask
 * bubbleKind first and treat the remaining kinds one by one. Nothing is stored here, so a list can
 * size rows before it has made a cell.
 */
#include "Views/Assistant/AssistantCellClass.h"

#include "Views/Assistant/AssistantMessageCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchHistoryCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchResultsCollectionViewCell.h"
#include "Views/Assistant/AssistantSingleItemCollectionViewCell.h"
#include "Views/Assistant/AssistantSuggestionsCollectionViewCell.h"
#include "platform/ui/CollectionView.h"

namespace ferrolin {

namespace {

// The single place that tells text bubbles from other cells. It translates a cell kind into the
// bubble class's own enum and gives nothing for the rest, so a new bubble kind listed here is
// picked up by isBubble, height, reuseIdentifier and registerCells together.
std::optional<AssistantMessageCollectionViewCell::Kind> bubbleKind(AssistantCellClass::Kind kind) {
    using Bubble = AssistantMessageCollectionViewCell::Kind;
    switch (kind) {
    case AssistantCellClass::Kind::message:
        return Bubble::message;
    case AssistantCellClass::Kind::query:
        return Bubble::query;
    case AssistantCellClass::Kind::loading:
        return Bubble::loading;
    case AssistantCellClass::Kind::singleItemMessage:
        return Bubble::singleItemMessage;
    default:
        return std::nullopt;
    }
}

} // namespace

// The section matters for text rows only: the same text becomes message in a received section and
// query in the member's own. Every other type maps to one kind wherever it stands.
AssistantCellClass::Kind AssistantCellClass::forRow(const AssistantCollectionViewRow& row,
                                                    bool receivedSection) {
    switch (row.type) {
    case AssistantRowObjectType::text:
        return receivedSection ? Kind::message : Kind::query;
    case AssistantRowObjectType::results:
        return Kind::results;
    case AssistantRowObjectType::categories:
        return Kind::suggestions;
    case AssistantRowObjectType::loading:
        return Kind::loading;
    case AssistantRowObjectType::error:
        return Kind::message;
    case AssistantRowObjectType::searchHistory:
        return Kind::searchHistory;
    case AssistantRowObjectType::singleItem:
        return Kind::singleItem;
    case AssistantRowObjectType::singleItemMessage:
        return Kind::singleItemMessage;
    }
    // The switch has no default, so a compiler can warn about an enumerator left out. This line
    // serves a value outside the listed ones and shows it as a plain message.
    return Kind::message;
}

std::shared_ptr<AssistantCollectionCellViewModel>
AssistantCellClass::viewModel(const AssistantCollectionViewRow& row) {
    switch (row.type) {
    case AssistantRowObjectType::results:
        return std::make_shared<AssistantSearchResultsCollectionCellViewModel>(row);
    case AssistantRowObjectType::categories:
        return std::make_shared<AssistantSuggestionsCollectionCellViewModel>(row);
    case AssistantRowObjectType::searchHistory:
        return std::make_shared<AssistantSearchHistoryCollectionCellViewModel>(row);
    case AssistantRowObjectType::singleItem:
        return std::make_shared<AssistantSingleItemCollectionCellViewModel>(row);
    // Text, loading, error and singleItemMessage rows need no more than the base fields.
    default:
        return std::make_shared<AssistantCollectionCellViewModel>(row);
    }
}

bool AssistantCellClass::isBubble(Kind kind) {
    return bubbleKind(kind).has_value();
}

// A null view model is accepted: a bubble is then measured with no text, and a search history
// comes out as 0. Results, suggestions and single items have fixed heights and ignore both the
// view model and the width.
double AssistantCellClass::height(
    Kind kind, const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel, double width) {
    if (const auto bubble = bubbleKind(kind))
        return AssistantMessageCollectionViewCell::height(
            *bubble, viewModel ? viewModel->message : std::nullopt, width);
    switch (kind) {
    case Kind::results:
        return AssistantSearchResultsCollectionViewCell::height;
    case Kind::suggestions:
        return AssistantSuggestionsCollectionViewCell::height;
    case Kind::searchHistory:
        return AssistantSearchHistoryCollectionViewCell::height(viewModel);
    case Kind::singleItem:
        return AssistantSingleItemCollectionViewCell::height;
    default:
        return 0;
    }
}

QString AssistantCellClass::reuseIdentifier(Kind kind) {
    if (const auto bubble = bubbleKind(kind))
        return AssistantMessageCollectionViewCell::reuseIdentifier(*bubble);
    switch (kind) {
    case Kind::results:
        return u"AssistantSearchResultsCollectionViewCell"_qs;
    case Kind::suggestions:
        return u"AssistantSuggestionsCollectionViewCell"_qs;
    case Kind::searchHistory:
        return u"AssistantSearchHistoryCollectionViewCell"_qs;
    // Bubbles have returned above, so among the declared kinds this is singleItem. registerCells
    // ends in the same fallback, and the two must agree or an identifier would produce another
    // class of cell.
    default:
        return u"AssistantSingleItemCollectionViewCell"_qs;
    }
}

void AssistantCellClass::registerCells(ui::CollectionView& collectionView,
                                       std::initializer_list<Kind> kinds) {
    for (const Kind kind : kinds) {
        ui::CollectionView::CellFactory factory;
        if (const auto bubble = bubbleKind(kind)) {
            // Captured by value, because the factory is kept by the collection view and outlives
            // this loop's variables.
            const AssistantMessageCollectionViewCell::Kind made = *bubble;
            factory = [made] { return new AssistantMessageCollectionViewCell(made); };
        } else if (kind == Kind::results) {
            factory = [] { return new AssistantSearchResultsCollectionViewCell(); };
        } else if (kind == Kind::suggestions) {
            factory = [] { return new AssistantSuggestionsCollectionViewCell(); };
        } else if (kind == Kind::searchHistory) {
            factory = [] { return new AssistantSearchHistoryCollectionViewCell(); };
        } else {
            factory = [] { return new AssistantSingleItemCollectionViewCell(); };
        }
        // Registered under the identifier that reuseIdentifier gives, so dequeuing must ask for it
        // through the same function.
        collectionView.registerCellFactory(reuseIdentifier(kind), std::move(factory));
    }
}

} // namespace ferrolin
