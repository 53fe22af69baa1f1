/*
 * Builds the input bar over the conversation list and joins the list's cells to the search
 * controller. Text from the send button or the return key is trimmed, handed to the controller and
 * cleared from the field, while taps and sightings reported by the cells pass through the delegate
 * methods to that same controller. Nothing here draws a reply. The keyboard observer captures the
 * bare screen pointer, so its token is kept from viewDidLoad until the destructor.
 */
#include "Modules/Assistant/AssistantSearchViewController.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/StringZR.h"
#include "Extensions/V360.h"
#include "Lib/ZRAnalytics.h"
#include "Views/Assistant/AssistantMessageCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchHistoryCollectionViewCell.h"
#include "Views/KeyboardLayoutConstraint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"

#include <QJsonObject>

namespace ferrolin {

AssistantSearchViewController::AssistantSearchViewController(
    std::unique_ptr<AssistantSearchController> controller)
    : AssistantConversationViewController(std::move(controller)) {}

// The token is 0 until viewDidLoad has run, so a screen that was never loaded has nothing to
// remove. A registered observer must go, as its handler would call into a destroyed screen.
AssistantSearchViewController::~AssistantSearchViewController() {
    if (keyboardObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(keyboardObserver_);
}

// The unchecked cast holds because the constructor accepts nothing but an
// AssistantSearchController and passes it straight to the base class.
AssistantSearchController& AssistantSearchViewController::searchController() const {
    return static_cast<AssistantSearchController&>(controller());
}

void AssistantSearchViewController::loadView() {
    AssistantConversationViewController::loadView();
    inputContainerView_ = new ui::View();
    // Half of the bar's 40-point height, so both ends are half circles; the send button's radius
    // of 15 makes a circle of its 30-point square in the same way.
    inputContainerView_->setCornerRadius(20);
    inputContainerView_->setBorderWidth(0.5);
    inputContainerView_->setBorderColor(ui::Color(173 / 255.0, 173 / 255.0, 173 / 255.0));
    inputContainerView_->setBackgroundColor(
        ColorPalette::tabControllerNavigationBarBackgroundColor);
    inputTextField_ = new ui::TextField();
    inputTextField_->setFont(ui::Font::system(15));
    sendButton_ = new ui::Button();
    sendButton_->setTitle(u"\u2191"_qs, ui::ControlState::Normal);
    sendButton_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    sendButton_->titleLabel()->setFont(ui::Font::system(18, ui::Font::Weight::Bold));
    sendButton_->setBackgroundColor(ColorPalette::systemButtonBlue);
    sendButton_->setCornerRadius(15);
    // The field starts empty, so there is nothing to send yet; textFieldValueChanged shows the
    // button.
    sendButton_->setHidden(true);
    view()->addSubview(inputContainerView_);
    inputContainerView_->addSubview(inputTextField_);
    inputContainerView_->addSubview(sendButton_);
    // The constant of -12 puts the bar 12 points above the bottom of the view. The constraint is
    // kept as a member because viewWillAppear still has to give it the height of the tab bar.
    bottomConstraint_ = std::make_shared<KeyboardLayoutConstraint>(
        inputContainerView_->bottomAnchor(), ui::LayoutRelation::Equal, view()->bottomAnchor(), 1,
        -12);
    // On a view 320 points wide the bar takes 320 - 32 = 288 points. The field loses 16 on the
    // left and 8 + 30 + 5 = 43 on the right, which leaves it 229. The button, 30 high in a bar of
    // 40, has the same 5 points above, below and to its right.
    ui::LayoutConstraint::activate({
        inputContainerView_->leftAnchor().constraintEqualTo(view()->leftAnchor(), 16),
        inputContainerView_->rightAnchor().constraintEqualTo(view()->rightAnchor(), -16),
        inputContainerView_->heightAnchor().constraintEqualToConstant(40),
        bottomConstraint_,
        inputTextField_->leftAnchor().constraintEqualTo(inputContainerView_->leftAnchor(), 16),
        inputTextField_->rightAnchor().constraintEqualTo(sendButton_->leftAnchor(), -8),
        inputTextField_->topAnchor().constraintEqualTo(inputContainerView_->topAnchor()),
        inputTextField_->bottomAnchor().constraintEqualTo(inputContainerView_->bottomAnchor()),
        sendButton_->rightAnchor().constraintEqualTo(inputContainerView_->rightAnchor(), -5),
        sendButton_->centerYAnchor().constraintEqualTo(inputContainerView_->centerYAnchor()),
        sendButton_->widthAnchor().constraintEqualToConstant(30),
        sendButton_->heightAnchor().constraintEqualToConstant(30),
    });
}

void AssistantSearchViewController::registerCells(ui::CollectionView& collectionView) {
    using Kind = AssistantCellClass::Kind;
    AssistantCellClass::registerCells(collectionView,
                                      {Kind::message, Kind::loading, Kind::query, Kind::results,
                                       Kind::suggestions, Kind::searchHistory});
}

void AssistantSearchViewController::viewDidLoad() {
    AssistantConversationViewController::viewDidLoad();
    inputTextField_->setPlaceholder(V360::assistantInputPlaceholder());
    inputTextField_->addAction(ui::ControlEvent::EditingChanged,
                               [this] { textFieldValueChanged(); });
    inputTextField_->shouldReturn = [this] {
        sendButtonTap();
        return true;
    };
    sendButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { sendButtonTap(); });
    // Each cell is tried against the classes that report to a delegate; message and loading cells
    // match none and pass unchanged. The shared pointer comes from shared_from_this, so the screen
    // must be owned by a shared_ptr by the time cells are configured.
    source().configureCell = [this](ui::CollectionViewCell* cell, const ui::IndexPath&) {
        const auto self =
            std::dynamic_pointer_cast<AssistantSearchViewController>(shared_from_this());
        if (auto* results = dynamic_cast<AssistantSearchResultsCollectionViewCell*>(cell))
            results->setDelegate(self);
        else if (auto* suggestions = dynamic_cast<AssistantSuggestionsCollectionViewCell*>(cell))
            suggestions->setDelegate(self);
        else if (auto* history = dynamic_cast<AssistantSearchHistoryCollectionViewCell*>(cell))
            history->setDelegate(self);
    };
    keyboardObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Keyboard::willShowNotification, nullptr,
        [this](const foundation::Notification&) { keyboardWillShow(); });
    track(u"SearchTab:load"_qs);
    // Reports the rows that are already in view when the screen loads.
    trackVisibleCells();
}

