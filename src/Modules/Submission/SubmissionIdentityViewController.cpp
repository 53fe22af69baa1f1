/*
 * Shows the name form and keeps its view model in step with what is typed. The model is the single
 * source for the form: configure writes it into the views, textFieldChanged writes the fields
 * back, and validity is read from the model. The model may be set before or after the view loads,
 * because setViewModel, viewDidLoad and makeNextButton each call configure, which does nothing
 * until the view is loaded. Next, the keyboard's Return, back and a tap on the avatar are passed
 * on to the identity controller.
 */
#include "Modules/Submission/SubmissionIdentityViewController.h"

#include "Extensions/StringZR.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Submission/SubmissionIdentityController.h"
#include "Modules/Submission/SubmissionText.h"
#include "Views/BackChevronBarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

SubmissionIdentityViewController::SubmissionIdentityViewController(
    std::shared_ptr<SubmissionIdentityController> controller)
    : controller_(std::move(controller)) {
    // The composer's bars are light.
    backItem_ = BackChevronBarButtonItem::make(nullptr, [this] { backTapped(); });
}

// Also called again with the same model after a photo was picked, to redraw the form.
void SubmissionIdentityViewController::setViewModel(
    std::shared_ptr<SubmissionIdentityViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    if (viewModel_)
        configure(*viewModel_);
}

void SubmissionIdentityViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::whiteColor());
}

void SubmissionIdentityViewController::viewDidLoad() {
    navigationItem().setLeftBarButtonItem(backItem_);
    titleLabel_ = new ui::Label();
    subTitleLabel_ = new ui::Label();
    subTitleLabel_->setNumberOfLines(0);
    subTitleLabel_->setTextColor(ui::Color::white(0.45));
    imageView_ = new ui::ImageView();
    // Half of the 80-point side set below, which makes the avatar a circle; change both together.
    imageView_->setCornerRadius(40);
    imageView_->setClipsToBounds(true);
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // A tap on the avatar replaces it with a photo from the library.
    imageView_->setUserInteractionEnabled(true);
    imageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { controller_->selectPhoto(); }));
    firstNameField_ = new ui::TextField();
    lastNameField_ = new ui::TextField();
    for (ui::TextField* field : {firstNameField_.data(), lastNameField_.data()}) {
        field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
        field->addAction(ui::ControlEvent::EditingChanged, [this] { textFieldChanged(); });
    }
    // Return walks through the form: from the first name to the last name, and from there to
    // submitting.
    firstNameField_->shouldReturn = [this] {
        lastNameField_->becomeFirstResponder();
        return true;
    };
    lastNameField_->shouldReturn = [this] {
        // The keyboard does not go through the Next button, so its disabled state does not help
        // here and validity is checked again.
        if (isInputValid() && viewModel_) {
            controller_->submitIdentity(*viewModel_);
            lastNameField_->resignFirstResponder();
        }
        return true;
    };
    // Frames are worked out once from the width at load. At a width of 375 the labels and fields
    // are 327 wide and the avatar starts at (375 - 80) / 2 = 147.5.
    const double width = view()->bounds().width();
    titleLabel_->setFrame(QRectF(24, 32, width - 48, 28));
    subTitleLabel_->setFrame(QRectF(24, 64, width - 48, 44));
    imageView_->setFrame(QRectF((width - 80) / 2, 124, 80, 80));
    firstNameField_->setFrame(QRectF(24, 228, width - 48, 44));
    lastNameField_->setFrame(QRectF(24, 284, width - 48, 44));
    for (ui::View* subview : std::initializer_list<ui::View*>{
             titleLabel_, subTitleLabel_, imageView_, firstNameField_, lastNameField_})
        view()->addSubview(subview);
    // Fills the views from a model that was set before they existed.
    if (viewModel_)
        configure(*viewModel_);
}

