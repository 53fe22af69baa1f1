// The program list of a single-tenant app that serves several programs: the app's name, "Choose a
// Program" and one row per program in the order received. A row chooses that program: with a
// stored session it becomes the current program and the app restarts at the root; otherwise
// the login of that program opens on this screen's navigation controller.
#pragma once

#include "Models/Program.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

namespace ferrolin {

class ZRProgramListViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* cellIdentifier = "programCell";

    ZRProgramListViewController() = default;

    ui::TableView* tableView() const { return tableView_; }
    ui::Label* headerTitleLabel() const { return headerTitleLabel_; }
    ui::Label* headerSubTitleLabel() const { return headerSubTitleLabel_; }
    /// The theme colour, read once on first use.
    const ui::Color& themeColor();

    const QList<Program>& programs() const { return programs_; }
    /// Stores the list; a loaded screen reloads on the main queue.
    void setPrograms(const QList<Program>& programs);

    const std::shared_ptr<ApplicationRouterProtocol>& applicationRouter() const {
        return applicationRouter_;
    }
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }

    void loadView() override;
    void viewDidLoad() override;
    bool prefersStatusBarHidden() const override { return true; }

    int numberOfRowsInSection(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;

    void reloadPrograms();

private:
    QPointer<ui::TableView> tableView_;
    QPointer<ui::Label> headerTitleLabel_;
    QPointer<ui::Label> headerSubTitleLabel_;
    std::optional<ui::Color> themeColor_;
    QList<Program> programs_;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
};

} // namespace ferrolin
