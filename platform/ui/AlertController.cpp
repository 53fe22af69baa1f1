/*
 * Collects actions and text-field setups first, then turns them into views once, in loadView();
 * what is added after that gets no view. loadView() fills rows_ and buttons_ in display order, and
 * viewDidLayoutSubviews() stacks them from top to bottom to find the card's height. Taps, Escape
 * and Return all end in choose(), which dismisses the alert and passes the handler on to run
 * afterwards.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double alertWidth = 270;
constexpr double sheetMargin = 8;
constexpr double padding = 16;
constexpr double buttonHeight = 44;
constexpr double fieldHeight = 30;
} // namespace

AlertController::AlertController(const QString& title, const QString& message, Style style)
    : message_(message), style_(style) {
    setTitle(title);
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
    if (action)
        actions_.push_back(action);
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
    // An action sheet ignores the request. An empty function is replaced by one that does nothing,
    // so loadView() can call each setup without a check.
    if (style_ == Style::Alert)
        fieldSetups_.push_back(configure ? configure : [](TextField&) {});
}

Control* AlertController::buttonFor(const AlertAction* action) {
    // Called so that the view is loaded and buttons_ is filled before the search.
    view();
    for (const auto& [shown, button] : buttons_)
        if (shown == action)
            return button;
    return nullptr;
}

void AlertController::choose(const std::shared_ptr<AlertAction>& action) {
    if (!action->isEnabled())
        return;
    // The handler is copied and the callback captures only that copy, so it does not depend on
    // this controller or the action still existing when the dismissal ends.
    auto handler = action->handler();
    dismiss(true, [handler] {
        if (handler)
            handler();
    });
}

// A disabled action counts as absent in each of the three tries, so a disabled Cancel passes the
// key on to the next rule. A lone action is taken even when it is destructive or preferred. With a
// destructive "Delete", a default "Later" and a preferred "Save", Escape takes "Later". If nothing
// qualifies, the alert stays open and the result is false.
bool AlertController::performEscape() {
    const auto enabled = [](const auto& action) { return action->isEnabled(); };
    auto taken = std::find_if(actions_.begin(), actions_.end(), [&](const auto& action) {
        return action->style() == AlertAction::Style::Cancel && enabled(action);
    });
    if (taken == actions_.end() && actions_.size() == 1 && enabled(actions_.front()))
        taken = actions_.begin();
    if (taken == actions_.end())
        taken = std::find_if(actions_.begin(), actions_.end(), [&](const auto& action) {
            return action != preferredAction_ &&
                   action->style() != AlertAction::Style::Destructive && enabled(action);
        });
    if (taken == actions_.end())
        return false;
    choose(*taken);
    return true;
}

// Ignores whether the action is enabled. With a disabled preferred action, performReturn() thus
// does nothing instead of falling back to Cancel.
std::shared_ptr<AlertAction> AlertController::returnAction() const {
    if (preferredAction_)
        return preferredAction_;
    const auto cancel = std::find_if(actions_.begin(), actions_.end(), [](const auto& action) {
        return action->style() == AlertAction::Style::Cancel;
    });
    if (cancel != actions_.end())
        return *cancel;
    return actions_.size() == 1 ? actions_.front() : nullptr;
}

bool AlertController::performReturn() {
    const auto action = returnAction();
    if (!action || !action->isEnabled())
        return false;
    choose(action);
    return true;
}

View* AlertController::preferredFocusedView() {
    const auto action = returnAction();
    return action ? buttonFor(action.get()) : nullptr;
}

void AlertController::loadView() {
    auto* root = new View();
    root->setBackgroundColor(Color::white(0, 0.4));
    setView(root);
    card_ = new View();
    card_->setBackgroundColor(Color::white(0.97));
    card_->setCornerRadius(13);
    card_->setClipsToBounds(true);
    root->addSubview(card_);
    auto addLabel = [this](const QString& text, const Font& font) {
        if (text.isEmpty())
            return;
        auto* label = new Label();
        label->setText(text);
        label->setFont(font);
        // Zero means no limit on lines, so long text wraps and the layout gives the label the
        // height it needs.
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        card_->addSubview(label);
        rows_.push_back(label);
    };
    addLabel(title(), Font::system(17, Font::Weight::Semibold));
    addLabel(message_, Font::system(13));
    for (const auto& setup : fieldSetups_) {
        auto* field = new TextField();
        field->setBorderStyle(TextField::BorderStyle::RoundedRect);
        field->setFont(Font::system(13));
        setup(*field);
        card_->addSubview(field);
        textFields_.push_back(field);
        rows_.push_back(field);
    }
    // The cancel action goes last, as on the platform.
    std::vector<std::shared_ptr<AlertAction>> ordered;
    // Two passes keep the order of adding within each group: Cancel, A, B is shown as A, B,
    // Cancel.
    for (const auto& action : actions_)
        if (action->style() != AlertAction::Style::Cancel)
            ordered.push_back(action);
    for (const auto& action : actions_)
        if (action->style() == AlertAction::Style::Cancel)
            ordered.push_back(action);
    for (const auto& action : ordered) {
        auto* button = new Button();
        button->setTitle(action->title());
        button->setTitleColor(action->style() == AlertAction::Style::Destructive
                                  ? Color::rgb255(255, 59, 48)
                                  : Color::rgb255(0, 122, 255));
        // The preferred action is the emphasised one; without one, Cancel is.
        const bool emphasised = preferredAction_ ? action == preferredAction_
                                                 : action->style() == AlertAction::Style::Cancel;
        button->titleLabel()->setFont(
            Font::system(17, emphasised ? Font::Weight::Semibold : Font::Weight::Regular));
        // Copied once, at loading; choose() asks the action again at the moment of the tap.
        button->setEnabled(action->isEnabled());
        button->setBorderWidth(0.5);
        button->setBorderColor(Color::white(0, 0.15));
        // The button does not keep its action alive; actions_ does, which also keeps the raw
        // pointers in buttons_ valid.
        std::weak_ptr<AlertAction> weak = action;
        button->addAction(ControlEvent::TouchUpInside, [this, weak] {
            if (auto chosen = weak.lock())
                choose(chosen);
        });
        card_->addSubview(button);
        buttons_.emplace_back(action.get(), button);
    }
}

// y runs down the card and ends as its height. For one label 20 high and one button: 16 + 20 + 8 =
// 44, plus 8 is 52, plus 44 is 96. On a screen 800 high, an alert's card then starts at 352 and a
// sheet's at 696.
void AlertController::viewDidLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    const double width = style_ == Style::Alert ? alertWidth : bounds.width() - 2 * sheetMargin;
    double y = padding;
    for (View* row : rows_) {
        const double inner = width - 2 * padding;
        double height = fieldHeight;
        if (auto* label = qobject_cast<Label*>(row))
            height = label->textHeightForWidth(inner);
        row->setFrame(QRectF(padding, y, inner, height));
        y += height + 8;
    }
    // Widens the gap of 8 left after the last row to the full padding of 16.
    y += padding - 8;
    for (const auto& entry : buttons_) {
        // One unit wider on each side, so the card clips away the buttons' side borders and only
        // the horizontal lines between them show.
        entry.second->setFrame(QRectF(-1, y, width + 2, buttonHeight));
        y += buttonHeight;
    }
    const double x = (bounds.width() - width) / 2;
    const double top =
        style_ == Style::Alert ? (bounds.height() - y) / 2 : bounds.height() - y - sheetMargin;
    card_->setFrame(QRectF(x, top, width, y));
}

} // namespace ui
