// The common frame of the login flow's screens: the program's splash image behind the content,
// a back button in the top-left corner in the program's primary colour, a scroll view that moves
// the focused field above the keyboard while the two header labels fade out, and a tap anywhere
// that closes the keyboard. The screens are child controllers of the login module controller and
// call it as their parent.
#pragma once

#include "Models/ZRLoginFlowModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRLoginModuleController;

class ZRLoginBaseScreenController : public ui::ViewController {
    Q_OBJECT
public:
    ZRLoginBaseScreenController();
    ~ZRLoginBaseScreenController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// The stage to show; set before the view loads.
    void updateFlowModel(std::shared_ptr<const ZRLoginFlowModel> model) {
        flowModel_ = std::move(model);
    }
    const std::shared_ptr<const ZRLoginFlowModel>& flowModel() const { return flowModel_; }

    /// The parent; any other parent is a programming error.
    ZRLoginModuleController* moduleController() const;

    /// Sizes the back button around `image` and draws it in the program's primary colour.
    void setBackButtonImage(const ui::Image& image, double horizontalPadding,
                            double verticalPadding);
    void backTapped();
    void tappedView();
    void keyboardWillAppear(const foundation::Notification& notification);
    void keyboardWillDisappear(const foundation::Notification& notification);
    /// "• <requirement>" lines, without a trailing line break.
    static QString requirementsText(const QStringList& requirements);
    /// A hook for an error message; the base shows nothing.
    virtual void showError(const QString& message) { (void)message; }

    ui::Button* backButton() const { return backButton_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    ui::ImageView* imageView() const { return imageView_; }
    ui::Label* brandLabel() const { return brandLabel_; }
    ui::Label* programLabel() const { return programLabel_; }
    bool isFirstResponderSet() const { return firstResponderSet_; }

protected:
    /// The scene's own content: what the storyboard scene held, laid out on `scrollView`.
    virtual void buildContent() {}

    std::shared_ptr<const ZRLoginFlowModel> flowModel_;
    QPointer<ui::Button> backButton_;
    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::View> contentView_;
    QPointer<ui::ImageView> imageView_;
    QPointer<ui::Label> brandLabel_;
    QPointer<ui::Label> programLabel_;

private:
    void stopObservingKeyboard();

    bool firstResponderSet_ = false;
    std::vector<foundation::NotificationCenter::ObserverToken> keyboardObservers_;
};

} // namespace ferrolin
