/*
 * Shows the programs a member can enter, as one section or, when the model has an active section,
 * as two with the active programs first. The model decides sections, rows and headers, and the
 * table reads them through the data source and delegate methods. A tap either closes the screen,
 * goes back through the MultitenantController, or selects a program there, after a confirmation
 * when an active section is shown. The rows and the selection code index the same model, so it is
 * replaced only through setModel, which reloads the table.
 */
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/FontZR.h"
#include "Extensions/Localizable.h"
#include "Extensions/V340.h"
#include "Lib/SessionCache.h"
#include "Models/ProgramsList.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantFlowArt.h"
#include "Modules/Multitenant/ProgramsList/FindOtherTeamTableViewCell.h"
#include "Modules/Multitenant/ProgramsList/ProgramTableViewCell.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListTableSectionHeader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

ProgramsListViewController::ProgramsListViewController(
    ProgramsListViewModel model, std::weak_ptr<MultitenantController> controller)
    : model_(std::move(model)), controller_(std::move(controller)) {}

// The controller is asked for fromSwitchTeams() here, so it must not be null, though only a weak
// reference to it is kept afterwards.
ProgramsListViewController::ProgramsListViewController(
    const ProgramsList& programsList, const std::shared_ptr<MultitenantController>& controller)
    : ProgramsListViewController(ProgramsListViewModel(programsList.items,
                                                       controller->fromSwitchTeams(),
                                                       SessionCache::sharedInstance()),
                                 controller) {}

// May be called before the view exists: the model is then just stored, and the table reads it once
// it is set up.
void ProgramsListViewController::setModel(ProgramsListViewModel model) {
    model_ = std::move(model);
    if (tableView_)
        tableView_->reloadData();
}

void ProgramsListViewController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    backButton_ = new ui::Button();
    backButton_->setImage(MultitenantFlowArt::backArrow());
    backButton_->setRespondsToEscape(true);
    root->addSubview(backButton_);
    tableView_ = new ui::TableView();
    tableView_->setBackgroundColor(ui::Color(0, 0, 0, 0));
    root->addSubview(tableView_);
    startOverUI_ = new ui::View();
    startOverUI_->setBackgroundColor(ui::Color::white(1));
    startOverButton_ = new ui::Button();
    startOverButton_->titleLabel()->setFont(FontZR::zrFont(14));
    startOverUI_->addSubview(startOverButton_);
    root->addSubview(startOverUI_);
    // Kept in a member because setupStartOver changes its constant. Until then the table stops
    // above the start-over strip.
    tableViewBottomConstraint_ = tableView_->bottomAnchor().constraintEqualTo(
        root->bottomAnchor(), -Constants::startOverHeight);
    ui::LayoutConstraint::activate({
        backButton_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 12),
        backButton_->topAnchor().constraintEqualTo(root->topAnchor(), 24),
        backButton_->widthAnchor().constraintEqualToConstant(44),
        backButton_->heightAnchor().constraintEqualToConstant(44),
        tableView_->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        tableView_->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        tableView_->topAnchor().constraintEqualTo(backButton_->bottomAnchor(), 8),
        tableViewBottomConstraint_,
        startOverUI_->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        startOverUI_->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        startOverUI_->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
        startOverUI_->heightAnchor().constraintEqualToConstant(Constants::startOverHeight),
        startOverButton_->leadingAnchor().constraintEqualTo(startOverUI_->leadingAnchor(), 20),
        startOverButton_->trailingAnchor().constraintEqualTo(startOverUI_->trailingAnchor(), -20),
        startOverButton_->topAnchor().constraintEqualTo(startOverUI_->topAnchor()),
        startOverButton_->bottomAnchor().constraintEqualTo(startOverUI_->bottomAnchor()),
    });
    setView(root);
}

void ProgramsListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupStartOver();
    setupTableView();
    backButton_->addAction(ui::ControlEvent::TouchUpInside,
                           boundTo(this, [this] { backTapped(); }));
    startOverButton_->addAction(ui::ControlEvent::TouchUpInside,
                                boundTo(this, [this] { startOverTapped(); }));
}

// Clears the highlight of the row tapped earlier when the member comes back to this screen.
void ProgramsListViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (const std::optional<ui::IndexPath> selected = tableView_->indexPathForSelectedRow())
        tableView_->deselectRow(*selected, true);
}