void SubmissionIdentityViewController::viewWillAppear(bool animated) {
    makeNextButton();
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void SubmissionIdentityViewController::viewDidAppear(bool) {
    // Sent on each appearance, not once per screen.
    ZRAnalytics::shared()->track(u"Submit:Profile:prompt"_qs);
}

void SubmissionIdentityViewController::makeNextButton() {
    // Every appearance makes its own button.
    nextButton_ = new ui::Button(QRectF(0, 0, 80, 34));
    nextButton_->titleLabel()->setFont(ui::Font::system(16, ui::Font::Weight::Medium));
    nextButton_->setTitleColor(ui::Color::whiteColor());
    nextButton_->setCornerRadius(4);
    nextButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { nextButtonTapped(); });
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(nextButton_));
    // A new button has no title and no enabled state of its own yet; configure gives it both. It
    // also rewrites the fields, which keeps the edits because they are already in the model.
    if (viewModel_)
        configure(*viewModel_);
}

void SubmissionIdentityViewController::configure(SubmissionIdentityViewModel& model) {
    // The views are null before loading, and the code below uses them unchecked.
    if (!isViewLoaded())
        return;
    // Still null when viewDidLoad calls this, since the button is first made in viewWillAppear.
    if (nextButton_)
        nextButton_->setTitle(model.nextButtonTitle());
    titleLabel_->setText(model.title());
    titleLabel_->setFont(model.titleFont());
    subTitleLabel_->setText(model.subTitle());
    subTitleLabel_->setFont(model.subTitleFont());
    imageView_->setBackgroundColor(model.imageBackgroundColor());
    // A picked photo wins over the profile's avatar. The running download is cancelled first, or
    // it could finish later and cover the photo.
    if (model.image) {
        model.cancelImageLoading();
        imageView_->setImage(*model.image);
    } else if (model.imageUrl()) {
        // The download can outlast the screen, so the callback watches the image view instead of
        // capturing this. Any result other than an image leaves the background colour showing.
        QPointer<ui::ImageView> avatar = imageView_;
        model.loadImage([avatar](const LoadImageResult& result) {
            if (avatar && result.kind == LoadImageResult::Kind::image)
                avatar->setImage(result.image);
        });
    }
    firstNameField_->setPlaceholder(model.firstNamePlaceholder());
    firstNameField_->setText(model.firstName.value_or(QString()));
    lastNameField_->setPlaceholder(model.lastNamePlaceholder());
    lastNameField_->setText(model.lastName.value_or(QString()));
    updateNextButton();
}

void SubmissionIdentityViewController::textFieldChanged() {
    if (viewModel_) {
        // The model gets the trimmed text while the field keeps what was typed, so spaces alone do
        // not count as a name.
        viewModel_->firstName = SubmissionText::trimmedOrNone(firstNameField_->text());
        viewModel_->lastName = SubmissionText::trimmedOrNone(lastNameField_->text());
    }
    updateNextButton();
}

// Both tests are needed per name: the value may be absent, or come from the profile as an empty
// string.
bool SubmissionIdentityViewController::isInputValid() const {
    return viewModel_ && viewModel_->firstName && !viewModel_->firstName->isEmpty() &&
           viewModel_->lastName && !viewModel_->lastName->isEmpty();
}

void SubmissionIdentityViewController::updateNextButton() {
    // Text can be configured before the first appearance, when there is no button.
    if (!nextButton_)
        return;
    const bool valid = isInputValid();
    nextButton_->setEnabled(valid);
    nextButton_->setBackgroundColor(
        viewModel_ ? SubmissionIdentityViewModel::nextButtonBackgroundColor(valid)
                   : ui::Color::clear());
}

void SubmissionIdentityViewController::nextButtonTapped() {
    // Relies on updateNextButton having disabled the button while a name is missing.
    if (viewModel_)
        controller_->submitIdentity(*viewModel_);
}

void SubmissionIdentityViewController::backTapped() {
    controller_->denyIdentity();
}

} // namespace ferrolin
