// A program's row in the programs list: its icon (a spinner while it loads, white behind it
// when it cannot be shown), its name and its brand.
#pragma once

#include "Modules/Multitenant/ProgramsList/ProgramTableViewCellViewModel.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <memory>

namespace ferrolin {

class ProgramTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr double iconCornerRadius = 10.0;

    explicit ProgramTableViewCell(Style style = Style::Default,
                                  const QString& reuseIdentifier = {});

    ui::ImageView* iconImageView() const { return iconImageView_; }
    ui::ActivityIndicatorView* spinner() const { return spinner_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<ProgramTableViewCellViewModel>& viewModel() const { return viewModel_; }

    /// Lays out an icon at the left and one or two labels beside it, as every row of the
    /// programs list has them.
    static void layoutRow(ui::View* content, ui::ImageView* icon, ui::Label* title,
                          ui::Label* subtitle);

    void configure(std::shared_ptr<ProgramTableViewCellViewModel> viewModel);
    void prepareForReuse() override;

private:
    QPointer<ui::ImageView> iconImageView_;
    QPointer<ui::ActivityIndicatorView> spinner_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> subtitleLabel_;
    std::shared_ptr<ProgramTableViewCellViewModel> viewModel_;
};

} // namespace ferrolin
