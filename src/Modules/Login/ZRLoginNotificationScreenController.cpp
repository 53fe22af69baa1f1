/*
 * Shows a sign-in stage as a white card over the blurred splash picture, with a title, a
 * description, an error row, one text field and up to two visible buttons. buildContent makes the
 * widgets and constraints in a neutral state, setupView then fills them from flowModel_ and the
 * module, and the layout pass sets the field's width by stage. The field accepts typing only in
 * the resetPassword and setNewPassword stages; elsewhere it displays text. The first button, when
 * it submits, stores the checked text in the module's email or password before calling submit, and
 * errors come back to the card's error row. Buttons that do not submit go through follow.
 */
#include "Modules/Login/ZRLoginNotificationScreenController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ImageZR.h"
#include "Extensions/StringZR.h"
#include "Extensions/V302.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Login/LoginLinks.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

namespace {

constexpr double noticeCardInset = 24;
constexpr double noticeCardPadding = 20;
constexpr double noticePictureSize = 64;
constexpr double noticeButtonHeight = 44;
// Twice noticeCardPadding (2 × 20), which puts the narrowed field's edges in line with the title
// and the buttons. Change the two together or the edges drift apart.
constexpr double noticeFieldNarrowing = 40;
constexpr ui::Color noticeDarkGray = ui::Color::white(1.0 / 3);

/// White space (spaces and tabs, not line breaks) off both ends.
QString trimmedSpacesAndTabs(const QString& text) {
    // Blank here means whatever Qt counts as white space except \n and \r, so a no-break space
    // goes too. A line break stops the scan: in "ab \n" the end stays put, and the space before
    // the break is kept as well.
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar character) {
        return character.isSpace() && character != u'\n' && character != u'\r';
    };
    while (start < end && blank(text[start]))
        ++start;
    // The end never passes start, so a text of blanks only gives start == end and an empty result.
    // For "  ab " start becomes 2 and end 4, and two characters are taken from position 2.
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// The card has no height of its own: the chain of top and bottom constraints from the title down
// to the second button sets it, so it grows with the title and description. Three constraints are
// kept as members because their constants change later by stage or by button count.
void ZRLoginNotificationScreenController::buildContent() {
    containerView_ = new ui::View();
    containerView_->setBackgroundColor(ui::Color::whiteColor());
    notificationImageView_ = new ui::ImageView();
    notificationImageView_->setContentMode(ui::ContentMode::Center);
    titleLabel_ = new ui::Label();
    titleLabel_->setFont(ui::Font::system(20, ui::Font::Weight::Semibold));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    descriptionLabel_ = new ui::Label();
    descriptionLabel_->setFont(ui::Font::system(14));
    descriptionLabel_->setTextAlignment(ui::TextAlignment::Center);
    descriptionLabel_->setNumberOfLines(0);
    errorImageView_ = new ui::ImageView(ImageZR::templateNamed(u"error"_qs));
    // The icon keeps its natural width and the error label beside it takes the rest of the row.
    errorImageView_->setContentHuggingPriority(1000, ui::LayoutAxis::Horizontal);
    errorLabel_ = new ui::Label();
    errorLabel_->setFont(ui::Font::system(13));
    textFieldLabel_ = new ui::Label();
    textFieldLabel_->setFont(ui::Font::system(12, ui::Font::Weight::Medium));
    textField_ = new ZRTwoIconTextField();
    // The field is for display until a stage with an input makes it editable.
    textField_->setEnabled(false);
    actionButton_ = new ui::Button();
    actionButton_->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Semibold));
    secondaryButton_ = new ui::Button();
    secondaryButton_->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Semibold));
    closeButton_ = new ui::Button();
    closeButton_->setRespondsToEscape(true);
    closeButton_->setTitle(u"✕"_qs);
    // Hidden until viewDidLayoutSubviews finds one of the two stages that can be closed.
    closeButton_->setHidden(true);
    requirementsView_ = new ZRRequirementsView();

    contentView_->addSubview(containerView_);
    // A child of contentView_ rather than of the card, because it is centred on the card's top
    // edge and half of it lies outside. It is added after the card so that it is drawn over it.
    contentView_->addSubview(notificationImageView_);
    for (ui::View* part : std::initializer_list<ui::View*>{
             titleLabel_, descriptionLabel_, errorImageView_, errorLabel_, textFieldLabel_,
             textField_, actionButton_, secondaryButton_, closeButton_})
        containerView_->addSubview(part);
    // Added last so that the rules lie over the card. Their bottom edge is fixed to the field's
    // top, so they extend upwards across the field's label instead of pushing the layout apart.
    contentView_->addSubview(requirementsView_);

    // The field is as wide as the card, less the constant the layout pass sets by stage.
    textFieldWidth_ = textField_->widthAnchor().constraintEqualTo(containerView_->widthAnchor());
    // This height and the gap above it are set to 0 by setupView when there is no second button to
    // show. The card then ends 20 below the action button instead of 10 + 44 + 20 = 74.
    secondaryButtonHeight_ =
        secondaryButton_->heightAnchor().constraintEqualToConstant(noticeButtonHeight);
    secondaryButtonTopPadding_ =
        secondaryButton_->topAnchor().constraintEqualTo(actionButton_->bottomAnchor(), 10);
    ui::View* card = containerView_;
    // The title starts 48 below the card's top: 32 for the lower half of the 64-point picture and
    // 16 of space beneath it.
    ui::LayoutConstraint::activate({
        card->leftAnchor().constraintEqualTo(contentView_->leftAnchor(), noticeCardInset),
        card->rightAnchor().constraintEqualTo(contentView_->rightAnchor(), -noticeCardInset),
        card->centerYAnchor().constraintEqualTo(contentView_->centerYAnchor(), 20),
        notificationImageView_->centerXAnchor().constraintEqualTo(card->centerXAnchor()),
        notificationImageView_->centerYAnchor().constraintEqualTo(card->topAnchor()),
        notificationImageView_->widthAnchor().constraintEqualToConstant(noticePictureSize),
        notificationImageView_->heightAnchor().constraintEqualToConstant(noticePictureSize),
        closeButton_->topAnchor().constraintEqualTo(card->topAnchor()),
        closeButton_->rightAnchor().constraintEqualTo(card->rightAnchor()),
        closeButton_->widthAnchor().constraintEqualToConstant(44),
        closeButton_->heightAnchor().constraintEqualToConstant(44),
        titleLabel_->topAnchor().constraintEqualTo(card->topAnchor(), noticePictureSize / 2 + 16),
        titleLabel_->leftAnchor().constraintEqualTo(card->leftAnchor(), noticeCardPadding),
        titleLabel_->rightAnchor().constraintEqualTo(card->rightAnchor(), -noticeCardPadding),
        descriptionLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 10),
        descriptionLabel_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        descriptionLabel_->rightAnchor().constraintEqualTo(titleLabel_->rightAnchor()),
        errorImageView_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        errorImageView_->centerYAnchor().constraintEqualTo(errorLabel_->centerYAnchor()),
        errorLabel_->topAnchor().constraintEqualTo(descriptionLabel_->bottomAnchor(), 12),
        errorLabel_->leftAnchor().constraintEqualTo(errorImageView_->rightAnchor(), 5),
        errorLabel_->rightAnchor().constraintEqualTo(titleLabel_->rightAnchor()),
        textFieldLabel_->topAnchor().constraintEqualTo(errorLabel_->bottomAnchor(), 8),
        textFieldLabel_->leftAnchor().constraintEqualTo(textField_->leftAnchor()),
        textFieldLabel_->rightAnchor().constraintEqualTo(textField_->rightAnchor()),
        textField_->topAnchor().constraintEqualTo(textFieldLabel_->bottomAnchor(), 6),
        textField_->centerXAnchor().constraintEqualTo(card->centerXAnchor()),
        textField_->heightAnchor().constraintEqualToConstant(noticeButtonHeight),
        textFieldWidth_,
        actionButton_->topAnchor().constraintEqualTo(textField_->bottomAnchor(), 20),
        actionButton_->leftAnchor().constraintEqualTo(card->leftAnchor(), noticeCardPadding),
        actionButton_->rightAnchor().constraintEqualTo(card->rightAnchor(), -noticeCardPadding),
        actionButton_->heightAnchor().constraintEqualToConstant(noticeButtonHeight),
        secondaryButtonTopPadding_,
        secondaryButton_->leftAnchor().constraintEqualTo(actionButton_->leftAnchor()),
        secondaryButton_->rightAnchor().constraintEqualTo(actionButton_->rightAnchor()),
        secondaryButtonHeight_,
        secondaryButton_->bottomAnchor().constraintEqualTo(card->bottomAnchor(),
                                                           -noticeCardPadding),
        requirementsView_->leftAnchor().constraintEqualTo(textField_->leftAnchor()),
        requirementsView_->rightAnchor().constraintEqualTo(textField_->rightAnchor()),
        requirementsView_->bottomAnchor().constraintEqualTo(textField_->topAnchor()),
    });
    textField_->shouldBeginEditing = [this] { return textFieldShouldBeginEditing(); };
    textField_->shouldReturn = [this] { return textFieldShouldReturn(); };
    // Unlike the two callbacks above, which answer whether the field may go on, this one only
    // reports that editing has ended, so its handler returns nothing.
    textField_->addAction(ui::ControlEvent::EditingDidEnd, [this] { textFieldShouldEndEditing(); });
    actionButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { actionButtonTapped(); });
    secondaryButton_->addAction(ui::ControlEvent::TouchUpInside,
                                [this] { secondaryButtonTapped(); });
    closeButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { closeButtonAction(); });
}

