/*
 * Builds the shared view tree of a login screen and ties it to keyboard notifications and to the
 * parent module controller. loadView creates the background, scroll view and labels, then calls
 * buildContent for the subclass; viewDidLoad fetches the image and colour from the parent and adds
 * the back button on top. Keyboard observers live from appearing to disappearing. Their handlers
 * move the scroll offset, fade the labels and keep the flag that decides whether the back button
 * closes the keyboard or leaves the screen.
 */
#include "Modules/Login/ZRLoginBaseScreenController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ViewZR.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>

namespace ferrolin {

namespace {

constexpr double loginHeaderTop = 90;
constexpr double loginHeaderInset = 30;
constexpr double loginKeyboardGap = 80;
constexpr double loginLabelFade = 0.2;

// The closure holds copies of the weak pointers, so a label destroyed before it runs is skipped.
void fadeLoginLabels(const QPointer<ui::Label>& brand, const QPointer<ui::Label>& program,
                     double alpha) {
    ui::animate(loginLabelFade, [brand, program, alpha] {
        if (brand)
            brand->setAlpha(alpha);
        if (program)
            program->setAlpha(alpha);
    });
}

} // namespace

ZRLoginBaseScreenController::ZRLoginBaseScreenController() : backButton_(new ui::Button()) {}

ZRLoginBaseScreenController::~ZRLoginBaseScreenController() {
    stopObservingKeyboard();
    // Until the view takes it, the button has no owner but the screen.
    if (backButton_ && !backButton_->superview())
        delete backButton_;
}

// qFatal ends the program, so callers need no null check. Because viewDidLoad comes through here,
// the screen must be a child of the module controller before its view loads.
ZRLoginModuleController* ZRLoginBaseScreenController::moduleController() const {
    auto* module = dynamic_cast<ZRLoginModuleController*>(parentViewController());
    if (!module)
        qFatal("A login screen needs the login module controller as its parent");
    return module;
}

void ZRLoginBaseScreenController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    imageView_ = new ui::ImageView();
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    root->addSubview(imageView_);
    scrollView_ = new ui::ScrollView();
    scrollView_->setAlwaysBounceVertical(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    root->addSubview(scrollView_);
    contentView_ = new ui::View();
    scrollView_->addSubview(contentView_);
    brandLabel_ = new ui::Label();
    brandLabel_->setFont(ui::Font::system(28, ui::Font::Weight::Semibold));
    brandLabel_->setTextAlignment(ui::TextAlignment::Center);
    programLabel_ = new ui::Label();
    programLabel_->setFont(ui::Font::system(15));
    programLabel_->setTextAlignment(ui::TextAlignment::Center);
    programLabel_->setNumberOfLines(3);
    contentView_->addSubview(brandLabel_);
    contentView_->addSubview(programLabel_);
    for (ui::View* filling :
         {static_cast<ui::View*>(imageView_), static_cast<ui::View*>(scrollView_)})
        ui::LayoutConstraint::activate({
            filling->topAnchor().constraintEqualTo(root->topAnchor()),
            filling->leftAnchor().constraintEqualTo(root->leftAnchor()),
            filling->rightAnchor().constraintEqualTo(root->rightAnchor()),
            filling->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
        });
    // The content is exactly as large as the visible area; the keyboard scrolls beyond it.
    const QSizeF size = root->bounds().size();
    contentView_->setFrame(QRectF(QPointF(), size));
    scrollView_->setContentSize(size);
    ui::LayoutConstraint::activate({
        brandLabel_->topAnchor().constraintEqualTo(contentView_->topAnchor(), loginHeaderTop),
        brandLabel_->leftAnchor().constraintEqualTo(contentView_->leftAnchor(), loginHeaderInset),
        brandLabel_->rightAnchor().constraintEqualTo(contentView_->rightAnchor(),
                                                     -loginHeaderInset),
        programLabel_->topAnchor().constraintEqualTo(brandLabel_->bottomAnchor(), 8),
        programLabel_->leftAnchor().constraintEqualTo(brandLabel_->leftAnchor()),
        programLabel_->rightAnchor().constraintEqualTo(brandLabel_->rightAnchor()),
    });
    setView(root);
    // Comes last so that an override finds the root view set and the scroll view, content view and
    // labels already in place.
    buildContent();
}

void ZRLoginBaseScreenController::viewDidLoad() {
    // Reached with no image view if an override of loadView leaves it out.
    if (!imageView_)
        qFatal("A login screen needs its background image view");
    ZRLoginModuleController* module = moduleController();
    imageView_->setImage(module->programSplashImage.value_or(ui::Image()));
    view()->setClipsToBounds(true);
    setBackButtonImage(ui::Image::named(u"chevron-back"_qs), 30, 32);
    backButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { backTapped(); });
    // Escape goes back, as the button does.
    backButton_->setRespondsToEscape(true);
    view()->addSubview(backButton_);
    // The scroll view fills the whole root, so the button has to lie above it to receive its taps.
    view()->bringSubviewToFront(backButton_);
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { tappedView(); }));
}

