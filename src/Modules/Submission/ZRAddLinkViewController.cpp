/*
 * Lays out the add-link card once with fixed frames and reports the outcome through two optional
 * blocks. The OK button and the return key both end in addLinkAction, which either hands the link
 * to addLinkBlock or shakes the card and then calls showInvalidLink; editing the field undoes that
 * mark. The controller never dismisses itself, so closing the sheet is up to whoever sets the
 * blocks.
 */
#include "Modules/Submission/ZRAddLinkViewController.h"

#include "Extensions/Localizable.h"
#include "Extensions/StringZR.h"
#include "Extensions/V272.h"
#include "Lib/ZRAnalytics.h"
#include "Views/ModalTransitionDelegate.h"
#include "platform/ui/Animation.h"

namespace ferrolin {

ZRAddLinkViewController::ZRAddLinkViewController()
    : transitionDelegate_(std::make_shared<ModalTransitionDelegate>(sheetHeight)) {
    setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
    setTransitioningDelegate(transitionDelegate_);
}

ZRAddLinkViewController::~ZRAddLinkViewController() = default;

void ZRAddLinkViewController::loadView() {
    setView(new ui::View(QRectF(0, 0, 315, sheetHeight)));
    view()->setBackgroundColor(ui::Color::whiteColor());
}

void ZRAddLinkViewController::viewDidLoad() {
    alertTitleLabel_ = new ui::Label();
    alertTitleLabel_->setText(V272::submissionAddLinkTitle());
    alertTitleLabel_->setFont(ui::Font::system(17, ui::Font::Weight::Semibold));
    alertTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    urlTextField_ = new ui::TextField();
    urlTextField_->setPlaceholder(u"https://"_qs);
    // The colour is set once here; marking the field and clearing it later only change the
    // border's width.
    urlTextField_->setBorderColor(ui::Color(1, 0.23, 0.19));
    urlTextField_->setCornerRadius(2);
    urlTextField_->addAction(ui::ControlEvent::EditingChanged, [this] { textFieldChanged(); });
    urlTextField_->shouldReturn = [this] {
        addLinkAction();
        return true;
    };
    invalidLinkLabel_ = new ui::Label();
    invalidLinkLabel_->setText(V272::submissionInvalidLinkTitle());
    invalidLinkLabel_->setFont(ui::Font::system(12));
    invalidLinkLabel_->setTextColor(ui::Color(1, 0.23, 0.19));
    invalidLinkLabel_->setHidden(true);
    cancelButton_ = new ui::Button();
    cancelButton_->setRespondsToEscape(true);
    cancelButton_->setTitle(Localizable::genericAlertCancel());
    addLinkButton_ = new ui::Button();
    addLinkButton_->setTitle(StringZR::capitalized(Localizable::genericAlertOk()));
    for (ui::Button* button : {cancelButton_.data(), addLinkButton_.data()}) {
        button->setTitleColor(ui::Color(0, 0.48, 1));
        button->setBorderWidth(1);
        button->setBorderColor(
            ui::Color(0.9098039215686274, 0.9098039215686274, 0.9215686274509803));
    }
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { cancelAction(); });
    addLinkButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { addLinkAction(); });
    // The element type is spelled out because the list mixes labels, a field and buttons, from
    // which no common type could be deduced.
    for (ui::View* subview : std::initializer_list<ui::View*>{
             alertTitleLabel_, urlTextField_, invalidLinkLabel_, cancelButton_, addLinkButton_})
        view()->addSubview(subview);
    // Frames are computed from the width at load time and not again. At the initial 315, the field
    // is 315 - 32 = 283 wide and each button 157.5; the buttons start at 183 - 50 = 133, below the
    // error label, which ends at 118.
    const double width = view()->bounds().width();
    alertTitleLabel_->setFrame(QRectF(16, 18, width - 32, 24));
    urlTextField_->setFrame(QRectF(16, 56, width - 32, 40));
    invalidLinkLabel_->setFrame(QRectF(16, 100, width - 32, 18));
    cancelButton_->setFrame(QRectF(0, sheetHeight - 50, width / 2, 50));
    addLinkButton_->setFrame(QRectF(width / 2, sheetHeight - 50, width / 2, 50));
    view()->setCornerRadius(12);
    view()->setClipsToBounds(true);
}

// Focus is requested here, once the card is on screen, so the member can type without tapping the
// field first.
void ZRAddLinkViewController::viewDidAppear(bool) {
    urlTextField_->becomeFirstResponder();
}

// Leaves the text in the field in both cases, so a rejected link can be corrected rather than
// typed again.
void ZRAddLinkViewController::addLinkAction() {
    const QString text = urlTextField_->text();
    if (StringZR::isValidURL(text)) {
        // The link that goes on is the one that was checked: without the blanks around it.
        if (addLinkBlock)
            addLinkBlock(StringZR::trimWhiteSpaceNewline(text));
        ZRAnalytics::shared()->track(u"Submit:AddLink:AddLink:tap"_qs);
        return;
    }
    // The card shakes, then shows what is wrong.
    const QRectF frame = view()->frame();
    // The animation closures may run after the controller is gone. The QPointer turns null then,
    // and each step checks it before touching the view.
    QPointer<ZRAddLinkViewController> self = this;
    // Two legs: 20 points to the right in 0.1 s, then back to the frame saved above in 0.18 s.
    // Starting the second from the first's completion keeps them in sequence, and the error mark
    // appears only after both, about 0.28 s after the tap.
    ui::animate(
        0.1,
        [self, frame] {
            if (self)
                self->view()->setFrame(frame.translated(20, 0));
        },
        [self, frame](bool) {
            if (!self)
                return;
            ui::animate(
                0.18,
                [self, frame] {
                    if (self)
                        self->view()->setFrame(frame);
                },
                [self](bool) {
                    if (self)
                        self->showInvalidLink();
                });
        });
    // Runs as soon as the animation has been started, so the event does not depend on the
    // controller outliving the shake.
    ZRAnalytics::shared()->track(u"Submit:AddLink:error"_qs);
}

// Only reports the cancel; the event is tracked whether or not a block is set.
void ZRAddLinkViewController::cancelAction() {
    if (cancelBlock)
        cancelBlock();
    ZRAnalytics::shared()->track(u"Submit:AddLink:Cancel:tap"_qs);
}

void ZRAddLinkViewController::showInvalidLink() {
    invalidLinkLabel_->setHidden(false);
    urlTextField_->setBorderWidth(0.5);
}

// Runs on every edit, marked or not. It must undo exactly what showInvalidLink sets, so a new kind
// of mark there needs its reset here.
void ZRAddLinkViewController::textFieldChanged() {
    invalidLinkLabel_->setHidden(true);
    urlTextField_->setBorderWidth(0);
}

} // namespace ferrolin
