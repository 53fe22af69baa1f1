// A "searchHistory" row: the member's recent searches one under the other in a framed box,
// 44 points each. Setting the delegate reaches every row already shown.
#pragma once

#include "Views/Assistant/AssistantCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchHistoryCollectionCellViewModel.h"
#include "Views/Assistant/SearchHistoryRowView.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class StackView;
}

namespace ferrolin {

class AssistantSearchHistoryCollectionViewCell : public ui::CollectionViewCell,
                                                 public AssistantCollectionViewCell {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double cornerRadius = 8;
        static constexpr double borderWidth = 1;
        static constexpr ui::Color borderColor = ui::Color::fromPacked(0xE5E5E5);
        static constexpr double rowHeight = 44;
    };

    AssistantSearchHistoryCollectionViewCell();

    /// 44 points a search; 0 for a view model of another kind.
    static double height(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel);

    ui::View* containerView() const { return containerView_; }
    ui::StackView* stackView() const { return stackView_; }
    void setDelegate(std::weak_ptr<SearchHistoryRowViewDelegate> delegate);

    /// A view model of another kind changes nothing.
    void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) override;

private:
    ui::View* containerView_;
    ui::StackView* stackView_;
    std::weak_ptr<SearchHistoryRowViewDelegate> delegate_;
};

} // namespace ferrolin
