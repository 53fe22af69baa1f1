/*
 * Builds the row of one upload and keeps it in step with that upload. The model drives what is
 * shown: configure() copies it into the labels and buttons, and a state notification for the same
 * post replaces it through setSubmissionsItemViewModel(). Taps go the other way, through tell() to
 * the delegate the model carries. The progress and cancel buttons share one spot, and the failed
 * state decides which of them is visible.
 */
#include "Views/Submission/SubmissionsShortListItemView.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// The base class is initialized first and copies the pointer before the member moves from it. The
// model must not be null, since configure() dereferences it.
SubmissionsShortListItemView::SubmissionsShortListItemView(
    std::shared_ptr<SubmissionsShortListItemViewModel> viewModel)
    : ShortListItemView(viewModel), submissionsItemViewModel_(std::move(viewModel)),
      previewImageView_(new ui::ImageView()), titleLabel_(new ui::Label()),
      statusLabel_(new ui::Label()), progressButton_(new ui::DownloadButton()),
      cancelButton_(new ui::Button()), retryButton_(new ui::Button()) {
    previewImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    previewImageView_->setClipsToBounds(true);
    previewImageView_->setBackgroundColor(ColorPalette::imageBackgroundBlue);
    titleLabel_->setTextColor(ui::Color::black());
    titleLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Bold));
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    statusLabel_->setFont(ui::Font::system(14));
    statusLabel_->setTextColor(ui::Color::black().withAlpha(0.3));
    statusLabel_->setTextAlignment(ui::TextAlignment::Left);
    statusLabel_->setNumberOfLines(1);
    // Captures the row rather than the model: the model is replaced on each state change, and
    // canStop() has to be asked of the one current at the tap.
    progressButton_->setTapHandler([this](ui::DownloadButton::State) {
        if (submissionsItemViewModel_->canStop())
            tell(&SubmissionsShortListItemViewDelegate::stopUpload);
    });
    cancelButton_->setBackgroundColor(ui::Color::black().withAlpha(0.06));
    cancelButton_->setImage(ui::Image::named(u"close"_qs));
    cancelButton_->setCornerRadius(13);
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { cancelButtonTapped(); });
    retryButton_->titleLabel()->setFont(ui::Font::system(13));
    // A system button's title takes the tint colour.
    retryButton_->setTitleColor(ColorPalette::systemButtonBlue);
    retryButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { retryButtonTapped(); });
    // The order matters: constraints can only join views that are already in the hierarchy, and
    // the observer comes last so that a notification finds a finished row.
    setupViews();
    setupConstraints();
    configure(*submissionsItemViewModel_);
    stateObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(SubmissionStateNotification::name), nullptr,
        [this](const foundation::Notification& notification) {
            submissionStateUpdatedNotification(notification);
        });
}

// The observer's handler holds a bare pointer to this row; left registered, it would be called on
// a destroyed view.
SubmissionsShortListItemView::~SubmissionsShortListItemView() {
    foundation::NotificationCenter::defaultCenter().removeObserver(stateObserver_);
}

// The cast also turns a null model into null, so the constructor is not reached without a model.
ShortListItemView* SubmissionsShortListItemView::make(const ShortListViewModel::Item& viewModel) {
    auto upload = std::dynamic_pointer_cast<SubmissionsShortListItemViewModel>(viewModel);
    return upload ? new SubmissionsShortListItemView(std::move(upload)) : nullptr;
}

void SubmissionsShortListItemView::setSubmissionsItemViewModel(
    std::shared_ptr<SubmissionsShortListItemViewModel> viewModel) {
    // The parameter is empty after the move, so the next lines use the member. The base class
    // holds its own pointer and has to be given the new model too, or the two would disagree.
    // Replacing the pointer may destroy the old model, and with it whatever a caller still refers
    // to inside it.
    submissionsItemViewModel_ = std::move(viewModel);
    setViewModel(submissionsItemViewModel_);
    configure(*submissionsItemViewModel_);
}

void SubmissionsShortListItemView::setupViews() {
    addSubview(previewImageView_);
    addSubview(titleLabel_);
    addSubview(statusLabel_);
    addSubview(retryButton_);
    addSubview(cancelButton_);
    // Over the cancel button, which shows only when this does not.
    addSubview(progressButton_);
}