// Hiding the strip does not free its space, so the table's bottom offset also goes from
// -startOverHeight to 0 and the list reaches the screen's edge.
void ProgramsListViewController::setupStartOver() {
    startOverButton_->setAttributedTitle(model_.startOverText);
    startOverButton_->titleLabel()->setNumberOfLines(0);
    startOverUI_->setHidden(model_.hidesStartOver());
    if (model_.hidesStartOver())
        tableViewBottomConstraint_->setConstant(0);
}

// The cell classes are registered before the data source is set, since cellForRowAt dequeues by
// their identifiers.
void ProgramsListViewController::setupTableView() {
    tableView_->registerClass<ProgramTableViewCell>();
    tableView_->registerClass<FindOtherTeamTableViewCell>();
    tableView_->setRowHeight(ui::TableView::automaticDimension);
    tableView_->setEstimatedRowHeight(Constants::estimatedRowHeight);
    tableView_->setSectionHeaderHeight(ui::TableView::automaticDimension);
    // The table holds its data source and delegate weakly.
    const auto self = std::static_pointer_cast<ProgramsListViewController>(shared_from_this());
    // These pointers share ownership with self but point at the interface, so the table's weak
    // references last as long as this controller. shared_from_this() needs the controller to be
    // owned by a shared_ptr before its view loads.
    tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, this));
}

// With an active section, section 0 holds the active programs and section 1 the others; without
// one, section 0 holds the others.
int ProgramsListViewController::numberOfSections(ui::TableView*) {
    return model_.showsActiveSection() ? 2 : 1;
}

int ProgramsListViewController::numberOfRowsInSection(ui::TableView*, int section) {
    if (section == 0 && model_.showsActiveSection())
        return model_.activeProgramCellViewModels ? int(model_.activeProgramCellViewModels->size())
                                                  : 0;
    // The extra row is the "Find Other Community" one: three programs give four rows, and row 3 is
    // the extra.
    return int(model_.programsCellViewModels.size()) + 1;
}

ui::TableViewCell* ProgramsListViewController::cellForRowAt(ui::TableView* table,
                                                            const ui::IndexPath& indexPath) {
    // Tested before any program is looked up, because this row's index equals the number of view
    // models and at() would be out of range.
    if (indexPath.section == model_.regularSectionIndex() &&
        indexPath.row() == int(model_.programsCellViewModels.size()))
        return table->dequeueReusableCell(ui::reuseIdentifier<FindOtherTeamTableViewCell>());
    // The cast relies on setupTableView having registered ProgramTableViewCell under this
    // identifier.
    auto* cell = static_cast<ProgramTableViewCell*>(
        table->dequeueReusableCell(ui::reuseIdentifier<ProgramTableViewCell>()));
    if (indexPath.section == 0 && model_.showsActiveSection()) {
        if (model_.activeProgramCellViewModels)
            cell->configure(model_.activeProgramCellViewModels->at(size_t(indexPath.row())));
    } else {
        cell->configure(model_.programsCellViewModels.at(size_t(indexPath.row())));
    }
    return cell;
}

// Makes a new header at each call, which the caller has to own. The active section leaves the
// title empty and puts its text in the subtitle.
ui::View* ProgramsListViewController::viewForHeaderInSection(ui::TableView*, int section) {
    auto* header = new ProgramsListTableSectionHeader();
    if (section == 0 && model_.showsActiveSection()) {
        header->titleLabel()->setText(QString());
        header->subtitleLabel()->setText(model_.activeSectionHeaderTitle.value_or(QString()));
    } else {
        header->titleLabel()->setText(model_.regularSectionHeaderTitle);
        header->subtitleLabel()->setText(model_.regularSectionHeaderSubtitle);
    }
    return header;
}

// Measures a throwaway header at the table's current width, so wrapped texts get the height they
// need. The unique_ptr frees it, and the estimate serves when no fitting height comes back.
std::optional<double> ProgramsListViewController::heightForHeaderInSection(ui::TableView* table,
                                                                           int section) {
    const std::unique_ptr<ui::View> header(viewForHeaderInSection(table, section));
    return ui::LayoutEngine::fittingHeight(header.get(), table->bounds().width())
        .value_or(Constants::estimatedSectionHeaderHeight);
}

// Only the active section has a footer, as a gap before the other programs.
std::optional<double> ProgramsListViewController::heightForFooterInSection(ui::TableView*,
                                                                           int section) {
    return section == 0 && model_.showsActiveSection() ? Constants::activeSectionFooterHeight : 0;
}

