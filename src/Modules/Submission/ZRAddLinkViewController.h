// The add-link sheet: a small card over a dimmed screen where the member types or pastes a
// link. An invalid link shakes the card and marks the field; any edit clears the mark. The
// link handed on is the trimmed text that was checked.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ferrolin {

class ModalTransitionDelegate;

class ZRAddLinkViewController : public ui::ViewController {
    Q_OBJECT
public:
    static constexpr double sheetHeight = 183;

    ZRAddLinkViewController();
    ~ZRAddLinkViewController() override;

    std::function<void()> cancelBlock;
    std::function<void(const QString& link)> addLinkBlock;

    ui::TextField* urlTextField() const { return urlTextField_; }
    ui::Label* invalidLinkLabel() const { return invalidLinkLabel_; }
    ui::Button* addLinkButton() const { return addLinkButton_; }
    ui::Button* cancelButton() const { return cancelButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void addLinkAction();
    void cancelAction();

private:
    void showInvalidLink();
    void textFieldChanged();

    std::shared_ptr<ModalTransitionDelegate> transitionDelegate_;
    QPointer<ui::Label> alertTitleLabel_;
    QPointer<ui::TextField> urlTextField_;
    QPointer<ui::Label> invalidLinkLabel_;
    QPointer<ui::Button> cancelButton_;
    QPointer<ui::Button> addLinkButton_;
};

} // namespace ferrolin