void AssistantSearchViewController::viewDidAppear(bool animated) {
    AssistantConversationViewController::viewDidAppear(animated);
    // A category search opens with the keyboard up; the field takes the focus once it is in
    // the window.
    if (!appeared_ && searchController().isCategorySearch())
        inputTextField_->becomeFirstResponder();
    // Set after the test above, so coming back to the screen later does not raise the keyboard
    // again.
    appeared_ = true;
}

void AssistantSearchViewController::viewWillAppear(bool animated) {
    AssistantConversationViewController::viewWillAppear(animated);
    // Read at each appearance, when the screen has its place in the hierarchy; outside a tab bar
    // controller the constraint keeps what it had.
    if (ui::TabBarController* tabs = tabBarController())
        bottomConstraint_->setTabBarHeight(tabs->tabBar()->frame().height());
}

void AssistantSearchViewController::keyboardWillShow() {
    scrollToBottom(true);
    track(u"Search:Search:tap"_qs);
}

void AssistantSearchViewController::trackVisibleCells() {
    ui::CollectionView* list = collectionView();
    // Pending layout is carried out first, as both the list of visible cells and the test for
    // being wholly in view depend on current frames.
    list->layoutIfNeeded();
    for (ui::CollectionViewCell* cell : list->visibleCells()) {
        if (!isWhollyVisible(cell))
            continue;
        // The assistant's own messages and errors; the member's query, the loading dots and a
        // notification's message are other kinds of the same cell class.
        if (auto* bubble = dynamic_cast<AssistantMessageCollectionViewCell*>(cell)) {
            if (bubble->kind() == AssistantMessageCollectionViewCell::Kind::message)
                track(u"Message:view"_qs);
            // A bubble is finished with here whatever its kind, so it does not reach the general
            // case below.
            continue;
        }
        // These rows know which of their items are in view and report them through the delegate,
        // which ends in resultShown or suggestionsShown. Cells without the interface are passed
        // over.
        if (auto* trackable = dynamic_cast<CollectionViewTrackable*>(cell))
            trackable->trackVisibleCells();
    }
}

// The return key gets here even while the send button is hidden, so the blank test is needed in
// this method too. For example, "  yoga \n" is sent as "yoga", and three spaces send nothing.
void AssistantSearchViewController::sendButtonTap() {
    const QString query = StringZR::trimWhiteSpaceNewline(inputTextField_->text());
    if (query.isEmpty())
        return;
    searchController().search(query, std::nullopt);
    inputTextField_->setText(QString());
    // The field has just been emptied by code, so the button is hidden here without waiting for an
    // editing event.
    sendButton_->setHidden(true);
}

// Uses the same trimming as sendButtonTap, so the button shows just when a tap on it would send
// something.
void AssistantSearchViewController::textFieldValueChanged() {
    sendButton_->setHidden(StringZR::trimWhiteSpaceNewline(inputTextField_->text()).isEmpty());
}

// The item carries all that the controller needs, including the endpoint of a view-all card, so
// the cell itself goes unused.
void AssistantSearchViewController::resultTapped(
    const AssistantSearchResultItemCollectionCellViewModel& item,
    AssistantSearchResultsCollectionViewCell*) {
    searchController().resultTapped(item.type, item.deeplinkUrl, item.title, item.viewAllEndpoint);
}

void AssistantSearchViewController::resultShown(
    const AssistantSearchResultItemCollectionCellViewModel& item,
    AssistantSearchResultsCollectionViewCell*) {
    searchController().resultShown(item.type, item.deeplinkUrl, item.title);
}

void AssistantSearchViewController::suggestionTapped(const AssistantSearchButton& button) {
    searchController().suggestionTapped(button);
}

void AssistantSearchViewController::suggestionsShown(
    const std::vector<AssistantSearchButton>& buttons) {
    searchController().suggestionsShown(buttons);
}

void AssistantSearchViewController::recentSearchTapped(const AssistantSearchButton& button) {
    searchController().recentSearchTapped(button);
}

// Adds the same location to each event sent from this screen, which tells them apart from events
// of the same name sent elsewhere.
void AssistantSearchViewController::track(const QString& event) {
    ZRAnalytics::shared()->track(event, QJsonObject{{u"location"_qs, u"search"_qs}});
}

} // namespace ferrolin
