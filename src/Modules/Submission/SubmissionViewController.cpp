/*
 * Shows the composer and keeps its fields and the model in step. setModel and viewDidLoad both
 * call update, which redraws the screen from the model; in the other direction, typed text stays
 * in the fields until captureUserTextInModel copies it. Taps go on to the module controller, which
 * is held weakly and so is locked before use and skipped when it is gone. The sections exist from
 * the constructor on, so a model can be set before the view is loaded; layoutSections stacks the
 * visible ones in a scroll view that shrinks for the keyboard.
 */
#include "Modules/Submission/SubmissionViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Submission/SubmissionComposerView.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Modules/Submission/SubmissionText.h"
#include "Views/BackChevronBarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <QStringList>

namespace ferrolin {

namespace {

constexpr double sendToHeight = 44;
constexpr double contentHeight = 240;
constexpr double colorSelectorHeight = 64;
constexpr double titleHeight = 56;

/// Shows `text` in `field` unless the field already holds it (as typed, blanks around it):
/// setting a field the member is typing in would move the caret.
void showText(ui::TextView* field, const std::optional<QString>& text) {
    const QString wanted = text.value_or(QString());
    // With "Trip" in the model and "Trip " in the field nothing is set, so a blank just typed
    // survives. The second condition is for a field of blanks only: trimmed, it equals the empty
    // text, yet it still has to be cleared.
    if (field->text().trimmed() != wanted.trimmed() ||
        (wanted.isEmpty() && !field->text().isEmpty()))
        field->setText(wanted);
}

} // namespace

SubmissionViewController::SubmissionViewController(
    std::weak_ptr<ApplicationRouterProtocol> router,
    std::weak_ptr<SubmissionModuleController> moduleController)
    : router_(std::move(router)), moduleController_(std::move(moduleController)),
      sendToView_(new SubmissionSendToView()), loadingView_(new SubmissionContentLoadingView()),
      contentView_(new SubmissionContentView()),
      colorSelectorView_(new SubmissionColorSelectorView()),
      titleTextView_(new SubmissionTextView()), descriptionTextView_(new SubmissionTextView()) {
    sendToView_->channelSelectorTapped = [this] { channelSelectorTapped(); };
    contentView_->changeContentTapped = [this] { changeContentTapped(); };
    // The colour itself is dropped here: the model keeps the position, and the colour is looked up
    // when Post is tapped.
    colorSelectorView_->didSelectColor = [this](const QString&, const ui::IndexPath& indexPath) {
        didSelectColor(indexPath);
    };
    titleTextView_->setMinimumHeight(titleHeight);
    titleTextView_->setDelegate(this);
    descriptionTextView_->setDelegate(this);
    loadingContainer_ = new ui::ShimmeringView();
    loadingContainer_->setContentView(loadingView_);
    loadingContainer_->setShimmeringPauseDuration(0.55);
    loadingContainer_->setShimmeringOpacity(0.25);
    loadingContainer_->setShimmeringSpeed(200);
    loadingContainer_->setShimmering(true);

    // Has to be done before a model is set: update writes to the button without checking that
    // there is one.
    makePostButton();
    // The composer's bars are light.
    backItem_ = BackChevronBarButtonItem::make(nullptr, [this] { backTapped(); });
    // The Escape key then leaves by backTapped too, so typed text is captured on that way out as
    // well.
    backItem_->setRespondsToEscape(true);
}

SubmissionViewController::~SubmissionViewController() {
    // The observers call back into this object, so they must not outlive it.
    foundation::NotificationCenter::defaultCenter().removeObserver(keyboardShown_);
    foundation::NotificationCenter::defaultCenter().removeObserver(keyboardHidden_);
    // Sections of a screen whose view never loaded have no superview to take them down.
    for (ui::View* section : std::initializer_list<ui::View*>{
             sendToView_, loadingContainer_, contentView_, colorSelectorView_, titleTextView_,
             descriptionTextView_, postButton_})
        if (section && !section->parentWidget())
            delete section;
}

void SubmissionViewController::setModel(std::shared_ptr<SubmissionViewModel> model) {
    model_ = std::move(model);
    if (model_)
        update(*model_);
}

void SubmissionViewController::makePostButton() {
    // Every appearance makes the button anew, with the state of the last one.
    const bool enabled = !postButton_ || postButton_->isEnabled();
    const QString title = postButton_ ? postButton_->title() : QString();
    // Two flags are kept apart: the button's says whether the model allows posting, the bar item's
    // is off while a post is under way. Both are carried over, so a composer that reappears during
    // a post still refuses a second one.
    const bool posting = postItem_ && !postItem_->isEnabled();
    // A button with a parent is left to that parent; one without has no other owner to delete it
    // here.
    if (postButton_ && !postButton_->parentWidget())
        delete postButton_.data();
    postButton_ = new ui::Button(QRectF(0, 0, 80, 34));
    postButton_->titleLabel()->setFont(ui::Font::system(17));
    postButton_->setTitleColor(ColorPalette::systemButtonBlue);
    postButton_->setTitleColor(ui::Color(0.8, 0.8, 0.8), ui::ControlState::Disabled);
    postButton_->setCornerRadius(4);
    postButton_->setTitle(title);
    postButton_->setEnabled(enabled);
    postButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { postTapped(); });
    postItem_ = std::make_shared<ui::BarButtonItem>(postButton_);
    postItem_->setEnabled(!posting);
    navigationItem().setRightBarButtonItem(postItem_);
}