void ZRLoginNotificationScreenController::viewDidLoad() {
    ZRLoginBaseScreenController::viewDidLoad();
    setupView();
}

// Reads flowModel_ and the module without checking either, and uses the widgets buildContent
// makes, so all of these must exist before the view loads. General settings come first and the
// stage switch then overrides some of them.
void ZRLoginNotificationScreenController::setupView() {
    ZRLoginModuleController* module = moduleController();
    const ZRLoginFlowModel& stage = *flowModel_;
    // The locked account's card has no close control: its one way out, back to the sign-in,
    // is what Escape takes.
    actionButton_->setRespondsToEscape(isStage(ZRLoginFlowStage::accountLocked));
    // Without a blurred splash picture the background gets an empty image.
    imageView_->setImage(module->programSplashBlurredImage.value_or(ui::Image()));
    ui::Shadow shadow;
    shadow.radius = 5;
    shadow.opacity = 1;
    shadow.offset = QPointF(0, 0);
    shadow.color = noticeDarkGray;
    for (ui::View* framed :
         {static_cast<ui::View*>(containerView_), static_cast<ui::View*>(notificationImageView_)}) {
        framed->setCornerRadius(2);
        framed->setShadow(shadow);
    }
    titleLabel_->setText(stage.header.value_or(QString()));
    descriptionLabel_->setText(stage.description.value_or(QString()));
    errorLabel_->setAdjustsFontSizeToFitWidth(true);
    // The default for stages that only display the address. Both editable stages replace this text
    // in the switch below, so this line has to stay ahead of it.
    textField_->setText(module->email);
    textField_->setReturnKeyType(ui::ReturnKeyType::Done);
    actionButton_->setCornerRadius(2);
    // A stage without buttons leaves both titles unset, and the tap handlers return early for it.
    if (!stage.buttons.empty()) {
        actionButton_->setTitle(stage.buttons[0].buttonText.toUpper());
        actionButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        // Only a count of exactly two shows the second button; with one, or with three or more, it
        // is folded away.
        if (stage.buttons.size() == 2) {
            secondaryButton_->setCornerRadius(2);
            secondaryButton_->setTitle(stage.buttons[1].buttonText.toUpper());
            secondaryButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
            secondaryButton_->setBorderWidth(1);
        } else {
            secondaryButtonHeight_->setConstant(0);
            secondaryButtonTopPadding_->setConstant(0);
        }
    }
    backButton_->setHidden(true);
    // Made transparent rather than hidden, so that animateRules can fade it in and out.
    requirementsView_->setAlpha(0);

    switch (stage.stage) {
    case ZRLoginFlowStage::resetPassword: {
        textField_->setEnabled(true);
        textField_->setCornerRadius(2);
        textField_->setKeyboardType(ui::KeyboardType::EmailAddress);
        // The address is prefilled only when the cached programme lookup was made by email. A
        // lookup by another kind of input, or none, leaves the field empty rather than showing a
        // value that is not an address.
        const std::optional<ProgramsListAPIParams>& lookup =
            SessionCache::sharedInstance().programsListAPIParams();
        textField_->setText(lookup && lookup->inputName == u"email"_qs ? lookup->queryString
                                                                       : QString());
        if (!stage.inputs.empty())
            textFieldLabel_->setText(stage.inputs[0].helpText);
        ZRAnalytics::shared()->track(u"forgot_display"_qs, std::nullopt, std::nullopt);
        break;
    }
    case ZRLoginFlowStage::setNewPassword: {
        textField_->setEnabled(true);
        textField_->setCornerRadius(2);
        textField_->setSecureTextEntry(true);
        textField_->setLeftUserView(new ui::ImageView(ImageZR::templateNamed(u"password_icon"_qs)));
        ui::Button* eyeButton = ZRTwoIconTextField::makeEyeButton();
        eyeButton->addAction(ui::ControlEvent::TouchUpInside, [this] { toggleSecureTextAction(); });
        textField_->setRightUserView(eyeButton);
        // A new password starts empty: the field never shows what was typed elsewhere.
        textField_->setText(QString());
        // The label and the rules come from the second input, so at least two are needed. With
        // fewer, the rules text is not set here, and textFieldShouldBeginEditing does not fade in
        // an empty bubble.
        if (stage.inputs.size() >= 2) {
            textFieldLabel_->setText(stage.inputs[1].helpText);
            requirementsView_->requirementsLabel()->setText(
                requirementsText(stage.inputs[1].requirements));
        }
        ZRAnalytics::shared()->track(u"reset_display"_qs, std::nullopt, std::nullopt);
        break;
    }
    // The field stays disabled, as buildContent left it, and shows the module's email in italics.
    // Square corners suit the full card width that the layout pass gives it in these stages.
    default: {
        textField_->setFont(textField_->font().italic());
        textField_->setCornerRadius(0);
        break;
    }
    }
    const bool mailbox = stage.hasStage(ZRLoginFlowStage::resetPasswordConfirmation) ||
                         stage.hasStage(ZRLoginFlowStage::registrationConfirmation);
    notificationImageView_->setImage(ui::Image::named(mailbox ? u"mailbox"_qs : u"unlock"_qs));
    // Starts the card with the error text and icon hidden.
    setErrorMessage(std::nullopt);

    notificationImageView_->setBackgroundColor(module->programSecondaryColor);
    secondaryButton_->setBorderColor(module->programSecondaryColor);
    secondaryButton_->setTitleColor(module->programSecondaryColor);
    textField_->setBackgroundColor(ui::Color::black().withAlpha(0.05));
    textField_->setTextColor(ui::Color::black());
    textField_->setTintColor(ui::Color::black());
    closeButton_->setTintColor(ui::Color::black());
    closeButton_->setTitleColor(ui::Color::black());
    requirementsView_->setThemeColor(ui::Color::black());
    // Fades the tint that was set a few lines above, giving black at 0.1 opacity, so it must run
    // after that assignment.
    if (stage.hasStage(ZRLoginFlowStage::registrationConfirmation))
        textField_->setTintColor(textField_->tintColor().withAlpha(0.1));
    actionButton_->setBackgroundColor(module->programSecondaryColor);
    actionButton_->setTitleColor(module->programPrimaryColor);
    errorLabel_->setTextColor(ui::Color::black());
    errorImageView_->setTintColor(ui::Color::black());
}

