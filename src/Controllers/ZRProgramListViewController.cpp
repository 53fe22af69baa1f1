/*
 * Lists programs in a table and turns a tap on one into navigation. loadView builds the views,
 * then viewDidLoad fills the header and connects the table to this controller, which answers it
 * from programs_. setPrograms may come before or after that: an early list waits in programs_, a
 * later one also queues reloadPrograms. A tap looks the program up in the same list and hands it
 * to the session or to the router, depending on whether a session is stored.
 */
#include "Controllers/ZRProgramListViewController.h"

#include "Controllers/ZRNativeProgramListCell.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/FontZR.h"
#include "Extensions/V302.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Lib/ZRCustomProperties.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

const ui::Color& ZRProgramListViewController::themeColor() {
    // The header and the rows share this cached value, so they always match, and a theme changed
    // after the first read does not reach this screen.
    if (!themeColor_)
        themeColor_ = ZRCustomProperties::shared().color(ZRCustomColorKey::theme);
    return *themeColor_;
}

void ZRProgramListViewController::setPrograms(const QList<Program>& programs) {
    programs_ = programs;
    // Before loadView there is no table to reload; the stored list is read once the table asks for
    // its rows.
    if (!isViewLoaded())
        return;
    // The reload is queued, so the table keeps its old rows until it runs. It reads programs_ at
    // that time, so after two quick calls both reloads show the second list. Binding it to this
    // object drops the reload if the screen is gone by then.
    foundation::DispatchQueue::main().async(boundTo(this, [this] { reloadPrograms(); }));
}

void ZRProgramListViewController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    root->setBackgroundColor(ui::Color::white(1));
    headerTitleLabel_ = new ui::Label();
    headerTitleLabel_->setFont(FontZR::boldZrFont(30));
    headerTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(headerTitleLabel_);
    headerSubTitleLabel_ = new ui::Label();
    headerSubTitleLabel_->setFont(FontZR::mediumZrFont(18));
    headerSubTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(headerSubTitleLabel_);
    tableView_ = new ui::TableView();
    root->addSubview(tableView_);
    ui::LayoutConstraint::activate({
        headerTitleLabel_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20),
        headerTitleLabel_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -20),
        headerTitleLabel_->topAnchor().constraintEqualTo(root->topAnchor(), 80),
        headerSubTitleLabel_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20),
        headerSubTitleLabel_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -20),
        headerSubTitleLabel_->topAnchor().constraintEqualTo(headerTitleLabel_->bottomAnchor(), 8),
        tableView_->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        tableView_->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        tableView_->topAnchor().constraintEqualTo(headerSubTitleLabel_->bottomAnchor(), 40),
        tableView_->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
    });
    // The view is handed over last, when its subviews and constraints are complete.
    setView(root);
}

void ZRProgramListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    const ui::Color color = themeColor();
    headerTitleLabel_->setText(SessionCache::sharedInstance().appName().value_or(QString()));
    headerTitleLabel_->setTextColor(color);
    headerTitleLabel_->setAdjustsFontSizeToFitWidth(true);
    headerSubTitleLabel_->setText(V302::chooseAProgram());
    headerSubTitleLabel_->setTextColor(color.withAlpha(0.35));
    headerSubTitleLabel_->setAdjustsFontSizeToFitWidth(true);
    tableView_->registerClass<ZRNativeProgramListCell>(QString::fromLatin1(cellIdentifier));
    tableView_->setSeparatorColor(color.withAlpha(0.15));
    tableView_->setTableFooterView(new ui::View(QRectF()));
    // The table holds its data source and delegate weakly.
    const std::shared_ptr<ZRProgramListViewController> self =
        std::static_pointer_cast<ZRProgramListViewController>(shared_from_this());
    // These pointers share ownership with self but point at the interface part of this object, so
    // the table's weak references expire together with the controller. shared_from_this needs the
    // controller to be held by a shared_ptr before its view loads.
    tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, this));
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    ZRAnalytics::shared()->track(u"landing_display"_qs, u"program_choice"_qs, std::nullopt);
}

void ZRProgramListViewController::reloadPrograms() {
    tableView_->reloadData();
    // The layout has to run between the reload and the next line, so that the content size and the
    // frame compared there belong to the new rows.
    tableView_->layoutIfNeeded();
    // Scrolling is on just when the rows do not fit: 4 rows of 60 points make 240 and stay fixed
    // in a table 500 high, while 10 rows make 600 and scroll.
    tableView_->setScrollEnabled(tableView_->contentSize().height() > tableView_->frame().height());
    // Read again because the session's app name may have changed since viewDidLoad.
    headerTitleLabel_->setText(SessionCache::sharedInstance().appName().value_or(QString()));
}

int ZRProgramListViewController::numberOfRowsInSection(ui::TableView*, int) {
    return int(programs_.size());
}

ui::TableViewCell* ZRProgramListViewController::cellForRowAt(ui::TableView* table,
                                                             const ui::IndexPath& indexPath) {
    // The identifier must be the one registered in viewDidLoad. The cast gives null for a missing
    // cell or one of another class, and the app then stops here instead of going on with a row it
    // cannot fill.
    auto* cell = dynamic_cast<ZRNativeProgramListCell*>(
        table->dequeueReusableCell(QString::fromLatin1(cellIdentifier), indexPath));
    if (!cell)
        qFatal("The program list's rows must be ZRNativeProgramListCell");
    cell->configure(programs_.at(indexPath.row()), themeColor());
    return cell;
}

void ZRProgramListViewController::didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) {
    // Between setPrograms and its queued reload the table can show more rows than the list has:
    // with 5 rows on screen and 3 programs stored, a tap on row 4 is ignored.
    if (indexPath.row() < 0 || indexPath.row() >= programs_.size())
        return;
    // A copy, so that it stays valid if the list is replaced while the session or the router acts
    // on the choice.
    const Program program = programs_.at(indexPath.row());
    SessionCache& session = SessionCache::sharedInstance();
    if (session.hasPersistedSession()) {
        // Set before navigating, so the root screen starts with the new program; it is stored even
        // when there is no router.
        session.setProgram(program);
        if (applicationRouter_)
            applicationRouter_->navigate(ApplicationRouterDestination::root, std::nullopt, false);
        return;
    }
    if (!applicationRouter_)
        return;
    // Without a stored session the choice is not saved here: it travels to the login in the
    // context, along with the navigation controller if this screen has one.
    ApplicationRouterTypedContext context{{ApplicationRouterContextKey::program, program}};
    if (ui::NavigationController* navigation = navigationController())
        context.set(ApplicationRouterContextKey::navigationController,
                    navigation->shared_from_this());
    applicationRouter_->navigate(ApplicationRouterDestination::login, context, false);
}

} // namespace ferrolin
