/*
 * Builds a carousel cell in two stages and fills it from a view model. The constructors create and
 * style the views; finishSetup then puts them into the hierarchy and constrains them, in that
 * order, because constraints between views need a common ancestor. Setting a view model starts the
 * spinner and the picture load. Preparing for reuse cancels the load and clears the picture, while
 * the texts stay until the next view model.
 */
#include "Views/Carousel/CarouselCell.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Views/Carousel/CarouselCellViewModel.h"
#include "Views/GradientView.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPointer>

namespace ferrolin {

void CarouselCell::shade(GradientView& view) {
    view.updateLocation(QPointF(0, 0), QPointF(0, 1));
    view.update({ui::Color::white(0.2, 0.7), ui::Color::white(17.0 / 255, 0.85)}, {0, 1});
}

// A virtual call made during construction reaches only the overrides of the class under
// construction, so this constructor runs the set-up of CarouselCell itself. A derived class has to
// go through the deferring constructor and call finishSetup from its own.
CarouselCell::CarouselCell(const QRectF& frame) : CarouselCell(frame, DeferSetup()) {
    finishSetup();
}

// Leaves the views styled but without a parent until finishSetup runs. The image loader takes
// imageView_, which is already set at that point because members are initialised in the order of
// their declaration.
CarouselCell::CarouselCell(const QRectF& frame, DeferSetup)
    : ui::CollectionViewCell(frame), imageView_(new ui::ImageView()),
      shadowView_(new GradientView()),
      loadingSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      titleLabel_(new ui::Label()), detailLabel_(new ui::Label()),
      imageLoad_(std::make_unique<ImageViewLoad>(imageView_)) {
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageView_->setBackgroundColor(ColorPalette::imageBackgroundBlue);
    // Aspect fill can draw past the view's frame; clipping cuts off the overflow and makes the
    // corner radius shape the picture.
    imageView_->setClipsToBounds(true);
    imageView_->setCornerRadius(Constants::cornerRadius);
    shade(*shadowView_);
    shadowView_->setCornerRadius(Constants::cornerRadius);
    loadingSpinner_->setHidesWhenStopped(true);
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setFont(ui::Font::boldSystem(16));
    titleLabel_->setNumberOfLines(2);
    detailLabel_->setTextColor(ui::Color::whiteColor());
    detailLabel_->setFont(ui::Font::system(12));
    detailLabel_->setNumberOfLines(1);
}

CarouselCell::~CarouselCell() = default;

void CarouselCell::finishSetup() {
    setupViews();
    setupConstraints();
}

ui::View* CarouselCell::roundedContainer() {
    if (!roundedContainer_) {
        roundedContainer_ = new ui::View();
        // The container does not clip its contents, since clipping would cut off this shadow too.
        // That is why the picture and the shade round their own corners.
        ui::Shadow shadow;
        shadow.offset = QPointF(0, Constants::cornerRadius);
        shadow.radius = Constants::cornerRadius;
        shadow.opacity = 0.3;
        roundedContainer_->setShadow(shadow);
    }
    return roundedContainer_;
}

void CarouselCell::setupViews() {
    contentView()->addSubview(roundedContainer());
    // The order sets the stacking: the picture lies lowest, the shade covers it, and the labels
    // come above the shade.
    for (ui::View* view :
         std::initializer_list<ui::View*>{imageView_, shadowView_, titleLabel_, detailLabel_})
        roundedContainer()->addSubview(view);
    // Belongs to the content view and is added after the container, so it is drawn above the
    // picture and the shade.
    contentView()->addSubview(loadingSpinner_);
}

void CarouselCell::setupConstraints() {
    ui::View* content = contentView();
    ui::View* container = roundedContainer();
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
    const auto fill = [&constraints](ui::View* view, ui::View* into) {
        constraints.push_back(view->topAnchor().constraintEqualTo(into->topAnchor()));
        constraints.push_back(view->leftAnchor().constraintEqualTo(into->leftAnchor()));
        constraints.push_back(view->rightAnchor().constraintEqualTo(into->rightAnchor()));
        constraints.push_back(view->bottomAnchor().constraintEqualTo(into->bottomAnchor()));
    };
    fill(container, content);
    fill(imageView_, container);
    fill(shadowView_, container);
    const double inset = Constants::labelInset;
    // Offsets are added to the container's edge, so the right and bottom ones are negative. In a
    // cell 130 points wide the labels run from x = 9 to x = 121.
    constraints.insert(
        constraints.end(),
        {
            loadingSpinner_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
            loadingSpinner_->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
            titleLabel_->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
            titleLabel_->rightAnchor().constraintEqualTo(container->rightAnchor(), -inset),
            // The title grows upwards and overlaps the detail line by 3 points.
            titleLabel_->bottomAnchor().constraintEqualTo(detailLabel_->topAnchor(), 3),
            detailLabel_->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
            detailLabel_->rightAnchor().constraintEqualTo(container->rightAnchor(), -inset),
            detailLabel_->bottomAnchor().constraintEqualTo(container->bottomAnchor(),
                                                           -Constants::detailBottom),
        });
    ui::LayoutConstraint::activate(constraints);
}

// The model is stored before configure runs, so an override that reads viewModel() sees the new
// one. Passing none still replaces the stored model, although the views keep their contents.
void CarouselCell::setViewModel(std::shared_ptr<CarouselCellViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    if (viewModel_)
        configure(*viewModel_);
}

void CarouselCell::configure(const CarouselCellViewModel& viewModel) {
    // Started before the load, so that a completion arriving at once still leaves the spinner
    // stopped; in the opposite order it would be started afterwards and keep turning.
    loadingSpinner_->startAnimating();
    ui::ActivityIndicatorView* const spinner = loadingSpinner_;
    // The completion ignores its arguments, so it stops the spinner whether or not an image was
    // delivered.
    imageLoad_->load(viewModel.image,
                     boundTo(spinner, [spinner](const std::optional<ui::Image>&,
                                                const QByteArray&) { spinner->stopAnimating(); }));
    titleLabel_->setAttributedText(viewModel.title);
    detailLabel_->setText(viewModel.details);
}

void CarouselCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    imageLoad_->cancel();
    imageView_->setImage(ui::Image());
    // Stopped here rather than left to the completion of a load that has just been cancelled.
    loadingSpinner_->stopAnimating();
}

} // namespace ferrolin