// Sets the field's width constant and reveals the close control on each pass. Repeating it is
// harmless because the values depend on the stage alone.
void ZRLoginNotificationScreenController::viewDidLayoutSubviews() {
    ZRLoginBaseScreenController::viewDidLayoutSubviews();
    // A layout pass can come before buildContent has made the constraint.
    if (!textFieldWidth_)
        return;
    if (isStage(ZRLoginFlowStage::resetPassword) || isStage(ZRLoginFlowStage::setNewPassword)) {
        // The constant is added to the card's width: on a card 340 wide the field is 300, centred,
        // with 20 free on each side. In the other stages it spans the card from edge to edge.
        textFieldWidth_->setConstant(-noticeFieldNarrowing);
        closeButton_->setHidden(false);
    } else {
        textFieldWidth_->setConstant(0);
    }
}

void ZRLoginNotificationScreenController::showError(const QString& message) {
    setErrorMessage(message);
}

// Text and visibility both follow from the optional: no value hides the row, while an empty string
// would still show the icon. Hiding does not remove the row's constraints, so its spacing remains
// part of the card's height.
void ZRLoginNotificationScreenController::setErrorMessage(const std::optional<QString>& message) {
    errorLabel_->setText(message.value_or(QString()));
    errorLabel_->setHidden(!message);
    errorImageView_->setHidden(!message);
}

