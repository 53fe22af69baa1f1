// One recent search of a "searchHistory" row: its title in blue over a separator line; a tap
// reports the search to the delegate.
#pragma once

#include "Models/AssistantSearchResult.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace ui {
class Label;
}

namespace ferrolin {

class SearchHistoryRowViewDelegate {
public:
    virtual ~SearchHistoryRowViewDelegate() = default;
    virtual void recentSearchTapped(const AssistantSearchButton& button) = 0;
};

class SearchHistoryRowView : public ui::View {
    Q_OBJECT
public:
    SearchHistoryRowView();

    ui::Label* label() const { return label_; }
    ui::View* spacer() const { return spacer_; }
    const std::optional<AssistantSearchButton>& viewModel() const { return viewModel_; }
    /// Shows the button's title; none clears it.
    void setViewModel(const std::optional<AssistantSearchButton>& viewModel);
    void setDelegate(std::weak_ptr<SearchHistoryRowViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void rowTapped();

private:
    ui::Label* label_;
    ui::View* spacer_;
    std::optional<AssistantSearchButton> viewModel_;
    std::weak_ptr<SearchHistoryRowViewDelegate> delegate_;
};

} // namespace ferrolin
