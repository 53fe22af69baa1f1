// An alert (a card in the middle) or an action sheet (a card at the bottom) over a dimmed
// screen: a title, a message, optional text fields and a list of actions. Present it like
// any controller; it presents itself over full screen. Choosing an action dismisses the
// alert and then runs the action's handler.
#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <functional>

namespace ui {

class AlertAction {
public:
    enum class Style { Default, Cancel, Destructive };
    AlertAction(const QString& title, Style style, std::function<void()> handler = {})
        : title_(title), style_(style), handler_(std::move(handler)) {}
    const QString& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const std::function<void()>& handler() const { return handler_; }

private:
    QString title_;
    Style style_;
    std::function<void()> handler_;
    bool enabled_ = true;
};

class AlertController : public ViewController {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };

    AlertController(const QString& title, const QString& message, Style style);

    Style preferredStyle() const { return style_; }
    const QString& message() const { return message_; }
    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    /// The action drawn emphasised (one of `actions`), in place of Cancel.
    void setPreferredAction(const std::shared_ptr<AlertAction>& action) {
        preferredAction_ = action;
    }
    const std::shared_ptr<AlertAction>& preferredAction() const { return preferredAction_; }
    /// Adds a text field (alerts only), configured by `configure` before it is shown.
    void addTextField(const std::function<void(TextField&)>& configure = {});
    const std::vector<TextField*>& textFields() { return textFields_; }
    /// The button of `action`, once the view is loaded.
    Control* buttonFor(const AlertAction* action);

    void loadView() override;
    void viewDidLayoutSubviews() override;
    /// Escape on a hardware keyboard: takes the cancel action; without one, the one action an
    /// alert has (its OK), else the first action that is neither preferred nor destructive
    /// (a "later" beside the action asked for).
    bool performEscape() override;
    /// Return on a hardware keyboard: takes `returnAction`.
    bool performReturn() override;
    /// The button of `returnAction`.
    View* preferredFocusedView() override;
    /// The action drawn bold (the preferred one; without one, Cancel); in an alert of one
    /// action, that one.
    std::shared_ptr<AlertAction> returnAction() const;

private:
    void choose(const std::shared_ptr<AlertAction>& action);

    QString message_;
    Style style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::shared_ptr<AlertAction> preferredAction_;
    std::vector<std::function<void(TextField&)>> fieldSetups_;
    std::vector<TextField*> textFields_;
    std::vector<std::pair<const AlertAction*, Control*>> buttons_;
    View* card_ = nullptr;
    std::vector<View*> rows_;
};

} // namespace ui
