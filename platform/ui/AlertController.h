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
        : m_title(title), m_style(style), m_handler(std::move(handler)) {}
    const QString& title() const { return m_title; }
    Style style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const std::function<void()>& handler() const { return m_handler; }

private:
    QString m_title;
    Style m_style;
    std::function<void()> m_handler;
    bool m_enabled = true;
};

class AlertController : public ViewController {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };

    AlertController(const QString& title, const QString& message, Style style);

    Style preferredStyle() const { return m_style; }
    const QString& message() const { return m_message; }
    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return m_actions; }
    /// Adds a text field (alerts only), configured by `configure` before it is shown.
    void addTextField(const std::function<void(TextField&)>& configure = {});
    const std::vector<TextField*>& textFields() { return m_textFields; }
    /// The button of `action`, once the view is loaded.
    Control* buttonFor(const AlertAction* action);

    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void choose(const std::shared_ptr<AlertAction>& action);

    QString m_message;
    Style m_style;
    std::vector<std::shared_ptr<AlertAction>> m_actions;
    std::vector<std::function<void(TextField&)>> m_fieldSetups;
    std::vector<TextField*> m_textFields;
    std::vector<std::pair<const AlertAction*, Control*>> m_buttons;
    View* m_card = nullptr;
    std::vector<View*> m_rows;
};

} // namespace ui
