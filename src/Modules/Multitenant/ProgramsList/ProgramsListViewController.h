// The programs a lookup found, for the member to pick one. At first sign-in: one section of
// programs and the "Find Other Community" row. While switching: the current program alone on
// top, the others below, and a start-over link at the bottom that signs out after asking;
// choosing another program asks first whether to sign out of the current one.
#pragma once

#include "Lib/LogoutReason.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewModel.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ferrolin {

class MultitenantController;
class ProgramsList;

class ProgramsListViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double estimatedRowHeight = 60.0;
        static constexpr double activeSectionFooterHeight = 50.0;
        static constexpr double estimatedSectionHeaderHeight = 40.0;
        static constexpr double startOverHeight = 64.0;
    };
    using Logout = std::function<void(LogoutReason)>;

    ProgramsListViewController(ProgramsListViewModel model,
                               std::weak_ptr<MultitenantController> controller);
    ProgramsListViewController(const ProgramsList& programsList,
                               const std::shared_ptr<MultitenantController>& controller);

    const std::shared_ptr<ApplicationRouterProtocol>& applicationRouter() const {
        return applicationRouter_;
    }
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }
    ui::TableView* tableView() const { return tableView_; }
    ui::Button* backButton() const { return backButton_; }
    ui::Button* startOverButton() const { return startOverButton_; }
    ui::View* startOverUI() const { return startOverUI_; }
    ui::LayoutConstraint* tableViewBottomConstraint() const {
        return tableViewBottomConstraint_.get();
    }
    const ProgramsListViewModel& model() const { return model_; }
    /// Replaces the model and reloads the table.
    void setModel(ProgramsListViewModel model);
    /// The sign-out of the start-over link; the router's by default.
    void setLogout(Logout logout) { logout_ = std::move(logout); }

    bool prefersStatusBarHidden() const override { return true; }
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void backTapped();
    void startOverTapped();
    void setupStartOver();
    void setupTableView();
    void showSwitchProgramAlert(std::function<void()> onConfirm, std::function<void()> onCancel);
    void showAllPrograms();

    int numberOfSections(ui::TableView*) override;
    int numberOfRowsInSection(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
    /// The header's own height at the table's width: headers size themselves.
    std::optional<double> heightForHeaderInSection(ui::TableView* table, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView*, int section) override;
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
    QPointer<ui::TableView> tableView_;
    QPointer<ui::Button> backButton_;
    QPointer<ui::Button> startOverButton_;
    QPointer<ui::View> startOverUI_;
    std::shared_ptr<ui::LayoutConstraint> tableViewBottomConstraint_;
    ProgramsListViewModel model_;
    std::weak_ptr<MultitenantController> controller_;
    Logout logout_;
};

} // namespace ferrolin