// Below the title, the retry column needs 5 + 16 + 5 + 15 + 5 = 46 points and the cancel button 5
// + 26 + 10 = 41. The bottom constraint of priority 750 therefore gives way by 5, while the
// required one beside it still keeps the button at least 10 above the row's edge. The thumbnail
// sets a floor of 5 + 50 + 5 = 60 for the whole row.
void SubmissionsShortListItemView::setupConstraints() {
    ui::LayoutConstraint::activate({
        previewImageView_->leftAnchor().constraintEqualTo(leftAnchor(), 10),
        previewImageView_->topAnchor().constraintEqualTo(topAnchor(), 5),
        previewImageView_->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -5),
        previewImageView_->widthAnchor().constraintEqualToConstant(50),
        previewImageView_->heightAnchor().constraintEqualToConstant(50),
        titleLabel_->leftAnchor().constraintEqualTo(previewImageView_->rightAnchor(), 10),
        titleLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -10),
        titleLabel_->topAnchor().constraintEqualTo(previewImageView_->topAnchor()),
        statusLabel_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        statusLabel_->rightAnchor().constraintEqualTo(cancelButton_->leftAnchor(), -10),
        statusLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 5),
        statusLabel_->heightAnchor().constraintEqualToConstant(16),
        retryButton_->topAnchor().constraintEqualTo(statusLabel_->bottomAnchor(), 5),
        retryButton_->leftAnchor().constraintEqualTo(previewImageView_->rightAnchor(), 10),
        retryButton_->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -5),
        retryButton_->heightAnchor().constraintEqualToConstant(15),
        cancelButton_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 5),
        cancelButton_->rightAnchor().constraintEqualTo(rightAnchor(), -20),
        // The retry button under the status line needs more height than the cancel button
        // leaves: the row grows for it rather than dropping either.
        cancelButton_->bottomAnchor().constraintEqualTo(bottomAnchor(), -10)->withPriority(750),
        cancelButton_->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -10),
        cancelButton_->widthAnchor().constraintEqualToConstant(26),
        cancelButton_->heightAnchor().constraintEqualToConstant(26),
        progressButton_->leftAnchor().constraintEqualTo(cancelButton_->leftAnchor()),
        progressButton_->rightAnchor().constraintEqualTo(cancelButton_->rightAnchor()),
        progressButton_->topAnchor().constraintEqualTo(cancelButton_->topAnchor()),
        progressButton_->bottomAnchor().constraintEqualTo(cancelButton_->bottomAnchor()),
    });
}

// Sets each control on every call, with an empty value where the model has none, because the same
// views serve one model after another and would otherwise keep the last one's title or picture.
void SubmissionsShortListItemView::configure(const SubmissionsShortListItemViewModel& viewModel) {
    titleLabel_->setAttributedText(viewModel.title.value_or(ui::AttributedString()));
    previewImageView_->setImage(viewModel.image.value_or(ui::Image()));
    statusLabel_->setText(viewModel.statusText());
    retryButton_->setTitle(viewModel.retryTitle);
    // The three flags follow isFailed() together: progressButton_ must have the opposite value of
    // cancelButton_, as both occupy the same frame.
    cancelButton_->setHidden(!viewModel.isFailed());
    retryButton_->setHidden(!viewModel.isFailed());
    progressButton_->setHidden(viewModel.isFailed());
    // Shown, but plainly not on offer, once the stop is no longer taken.
    progressButton_->setEnabled(viewModel.canStop());
    progressButton_->setUserInteractionEnabled(viewModel.canStop());
    progressButton_->setButtonState(viewModel.downloadButtonState());
    progressButton_->stopDownloadButton()->setProgress(viewModel.progress());
}

// Each row hears the notifications of other uploads as well, so it filters by post id before it
// looks at the state.
void SubmissionsShortListItemView::submissionStateUpdatedNotification(
    const foundation::Notification& notification) {
    const SubmissionContent& content = submissionsItemViewModel_->content;
    const QVariant id =
        notification.userInfo.value(QString::fromLatin1(SubmissionStateNotification::idKey));
    // A missing key gives an invalid QVariant, which fails the type test and is ignored like
    // another post's id.
    if (id.typeId() != QMetaType::QString || id.toString() != content.uuidString())
        return;
    const QVariant state =
        notification.userInfo.value(QString::fromLatin1(SubmissionStateNotification::stateKey));
    // Without this test, value() would return a default-constructed state for a missing or foreign
    // type, and the row would show it as real.
    if (state.metaType() != QMetaType::fromType<SubmissionState>())
        return;
    // The new model is complete before the setter lets go of the old one, so content, a reference
    // into the old model, is still valid while setState() reads it. It must not be used after this
    // call. The delegate is handed on, or taps would stop working after the first state change.
    setSubmissionsItemViewModel(std::make_shared<SubmissionsShortListItemViewModel>(
        content.setState(state.value<SubmissionState>()), submissionsItemViewModel_->delegate));
}

void SubmissionsShortListItemView::cancelButtonTapped() {
    tell(&SubmissionsShortListItemViewDelegate::cancelUpload);
}

void SubmissionsShortListItemView::retryButtonTapped() {
    tell(&SubmissionsShortListItemViewDelegate::retryUpload);
}

void SubmissionsShortListItemView::tell(
    void (SubmissionsShortListItemViewDelegate::*action)(const SubmissionContent&)) {
    // The delegate may drop this row while it handles the tap: the content goes as a copy.
    const SubmissionContent content = submissionsItemViewModel_->content;
    // The locked pointer keeps the delegate alive during the call; once it has expired, a tap does
    // nothing. Nothing after the call may touch the row's members, as the row may be gone.
    if (const auto delegate = submissionsItemViewModel_->delegate.lock())
        (delegate.get()->*action)(content);
}

} // namespace ferrolin