// Trimming serves only the test for blank input; the text is returned untouched, since a password
// may begin or end with spaces. Blank input shows the message for the stage and returns nothing,
// which tells the caller not to submit.
std::optional<QString> ZRLoginNotificationScreenController::validateText(const QString& text) {
    if (!StringZR::trimWhiteSpaceNewline(text).isEmpty())
        return text;
    setErrorMessage(isStage(ZRLoginFlowStage::setNewPassword) ? V302::blankPassword()
                                                              : V302::blankEmail());
    return std::nullopt;
}

void ZRLoginNotificationScreenController::animateRules(double opacity) {
    // A local copy of the pointer lets the animation capture the bubble itself rather than this
    // controller, and boundTo ties the callback to that same view.
    ZRRequirementsView* const bubble = requirementsView_;
    ui::animate(0.2, boundTo(bubble, [bubble, opacity] { bubble->setAlpha(opacity); }));
}

// Starting to type a new password fades in the rules, if there are any, and clears the last error.
// Other stages keep their message. Editing is always allowed here, because setEnabled decides
// whether the field can be used.
bool ZRLoginNotificationScreenController::textFieldShouldBeginEditing() {
    if (isStage(ZRLoginFlowStage::setNewPassword)) {
        if (!requirementsView_->requirementsLabel()->text().isEmpty())
            animateRules(1);
        setErrorMessage(std::nullopt);
    }
    return true;
}

