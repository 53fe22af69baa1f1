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

    void configure(std::shared_ptr<ProgramTableViewCellViewModel> viewModel);
    void prepareForReuse() override;

private:
    QPointer<ui::ImageView> iconImageView_;
    QPointer<ui::ActivityIndicatorView> spinner_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> subtitleLabel_;
    std::shared_ptr<ProgramTableViewCellViewModel> viewModel_;
};

/// The last row of the programs list, which leads back to the organisation lookup.
class FindOtherTeamTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit FindOtherTeamTableViewCell(Style style = Style::Default,
                                        const QString& reuseIdentifier = {});

    ui::ImageView* iconImageView() const { return iconImageView_; }
    ui::Label* headerLabel() const { return headerLabel_; }

private:
    QPointer<ui::ImageView> iconImageView_;
    QPointer<ui::Label> headerLabel_;
};

} // namespace ferrolin
