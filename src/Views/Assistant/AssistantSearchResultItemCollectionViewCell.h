// A card of a results row: a content or channel result (210 x 166 points), a person
// (100 x 166, with the profile placeholder until the picture comes) or the "View All" card
// (104 x 166) that leads to the full list. One class shows the three kinds under their three
// reuse identifiers; the view-all card shows an arrow and its fixed title and keeps no model.
#pragma once

#include "Views/Assistant/AssistantSearchResultItemCollectionCellViewModel.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class AssistantSearchResultItemCollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    enum class Kind { item, profile, viewAll };

    explicit AssistantSearchResultItemCollectionViewCell(Kind kind = Kind::item);

    static Kind kind(AssistantSearchResultCellType type);
    static QString reuseIdentifier(Kind kind);
    static QSizeF size(Kind kind);

    Kind kind() const { return kind_; }
    ui::ImageView* imageView() const { return imageView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    ui::ActivityIndicatorView* spinner() const { return spinner_; }
    const std::optional<AssistantSearchResultItemCollectionCellViewModel>& viewModel() const {
        return viewModel_;
    }

    void configure(const AssistantSearchResultItemCollectionCellViewModel& viewModel);
    /// Cancels the picture load, clears the picture and stops the spinner.
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    Kind kind_;
    ui::ImageView* imageView_;
    ui::Label* titleLabel_;
    ui::Label* descriptionLabel_;
    ui::ActivityIndicatorView* spinner_;
    ImageViewLoad load_;
    std::optional<AssistantSearchResultItemCollectionCellViewModel> viewModel_;
};

} // namespace ferrolin