void ZRLoginNotificationScreenController::textFieldShouldEndEditing() {
    animateRules(0);
}

// The Return key does what a tap on the action button does, including the blank check.
bool ZRLoginNotificationScreenController::textFieldShouldReturn() {
    actionButtonTapped();
    return true;
}

void ZRLoginNotificationScreenController::actionButtonTapped() {
    // Ends editing first, so that the rules fade out through the EditingDidEnd action.
    textField_->resignFirstResponder();
    if (flowModel_->buttons.empty())
        return;
    // A copy rather than a reference into flowModel_, so the button stays valid during the calls
    // below even if they replace this screen and its model.
    const ZRButtonModel button = flowModel_->buttons.front();
    ZRLoginModuleController* module = moduleController();
    // The callback captures this and may be called after submit has returned, when another stage
    // could be showing, so it is bound to this controller.
    const auto onError =
        boundTo(this, [this](const ZRAPIError& error) { setErrorMessage(error.title()); });
    switch (button.type) {
    case ZRButtonModel::ButtonType::submission: {
        // The module sends its own stored values, not the field's, so the text has to be checked
        // and stored before submit is called.
        const std::optional<QString> text = validateText(textField_->text());
        if (!text)
            return;
        // A new password is sent exactly as typed; only an address is trimmed.
        if (isStage(ZRLoginFlowStage::setNewPassword))
            module->password = *text;
        else
            module->email = trimmedSpacesAndTabs(*text);
        module->submit(button, onError);
        return;
    }
    default:
        follow(button);
        return;
    }
}

// When openExternally returns false, or the button has no endpoint, the button is passed to
// navigate like a stage button. The endpoint is tested before it is dereferenced, so the order of
// the conditions matters.
void ZRLoginNotificationScreenController::follow(const ZRButtonModel& button) {
    // An external address opens in the desktop's browser (https only) rather than as a stage.
    if (button.type == ZRButtonModel::ButtonType::external_navigation && button.endpoint &&
        LoginLinks::openExternally(QUrl(*button.endpoint)))
        return;
    moduleController()->navigate(button);
}

void ZRLoginNotificationScreenController::secondaryButtonTapped() {
    if (flowModel_->buttons.size() < 2)
        return;
    const ZRButtonModel button = flowModel_->buttons[1];
    // Submits with the values the module already holds: the field is neither checked nor copied
    // here, unlike in actionButtonTapped.
    if (button.type == ZRButtonModel::ButtonType::submission)
        moduleController()->submit(button, boundTo(this, [this](const ZRAPIError& error) {
                                       setErrorMessage(error.title());
                                   }));
    else
        follow(button);
}

// The two stages leave differently: resetPassword goes to the default stage, while setNewPassword
// uses back, which can also leave the module when that stage is the starting one. Other stages
// ignore the call, matching the layout pass, which reveals the button only for these two.
void ZRLoginNotificationScreenController::closeButtonAction() {
    if (isStage(ZRLoginFlowStage::resetPassword))
        moduleController()->showDefaultStage();
    else if (isStage(ZRLoginFlowStage::setNewPassword))
        moduleController()->back();
}

void ZRLoginNotificationScreenController::toggleSecureTextAction() {
    // Flips only the masking; the typed text is not touched here.
    textField_->setSecureTextEntry(!textField_->isSecureTextEntry());
}

} // namespace ferrolin
