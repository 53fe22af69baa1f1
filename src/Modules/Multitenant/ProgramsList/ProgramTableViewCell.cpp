/*
 * Builds a program's row once and refills it for each program it is given. The constructor creates
 * the views and their constraints, configure fills in the texts and starts the icon load, and
 * prepareForReuse undoes that before the next program. The view model held in between is the
 * handle by which a running load can be cancelled.
 */
#include "Modules/Multitenant/ProgramsList/ProgramTableViewCell.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/FontZR.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// The icon alone fixes the row's height: 10 above, 44 for itself and 10 below make 64. The title
// starts at 20 + 44 + 14 = 78 from the left edge.
void ProgramTableViewCell::layoutRow(ui::View* content, ui::ImageView* icon, ui::Label* title,
                                     ui::Label* subtitle) {
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints{
        icon->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 20),
        icon->topAnchor().constraintEqualTo(content->topAnchor(), 10),
        icon->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10),
        icon->widthAnchor().constraintEqualToConstant(44),
        icon->heightAnchor().constraintEqualToConstant(44),
        title->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 14),
        title->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -20),
    };
    // Two labels meet around the icon's middle, 32 from the top: the title ends there and the
    // subtitle starts at 34.
    if (subtitle) {
        constraints.push_back(title->bottomAnchor().constraintEqualTo(icon->centerYAnchor()));
        constraints.push_back(subtitle->leadingAnchor().constraintEqualTo(title->leadingAnchor()));
        constraints.push_back(
            subtitle->trailingAnchor().constraintEqualTo(title->trailingAnchor()));
        constraints.push_back(subtitle->topAnchor().constraintEqualTo(icon->centerYAnchor(), 2));
    } else {
        constraints.push_back(title->centerYAnchor().constraintEqualTo(icon->centerYAnchor()));
    }
    ui::LayoutConstraint::activate(constraints);
}

ProgramTableViewCell::ProgramTableViewCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    iconImageView_ = new ui::ImageView();
    iconImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // An aspect fill can spill over the 44 by 44 square, so the overflow is clipped.
    iconImageView_->setClipsToBounds(true);
    iconImageView_->setCornerRadius(iconCornerRadius);
    contentView()->addSubview(iconImageView_);
    spinner_ = new ui::ActivityIndicatorView();
    contentView()->addSubview(spinner_);
    titleLabel_ = new ui::Label();
    titleLabel_->setFont(FontZR::semiBoldZrFont(17));
    contentView()->addSubview(titleLabel_);
    subtitleLabel_ = new ui::Label();
    subtitleLabel_->setFont(FontZR::zrFont(14));
    subtitleLabel_->setTextColor(ui::Color::rgb255(136, 136, 136));
    contentView()->addSubview(subtitleLabel_);
    layoutRow(contentView(), iconImageView_, titleLabel_, subtitleLabel_);
    ui::LayoutConstraint::activate({
        spinner_->centerXAnchor().constraintEqualTo(iconImageView_->centerXAnchor()),
        spinner_->centerYAnchor().constraintEqualTo(iconImageView_->centerYAnchor()),
    });
}

// The view model must not be null, as it is read straight away.
void ProgramTableViewCell::configure(std::shared_ptr<ProgramTableViewCellViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    titleLabel_->setText(viewModel_->programName);
    subtitleLabel_->setText(viewModel_->brandName.value_or(QString()));
    // The spinner starts before the load is requested, so a result that arrives at once still
    // stops it.
    spinner_->startAnimating();
    viewModel_->loadImage(boundTo(this, [this](const LoadImageResult& result) {
        if (result.kind == LoadImageResult::Kind::image)
            iconImageView_->setImage(result.image);
        else
            iconImageView_->setBackgroundColor(ui::Color::white(1));
        spinner_->stopAnimating();
    }));
}

// Cancels before letting go of the view model, which is null if the cell was never configured.
// Clearing the image keeps the former program's icon from showing while the next one loads.
void ProgramTableViewCell::prepareForReuse() {
    ui::TableViewCell::prepareForReuse();
    if (viewModel_)
        viewModel_->cancelImageLoading();
    viewModel_.reset();
    iconImageView_->setImage(ui::Image());
    spinner_->stopAnimating();
}

} // namespace ferrolin