void ZRLoginBaseScreenController::setBackButtonImage(const ui::Image& image,
                                                     double horizontalPadding,
                                                     double verticalPadding) {
    const QSizeF size = image.size();
    // The padding counts on both sides: an image of 10 by 18 with paddings 30 and 32 gives a
    // button of 70 by 82, which enlarges the area that can be tapped.
    backButton_->setFrame(
        QRectF(0, 0, size.width() + 2 * horizontalPadding, size.height() + 2 * verticalPadding));
    const ui::Color color = moduleController()->programPrimaryColor;
    // A null image is passed on as it is, since there is nothing to tint.
    backButton_->setImage(
        image.isNull() ? image
                       : image.withRenderingMode(ui::Image::RenderingMode::Template).tinted(color));
}

void ZRLoginBaseScreenController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Drops observers left from an earlier appearance; if this ran twice without a disappearance
    // between, each notification would otherwise be handled twice.
    stopObservingKeyboard();
    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    keyboardObservers_.push_back(
        center.addObserver(ui::Keyboard::willShowNotification, nullptr,
                           boundTo(this, [this](const foundation::Notification& notification) {
                               keyboardWillAppear(notification);
                           })));
    keyboardObservers_.push_back(
        center.addObserver(ui::Keyboard::willHideNotification, nullptr,
                           boundTo(this, [this](const foundation::Notification& notification) {
                               keyboardWillDisappear(notification);
                           })));
}

void ZRLoginBaseScreenController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    stopObservingKeyboard();
}

// Clearing the tokens makes repeated calls harmless, which matters because appearing, disappearing
// and destruction all come through here.
void ZRLoginBaseScreenController::stopObservingKeyboard() {
    for (const foundation::NotificationCenter::ObserverToken token : keyboardObservers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    keyboardObservers_.clear();
}

void ZRLoginBaseScreenController::keyboardWillAppear(const foundation::Notification& notification) {
    // Set before the early return, so the back button knows of the keyboard even when the
    // notification carries no data.
    firstResponderSet_ = true;
    if (notification.userInfo.isEmpty() || !scrollView_)
        return;
    const QVariant end = notification.userInfo.value(ui::Keyboard::frameEndKey);
    ui::View* responder = ViewZR::firstResponder(*view());
    if (end.canConvert<QRectF>() && responder && responder->superview()) {
        // A view's frame is in its superview's coordinates, while the keyboard comparison below is
        // made in those of the root view.
        const QRectF frame = responder->superview()->convertRectTo(responder->frame(), view());
        // The current offset is added back, so the result does not depend on how far the content
        // is already scrolled. With a view 800 high, a keyboard of 300 and a field ending at 600,
        // the overlap is 600 - (500 - 0) = 100 and the target 180. Once scrolled by 180 the field
        // ends at 420, and 420 - (500 - 180) is 100 again.
        const double overlap =
            (frame.y() + frame.height()) - ((view()->bounds().height() - end.toRectF().height()) -
                                            scrollView_->contentOffset().y());
        const double target = overlap + loginKeyboardGap;
        // A field ending at 400 in the same unscrolled view gives -100 + 80 = -20, so it already
        // has enough room and the offset stays.
        if (target > 0)
            scrollView_->setContentOffset(QPointF(0, target), true);
    }
    // The labels fade even if no focused field was found or no scrolling was needed.
    fadeLoginLabels(brandLabel_, programLabel_, 0);
}

void ZRLoginBaseScreenController::keyboardWillDisappear(const foundation::Notification&) {
    firstResponderSet_ = false;
    // Returns to the top whatever the offset was before the keyboard came.
    if (scrollView_)
        scrollView_->setContentOffset(QPointF(0, 0), true);
    fadeLoginLabels(brandLabel_, programLabel_, 1);
}

void ZRLoginBaseScreenController::tappedView() {
    // The search gives null when nothing has the focus, and the tap then does nothing.
    if (ui::View* responder = ViewZR::firstResponder(*view()))
        responder->resignFirstResponder();
}

void ZRLoginBaseScreenController::backTapped() {
    // With the keyboard up, the first press only ends editing. The flag is cleared by the hide
    // notification, not here, and a press after that goes back.
    if (firstResponderSet_) {
        view()->endEditing();
        return;
    }
    moduleController()->back();
}

QString ZRLoginBaseScreenController::requirementsText(const QStringList& requirements) {
    QString text;
    for (const QString& requirement : requirements)
        text += u"• "_qs + requirement + u"\n"_qs;
    // Two requirements "A" and "B" are joined as "• A\n• B\n" and lose the last break. The loop
    // also removes breaks that end the last requirement itself, and it stops at once on the empty
    // text of an empty list.
    while (text.endsWith(u'\n') || text.startsWith(u'\n'))
        text = text.endsWith(u'\n') ? text.chopped(1) : text.mid(1);
    return text;
}

} // namespace ferrolin