// Tells the rows apart in a fixed order: active program, the find row, then a regular program.
void ProgramsListViewController::didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) {
    if (model_.showsActiveSection() && indexPath.section == 0) {
        // The member stays in the current program.
        if (ui::NavigationController* navigation = navigationController())
            navigation->dismiss(true);
        return;
    }
    // Held weakly because the alert's closure below captures it and must not prolong the
    // controller's life.
    const std::weak_ptr<MultitenantController> controller = controller_;
    if (indexPath.section == model_.regularSectionIndex() &&
        indexPath.row() == int(model_.programsCellViewModels.size())) {
        if (const auto alive = controller.lock())
            alive->back();
        return;
    }
    if (indexPath.row() < 0 || indexPath.row() >= model_.programs.size())
        return;
    // A copy, since the closure runs after this method has returned and showAllPrograms replaces
    // the model.
    const Program program = model_.programs.at(indexPath.row());
    // Without an active section there is no current program to leave, so the choice takes effect
    // without a question.
    if (!model_.showsActiveSection()) {
        if (const auto alive = controller.lock())
            alive->select(program);
        return;
    }
    // Confirming selects the program first, then hides the back button and merges the sections
    // into one list.
    showSwitchProgramAlert(boundTo(this,
                                   [this, controller, program] {
                                       if (const auto alive = controller.lock())
                                           alive->select(program);
                                       backButton_->setHidden(true);
                                       showAllPrograms();
                                   }),
                           boundTo(this, [this] {
                               // Cancelling leaves the list in place, so the tapped row has to
                               // lose its highlight here.
                               if (const std::optional<ui::IndexPath> selected =
                                       tableView_->indexPathForSelectedRow())
                                   tableView_->deselectRow(*selected, true);
                           }));
}

// Joins both lists before setModel discards the model they come from. One active program and three
// others become a list of four, the active one first; a missing active list counts as empty.
void ProgramsListViewController::showAllPrograms() {
    QList<Program> all = model_.activePrograms.value_or(QList<Program>());
    all.append(model_.programs);
    setModel(ProgramsListViewModel(all, false, SessionCache::sharedInstance()));
}

// The title names the program of the current session, not the tapped one, and gets an empty name
// if the session has none.
void ProgramsListViewController::showSwitchProgramAlert(std::function<void()> onConfirm,
                                                        std::function<void()> onCancel) {
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    const QString name = program && program->name ? *program->name : QString();
    auto alert = std::make_shared<ui::AlertController>(
        V340::programsListSwitchAlertTitle(name), QString(), ui::AlertController::Style::Alert);
    const auto signOut =
        std::make_shared<ui::AlertAction>(Localizable::logoutSignoutButtonTitle(),
                                          ui::AlertAction::Style::Default, std::move(onConfirm));
    alert->addAction(signOut);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::logoutCancelButtonTitle(),
                                                       ui::AlertAction::Style::Cancel,
                                                       std::move(onCancel)));
    // The preferred action is the same object that was added to the alert above.
    alert->setPreferredAction(signOut);
    present(alert, true);
}

void ProgramsListViewController::startOverTapped() {
    auto alert = std::make_shared<ui::AlertController>(
        V340::startOverTitle(), V340::startOverMessage(), ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::logoutCancelButtonTitle(),
                                                       ui::AlertAction::Style::Cancel));
    // Both are copied into the closure, which therefore does not touch this screen when it runs. A
    // logout function that is set takes precedence over the router, and if the router is gone too,
    // nothing happens.
    const Logout logout = logout_;
    const std::weak_ptr<ApplicationRouterProtocol> router = applicationRouter_;
    const auto startOver = std::make_shared<ui::AlertAction>(
        V340::startOverTitle(), ui::AlertAction::Style::Default, [logout, router] {
            if (logout)
                logout(LogoutReason::userAction);
            else if (const std::shared_ptr<ApplicationRouterProtocol> shown = router.lock())
                shown->screenServices().signOut(LogoutReason::userAction);
        });
    alert->addAction(startOver);
    alert->setPreferredAction(startOver);
    present(alert, true);
}

// As the first screen of its navigation stack there is nothing to pop to, so the whole stack is
// dismissed. When it was pushed on top of another screen, only this one is popped. Outside a
// navigation controller the tap does nothing.
void ProgramsListViewController::backTapped() {
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (!navigation->viewControllers().empty() &&
        navigation->viewControllers().front().get() == this)
        navigation->dismiss(true);
    else
        navigation->popViewController(true);
}

} // namespace ferrolin