// `enabled` means that posting is allowed, so false is for the time a post is under way. It acts
// on the bar item and not on the button, because update sets the button's flag from the model and
// would undo it.
void SubmissionViewController::togglePosting(bool enabled) {
    postItem_->setEnabled(enabled);
}

void SubmissionViewController::loadView() {
    auto* root = new SubmissionComposerView(QRectF(QPointF(), ui::Screen::current().size));
    root->setBackgroundColor(ui::Color::whiteColor());
    root->onLayout = [this] { viewDidLayoutSubviews(); };
    setView(root);
}

void SubmissionViewController::viewDidLoad() {
    navigationItem().setLeftBarButtonItem(backItem_);
    scrollView_ = new ui::ScrollView();
    view()->addSubview(scrollView_);
    // From here on the sections have a parent, so the destructor no longer deletes them itself.
    for (ui::View* section :
         std::initializer_list<ui::View*>{sendToView_, loadingContainer_, contentView_,
                                          colorSelectorView_, titleTextView_, descriptionTextView_})
        scrollView_->addSubview(section);
    // A model set before loading has filled the sections but could not lay them out; with the view
    // loaded, this update does both.
    if (model_)
        update(*model_);
}

void SubmissionViewController::viewWillAppear(bool animated) {
    makePostButton();
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void SubmissionViewController::viewDidAppear(bool) {
    // The keyboard moves the screen only while it is the one shown.
    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    // Appearing twice without disappearing in between would otherwise leave the first pair
    // registered with its ids lost.
    center.removeObserver(keyboardShown_);
    center.removeObserver(keyboardHidden_);
    keyboardShown_ = center.addObserver(ui::Keyboard::willShowNotification, nullptr,
                                        boundTo(this, [this](const foundation::Notification& note) {
                                            const QVariant frame =
                                                note.userInfo.value(ui::Keyboard::frameEndKey);
                                            if (!frame.canConvert<QRectF>())
                                                return;
                                            keyboardHeight_ = frame.toRectF().height();
                                            viewDidLayoutSubviews();
                                        }));
    keyboardHidden_ = center.addObserver(ui::Keyboard::willHideNotification, nullptr,
                                         boundTo(this, [this](const foundation::Notification&) {
                                             keyboardHeight_ = 0;
                                             viewDidLayoutSubviews();
                                         }));
}

void SubmissionViewController::viewDidDisappear(bool) {
    foundation::NotificationCenter::defaultCenter().removeObserver(keyboardShown_);
    foundation::NotificationCenter::defaultCenter().removeObserver(keyboardHidden_);
    keyboardShown_ = keyboardHidden_ = 0;
}

void SubmissionViewController::viewDidLayoutSubviews() {
    // A layout pass may come before viewDidLoad has made the scroll view.
    if (!scrollView_)
        return;
    const QRectF area = view()->bounds();
    // In a view 667 high a keyboard of 260 leaves the scroll view 407; a keyboard taller than the
    // view gives 0 and not a negative height.
    scrollView_->setFrame(QRectF(
        area.topLeft(), QSizeF(area.width(), std::max(0.0, area.height() - keyboardHeight_))));
    layoutSections();
}

// Stacks the sections from the top in the order of the calls below; a hidden one is skipped and
// leaves no gap. With only the send-to line, title and description visible, a title at its minimum
// of 56 puts the description at 44 + 56 = 100, and a title grown to 80 moves it to 124. The final
// sum becomes the scrollable height.
void SubmissionViewController::layoutSections() {
    const double width = view()->bounds().width();
    double y = 0;
    const auto place = [&](ui::View* section, double height) {
        if (section->isHidden())
            return;
        section->setFrame(QRectF(0, y, width, height));
        y += height;
    };
    place(sendToView_, sendToHeight);
    place(loadingContainer_, SubmissionContentLoadingView::Constants::viewHeight);
    loadingView_->setFrame(loadingContainer_->bounds());
    place(contentView_, contentHeight);
    place(colorSelectorView_, colorSelectorHeight);
    place(titleTextView_, titleTextView_->heightThatFits(width));
    place(descriptionTextView_, descriptionTextView_->heightThatFits(width));
    scrollView_->setContentSize(QSizeF(width, y));
}

// Redraws the screen from the model. Text typed since the last capture is replaced by the model's
// older text, so a caller that wants to keep it runs captureUserTextInModel first. Hidden states,
// texts and minimum heights are set before the layout at the end, because layoutSections reads all
// three.
void SubmissionViewController::update(SubmissionViewModel& model) {
    postButton_->setTitle(model.postButtonTitle());
    postButton_->setEnabled(model.isPostButtonEnabled());

    ui::ImageView* imageView = contentView_->imageView();
    imageView->setImage(model.contentImage.value_or(ui::Image()));
    imageView->setContentMode(model.contentImageMode);
    if (model.imageUrl()) {
        contentView_->imageLoadingIndicatorView()->startAnimating();
        // The load may end after the composer has gone, so the callback holds this guarded
        // pointer, which turns null with the view, and not `this`.
        QPointer<SubmissionContentView> content = contentView_;
        model.loadImage([content](const LoadImageResult& result) {
            if (!content)
                return;
            if (result.kind == LoadImageResult::Kind::image)
                content->imageView()->setImage(result.image);
            else if (result.kind == LoadImageResult::Kind::gifData)
                content->imageView()->setImage(ui::Image::fromData(result.gifData));
            else
                content->imageView()->setImage(ui::Image());
            content->imageLoadingIndicatorView()->stopAnimating();
        });
    }
    loadingContainer_->setHidden(model.isLoadingViewHidden());
    contentView_->setHidden(model.isContentViewHidden());
    contentView_->titleLabel()->setText(model.contentTitle.value_or(QString()));
    contentView_->changeContentLabel()->setHidden(model.hideChangeContent());
    contentView_->changeContentLabel()->setText(model.changeContentTitle().value_or(QString()));

    colorSelectorView_->setHidden(model.isColorSelectorViewHidden());
    // The list goes in before the position, which is an index into it. With no module or no
    // colours the selector keeps the list it has.
    if (const auto module = moduleController_.lock(); module && module->noteCardColors())
        colorSelectorView_->setColors(*module->noteCardColors());
    colorSelectorView_->setSelectedIndexPath(model.selectedColorIndexPath);

    titleTextView_->setHidden(model.isTitleHidden());
    titleTextView_->setModel(model.titleTextViewModel());
    showText(titleTextView_->textView(), model.userTitle);
    descriptionTextView_->setHidden(model.isDescriptionHidden());
    descriptionTextView_->setModel(model.descriptionTextViewModel());
    showText(descriptionTextView_->textView(), model.userDescription);
    descriptionTextView_->setMinimumHeight(SubmissionViewModel::descriptionTextViewMinimumHeight);

    QPointer<SubmissionContentView> content = contentView_;
    model.calculateMediaSize([content](const std::optional<QString>& size) {
        if (content)
            content->sizeLabel()->setText(size.value_or(QString()));
    });
    if (model.selectedChannels) {
        QStringList names;
        for (const Channel& channel : *model.selectedChannels)
            names.append(channel.name);
        sendToView_->appendChannelNames(names.join(u", "_qs));
    }
    if (isViewLoaded())
        viewDidLayoutSubviews();
}

// Blanks around the text are dropped, and a text of blanks only becomes none: "  Trip " is stored
// as "Trip", "   " as no text. The fields themselves are not changed.
void SubmissionViewController::captureUserTextInModel() {
    if (!model_)
        return;
    model_->userTitle = SubmissionText::trimmedOrNone(titleTextView_->textView()->text());
    model_->userDescription =
        SubmissionText::trimmedOrNone(descriptionTextView_->textView()->text());
}

// Turns the chosen position into the note's colour string. Other kinds of post, and a note without
// a choice, leave the model as it is.
void SubmissionViewController::captureNoteCardColorInModel() {
    if (!model_ || model_->type() != SubmissionContentType::note || !model_->selectedColorIndexPath)
        return;
    // A position outside the list (colours replaced meanwhile) keeps the colour as it was.
    if (const std::optional<QString> color =
            colorSelectorView_->colorAt(*model_->selectedColorIndexPath))
        model_->selectedColorString = color;
}

// Without a channel the tap opens channel selection and sends nothing, so the member has to tap
// Post again afterwards. Text and colour are captured before submitContent because that call is
// given no content: what is not in the model by then stays behind in the fields.
void SubmissionViewController::postTapped() {
    // A post on its way is not sent again.
    if (!postItem_->isEnabled())
        return;
    if (!model_ || !model_->selectedChannels || model_->selectedChannels->isEmpty()) {
        channelSelectorTapped();
        track("Submit:MissingChannels:load");
        return;
    }
    captureUserTextInModel();
    captureNoteCardColorInModel();
    if (const auto module = moduleController_.lock())
        module->submitContent();
    track("Submit:Submit:tap");
}

void SubmissionViewController::backTapped() {
    // Comes first so that the module's check for a changed post can see what was just typed.
    captureUserTextInModel();
    if (const auto module = moduleController_.lock())
        module->checkAndDismissSubmissionView();
    track("Submit:Cancel:tap");
}

void SubmissionViewController::channelSelectorTapped() {
    captureUserTextInModel();
    if (const auto module = moduleController_.lock())
        module->showChannelsSelectionView();
    track("Submit:SelectChannels:tap");
}

void SubmissionViewController::changeContentTapped() {
    if (!model_)
        return;
    const auto module = moduleController_.lock();
    switch (model_->type()) {
    case SubmissionContentType::image:
        captureUserTextInModel();
        if (module)
            module->presentAddImagesModal();
        track("Submit:AddImage:Change:tap");
        break;
    case SubmissionContentType::video:
        captureUserTextInModel();
        if (module)
            module->presentAddVideoModal();
        track("Submit:AddVideo:Change:tap");
        break;
    case SubmissionContentType::link:
        if (module)
            module->presentAddLinkModal();
        track("Submit:AddLink:Change:tap");
        break;
    case SubmissionContentType::note:
        break;
    }
}

void SubmissionViewController::didSelectColor(const ui::IndexPath& indexPath) {
    if (model_)
        model_->selectedColorIndexPath = indexPath;
    track("Submit:AddNote:Color:tap");
}

void SubmissionViewController::submissionTextChanged(SubmissionTextView* textView) {
    // A field grows and shrinks with its text, and what follows it moves with it.
    if (scrollView_)
        layoutSections();
    if (!model_)
        return;
    // These are the two fields whose turning empty or non-empty calls for a refresh, in which the
    // model is asked again whether Post is enabled.
    const bool noteDescription =
        model_->type() == SubmissionContentType::note && textView == descriptionTextView_;
    const bool linkTitle =
        model_->type() == SubmissionContentType::link && textView == titleTextView_;
    if (!noteDescription && !linkTitle)
        return;
    const std::optional<QString>& stored =
        noteDescription ? model_->userDescription : model_->userTitle;
    const qsizetype before = stored ? stored->size() : 0;
    const qsizetype after = textView->textView()->text().trimmed().size();
    // Typing "H" into an empty field gives before 0 and after 1, so the screen is refreshed; "He"
    // then compares 1 with 2 and does nothing, and the model keeps "H" until the next capture.
    // Blanks alone count as empty.
    if ((before == 0) != (after == 0)) {
        captureUserTextInModel();
        // Setting the same model again runs update. Should the clearing of a field of blanks
        // report a change in turn, both lengths are 0 by then and that second pass stops at the
        // comparison.
        setModel(model_);
    }
}

void SubmissionViewController::track(const char* event) {
    ZRAnalytics::shared()->track(QString::fromLatin1(event));
}

} // namespace ferrolin
