/*
 * Builds and drives the submit tab's landing page: a header with the member's figures, a row of
 * add buttons and a stack of short lists. Loading the view builds everything once, registers the
 * screen with the landing controller, shows that controller's initial view models and starts a
 * load; showStatistics and showSummary then redraw the header and the lists. List taps and upload
 * changes come in through Actions, which forwards them to the screen, and the screen passes
 * navigation and upload commands on to the module controller. The list views are made on first use
 * and kept, so a redraw moves them in and out of the stack instead of making new ones.
 */
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"

#include "Controllers/ContentShortListActionsController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/ViewZR.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BrandedImage.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Views/GradientView.h"
#include "Views/ScrollContentStackView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/Submission/SubmissionLandingLoadingView.h"
#include "Views/Submission/SubmissionStatisticsRowView.h"
#include "Views/Submission/SubmissionsShortListViewModel.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"

#include <cmath>

namespace ferrolin {

/// What the lists, the upload rows and the pipeline report, handed to the screen: the
/// delegate they hold weakly, owned by the screen and gone with it.
class SubmissionLandingViewController::Actions : public ShortListViewDelegate,
                                                 public SubmissionsShortListItemViewDelegate,
                                                 public SubmissionControllerDelegate {
public:
    // Runs inside the screen's own initializer list, so it may only store the reference: the
    // screen is not fully constructed yet.
    explicit Actions(SubmissionLandingViewController& screen) : screen_(screen) {}

    void shortListSeeMoreTapped(ShortListView* list) override { screen_.seeMoreTapped(list); }
    void shortListItemTapped(const ShortListViewModel::Item& viewModel, int index,
                             ShortListView*) override {
        screen_.itemTapped(viewModel, index);
    }
    // None of the landing's lists has an empty-state action.
    void shortListSectionEmptyActionTapped(ShortListSectionView*) override {}
    void stopUpload(const SubmissionContent& content) override { screen_.stopUpload(content); }
    void cancelUpload(const SubmissionContent& content) override { screen_.cancelUpload(content); }
    void retryUpload(const SubmissionContent& content) override { screen_.retryUpload(content); }
    void submissionItemsDidChange(const QList<SubmissionContent>& items, bool itemAdded) override {
        screen_.submissionItemsDidChange(items, itemAdded);
    }

private:
    // A plain reference that does not keep the screen alive. Whoever receives this object must not
    // hold on to it strongly past the screen's life, or a later call would reach a destroyed
    // screen.
    SubmissionLandingViewController& screen_;
};

namespace {

// Used twice: as the height constraint of the header, and in showStatistics to work out how many
// figure rows can be seen. Both have to follow the same value.
constexpr double headerHeight = 190;
constexpr double postsCountSide = 84;
constexpr double addButtonsHeight = 86;
constexpr double listsTopSpacing = 12;

// Reads the session at each call and passes nullopt when there is no program, leaving the choice
// of color to the palette. It is called only while the views are being built, so the tint stays as
// it was at that moment.
ui::Color secondaryColor() {
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    return ColorPalette::programSecondaryColor(program ? program->secondaryColor : std::nullopt);
}

// The label comes back without a parent; the caller has to add it to a view.
ui::Label* whiteLabel(const ui::Font& font, double alpha = 1) {
    auto* label = new ui::Label();
    label->setFont(font);
    label->setTextColor(ui::Color::whiteColor().withAlpha(alpha));
    return label;
}

// Makes `view` fill `container`. The callers add the view to the container first, so that the two
// are already in one tree when the constraints are activated.
void pinEdges(ui::View* view, ui::View* container) {
    ui::LayoutConstraint::activate({
        view->leftAnchor().constraintEqualTo(container->leftAnchor()),
        view->rightAnchor().constraintEqualTo(container->rightAnchor()),
        view->topAnchor().constraintEqualTo(container->topAnchor()),
        view->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
    });
}

/// Takes `view` out of its stack without releasing it.
void detach(ui::StackView& stack, ui::View* view) {
    // A list that is null or not in this stack is left alone, which lets configureShortLists pass
    // every list without knowing which ones are shown.
    if (!view || view->superview() != &stack)
        return;
    // Both steps count: roundFirstVisibleShortList walks the stack's subviews, and the destructor
    // recognizes a list it must delete by its missing superview.
    stack.removeArrangedSubview(view);
    view->removeFromSuperview();
}

} // namespace

// The router may be null. The landing controller and the module controller are used without a
// check, so both must be given.
SubmissionLandingViewController::SubmissionLandingViewController(
    std::shared_ptr<ApplicationRouterProtocol> router,
    std::shared_ptr<SubmissionModuleController> moduleController,
    std::shared_ptr<SubmissionLandingController> landingController)
    : router_(std::move(router)), moduleController_(std::move(moduleController)),
      landingController_(std::move(landingController)), actions_(std::make_shared<Actions>(*this)) {
    // Without a router there is no card handler: a tapped post is still tracked, but itemTapped
    // opens nothing.
    if (router_) {
        cardHandler_ = std::make_unique<ContentShortListActionsController>(router_);
        auto properties = std::make_shared<FeedItemTrackingProperties>();
        properties->customLocation = QLatin1String(AnalyticsEvent::location);
        cardHandler_->toolBarActionsController()->trackingProperties = properties;
    }
}

// The landing controller is shared and may already serve another screen, so its view is cleared
// only if it is still this one.
SubmissionLandingViewController::~SubmissionLandingViewController() {
    if (landingController_->view() == this)
        landingController_->setView(nullptr);
    // Lists the stack does not show belong to the screen alone.
    for (ShortListView* list : {submissionsShortListView_.data(), yourPostsShortListView_.data(),
                                inReviewShortListView_.data(), archivedShortListView_.data(),
                                scheduledShortListView_.data()}) {
        // A list inside the stack goes with its parent, so deleting it here as well would free it
        // twice. A list that was never made, or is already gone, reads as null through its
        // QPointer.
        if (list && !list->superview())
            delete list;
    }
}

// Hands out the same object that serves the lists and the upload rows, so that upload changes
// arrive in submissionItemsDidChange.
std::shared_ptr<SubmissionControllerDelegate>
SubmissionLandingViewController::submissionDelegate() const {
    return actions_;
}

// Each list reports to the same Actions object; seeMoreTapped later tells the lists apart by their
// pointers.
ShortListView*
SubmissionLandingViewController::makeList(std::shared_ptr<const ShortListViewModel> viewModel) {
    return ShortListView::make(std::move(viewModel), actions_);
}

// Starts empty and hidden, and stays so until submissionItemsDidChange brings uploads. It can be
// made before the view is loaded, because an upload may be reported that early.
ShortListView* SubmissionLandingViewController::submissionsShortListView() {
    if (!submissionsShortListView_) {
        submissionsShortListView_ = makeList(
            std::make_shared<SubmissionsShortListViewModel>(SubmissionsShortListViewModel::Rows()));
        submissionsShortListView_->setHidden(true);
    }
    return submissionsShortListView_;
}

// Made on first use with a view model that has no data yet; configureShortLists sets the current
// one. The same goes for the three getters that follow.
ShortListView* SubmissionLandingViewController::yourPostsShortListView() {
    if (!yourPostsShortListView_)
        yourPostsShortListView_ =
            makeList(std::make_shared<YourPostsShortListViewModel>(std::nullopt));
    return yourPostsShortListView_;
}

ShortListView* SubmissionLandingViewController::inReviewShortListView() {
    if (!inReviewShortListView_)
        inReviewShortListView_ =
            makeList(std::make_shared<InReviewShortListViewModel>(std::nullopt));
    return inReviewShortListView_;
}

ShortListView* SubmissionLandingViewController::archivedShortListView() {
    if (!archivedShortListView_)
        archivedShortListView_ =
            makeList(std::make_shared<ArchivedShortListViewModel>(std::nullopt));
    return archivedShortListView_;
}

ShortListView* SubmissionLandingViewController::scheduledShortListView() {
    if (!scheduledShortListView_)
        scheduledShortListView_ =
            makeList(std::make_shared<ScheduledShortListViewModel>(std::nullopt));
    return scheduledShortListView_;
}

// The order matters. showStatistics and configureShortLists return without doing anything until
// setupViews has made their containers, and the landing controller gets its view before load()
// starts, so that there is a screen to receive the results.
void SubmissionLandingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupViews();
    landingController_->setView(this);
    showStatistics(landingController_->initialStatisticsViewModel());
    configureShortLists(landingController_->initialSummaryViewModel());
    landingController_->load();
}

// Done at each appearance and not once at load, since another screen of the same navigation
// controller may have brought the bar back in between.
void SubmissionLandingViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController()) {
        navigation->navigationBar()->setTranslucent(true);
        navigation->setNavigationBarHidden(true, animated);
    }
}

// Runs once, from viewDidLoad. It lays out one vertical column inside the scroll view: header, add
// buttons, a gap of listsTopSpacing and the container for the lists. The container stays empty
// here; configureShortLists fills it.
void SubmissionLandingViewController::setupViews() {
    ui::View* root = view();
    root->setBackgroundColor(ColorPalette::feedSpacer);
    scrollView_ = new ui::ScrollView();
    scrollView_->setAlwaysBounceVertical(true);
    contentStackView_ = new ScrollContentStackView();
    shortListsContainerStackView_ = new ui::StackView();
    shortListsContainerStackView_->setAxis(ui::LayoutAxis::Vertical);
    shortListsContainerStackView_->setAlignment(ui::StackView::Alignment::Fill);
    auto* listsSpacer = new ui::View();

    root->addSubview(scrollView_);
    scrollView_->addSubview(contentStackView_);
    contentStackView_->addArrangedSubview(makeHeader());
    contentStackView_->addArrangedSubview(makeAddButtons());
    contentStackView_->addArrangedSubview(listsSpacer);
    contentStackView_->addArrangedSubview(shortListsContainerStackView_);
    // The column takes the width of the scroll view, so the page scrolls vertically only. The
    // scroll view itself ends at the layout guides, clear of the bars above and below.
    ui::LayoutConstraint::activate({
        scrollView_->topAnchor().constraintEqualTo(topLayoutGuide()->bottomAnchor()),
        scrollView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        scrollView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
        scrollView_->bottomAnchor().constraintEqualTo(bottomLayoutGuide()->topAnchor()),
        contentStackView_->leftAnchor().constraintEqualTo(scrollView_->leftAnchor()),
        contentStackView_->topAnchor().constraintEqualTo(scrollView_->topAnchor()),
        contentStackView_->widthAnchor().constraintEqualTo(scrollView_->widthAnchor()),
        listsSpacer->heightAnchor().constraintEqualToConstant(listsTopSpacing),
    });

    refreshControl_ = new ZRRefreshControl(boundTo(this, [this] { refresh(); }));
    // An empty title leaves the spinner without text.
    refreshControl_->setAttributedTitle(ui::AttributedString());
    refreshControl_->setTintColor(ui::Color::whiteColor());
    scrollView_->addSubview(refreshControl_);
}

// Stacks three state layers of equal size, loading, normal and empty, over the branded background.
// showStatistics picks among them by hiding, so none is rebuilt when the state changes.
ui::View* SubmissionLandingViewController::makeHeader() {
    auto* header = new ui::View();
    // The column of figures has no bottom constraint and may be longer than the header; clipping
    // keeps it from drawing over the add buttons.
    header->setClipsToBounds(true);
    header->setBackgroundColor(secondaryColor());
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    // A program that hides its name on login gets the blurred splash. With no program the plain
    // one is used, and an image that fails to load becomes an empty one, so the header's color
    // shows through the gradient.
    const BrandedImage splash = program && program->hideProgramNameOnLogin
                                    ? BrandedImage::splashBlurred
                                    : BrandedImage::splash;
    backgroundImageView_ = new ui::ImageView(loadBrandedImage(splash).value_or(ui::Image()));
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    gradientOverlayView_ = new GradientView();
    gradientOverlayView_->update({secondaryColor().withAlpha(0.7), secondaryColor().withAlpha(0.5)},
                                 {0, 1});

    loadingStateContainerView_ = new ui::View();
    loadingView_ = new ui::ShimmeringView();
    // The shimmer runs over the loading view as a whole and is left on; showStatistics merely
    // hides the container around it.
    loadingView_->setContentView(ViewZR::loadNib<SubmissionLandingLoadingView>());
    loadingView_->setShimmeringPauseDuration(0.55);
    loadingView_->setShimmeringOpacity(0.25);
    loadingView_->setShimmeringSpeed(200);
    loadingView_->setShimmering(true);
    loadingStateContainerView_->addSubview(loadingView_);
    pinEdges(loadingView_, loadingStateContainerView_);

    normalStateContainerView_ = new ui::View();
    postsCountBackgroundImageView_ = new ui::ImageView(
        ImageZR::tinted(ui::Image::named(u"landing-loading-circle"_qs), secondaryColor())
            .value_or(ui::Image()));
    postsCountLabel_ = whiteLabel(ui::Font::system(30, ui::Font::Weight::Bold));
    postsCountLabel_->setTextAlignment(ui::TextAlignment::Center);
    postsLabel_ = whiteLabel(ui::Font::system(13, ui::Font::Weight::Semibold));
    // With the two lines allowed here, a longer title can wrap; the figures hang from the label's
    // bottom edge and move down with it.
    postsLabel_->setNumberOfLines(2);
    statisticsStackView_ = new ui::StackView();
    statisticsStackView_->setAxis(ui::LayoutAxis::Vertical);
    statisticsStackView_->setAlignment(ui::StackView::Alignment::Fill);
    // As long as its rows, however many figures the member has.
    statisticsStackView_->setPinsNaturalLengths(true);
    // Added from back to front: the count label comes after the circle so that the number is drawn
    // on top of it.
    for (ui::View* part : std::initializer_list<ui::View*>{
             postsCountBackgroundImageView_, postsCountLabel_, postsLabel_, statisticsStackView_})
        normalStateContainerView_->addSubview(part);

    emptyStateContainerView_ = new ui::View();
    emptyTitleLabel_ = whiteLabel(ui::Font::system(22, ui::Font::Weight::Bold));
    emptyTitleLabel_->setTextAlignment(ui::TextAlignment::Center);
    emptyTitleLabel_->setNumberOfLines(2);
    emptyDescriptionLabel_ = whiteLabel(ui::Font::system(15), 0.9);
    emptyDescriptionLabel_->setTextAlignment(ui::TextAlignment::Center);
    emptyDescriptionLabel_->setNumberOfLines(3);
    emptyStateContainerView_->addSubview(emptyTitleLabel_);
    emptyStateContainerView_->addSubview(emptyDescriptionLabel_);

    // The order is back to front again. The gradient has to come after the picture and before the
    // state layers, to tint the picture without dimming the text.
    for (ui::View* layer : std::initializer_list<ui::View*>{
             backgroundImageView_, gradientOverlayView_, loadingStateContainerView_,
             normalStateContainerView_, emptyStateContainerView_}) {
        header->addSubview(layer);
        pinEdges(layer, header);
    }
    // A faint sign at the header's foot that the tab goes on below it.
    moreContentImageView_ =
        new ui::ImageView(ImageZR::tinted(ui::Image::named(u"submission-more-content"_qs),
                                          ui::Color::whiteColor().withAlpha(0.3))
                              .value_or(ui::Image()));
    header->addSubview(moreContentImageView_);
    // The circle is centered vertically, so in a header of 190 with a side of 84 it starts at (190
    // - 84) / 2 = 53, and the posts label 4 below that, at 57. From the left, the label and the
    // figures begin at 24 + 84 + 18 = 126. In the empty state, the title grows up and the
    // description down from the middle, 8 apart.
    ui::LayoutConstraint::activate({
        moreContentImageView_->centerXAnchor().constraintEqualTo(header->centerXAnchor()),
        moreContentImageView_->bottomAnchor().constraintEqualTo(header->bottomAnchor(), -8),
        header->heightAnchor().constraintEqualToConstant(headerHeight),
        postsCountBackgroundImageView_->leftAnchor().constraintEqualTo(
            normalStateContainerView_->leftAnchor(), 24),
        postsCountBackgroundImageView_->centerYAnchor().constraintEqualTo(
            normalStateContainerView_->centerYAnchor()),
        postsCountBackgroundImageView_->widthAnchor().constraintEqualToConstant(postsCountSide),
        postsCountBackgroundImageView_->heightAnchor().constraintEqualToConstant(postsCountSide),
        postsCountLabel_->centerXAnchor().constraintEqualTo(
            postsCountBackgroundImageView_->centerXAnchor()),
        postsCountLabel_->centerYAnchor().constraintEqualTo(
            postsCountBackgroundImageView_->centerYAnchor()),
        postsLabel_->leftAnchor().constraintEqualTo(postsCountBackgroundImageView_->rightAnchor(),
                                                    18),
        postsLabel_->rightAnchor().constraintLessThanOrEqualTo(
            normalStateContainerView_->rightAnchor(), -16),
        postsLabel_->topAnchor().constraintEqualTo(postsCountBackgroundImageView_->topAnchor(), 4),
        statisticsStackView_->leftAnchor().constraintEqualTo(postsLabel_->leftAnchor()),
        statisticsStackView_->rightAnchor().constraintEqualTo(
            normalStateContainerView_->rightAnchor(), -16),
        statisticsStackView_->topAnchor().constraintEqualTo(postsLabel_->bottomAnchor(), 6),
        emptyTitleLabel_->leftAnchor().constraintEqualTo(emptyStateContainerView_->leftAnchor(),
                                                         24),
        emptyTitleLabel_->rightAnchor().constraintEqualTo(emptyStateContainerView_->rightAnchor(),
                                                          -24),
        emptyTitleLabel_->bottomAnchor().constraintEqualTo(
            emptyStateContainerView_->centerYAnchor(), -4),
        emptyDescriptionLabel_->leftAnchor().constraintEqualTo(emptyTitleLabel_->leftAnchor()),
        emptyDescriptionLabel_->rightAnchor().constraintEqualTo(emptyTitleLabel_->rightAnchor()),
        emptyDescriptionLabel_->topAnchor().constraintEqualTo(
            emptyStateContainerView_->centerYAnchor(), 4),
    });
    return header;
}

// Builds a column with a button above its label and returns the button alone. The column is
// reached as the button's superview and has no parent yet, so the caller must place it. `label` is
// a reference to the screen's own member: it is filled here, and showStatistics writes the text
// later.
ui::Button*
SubmissionLandingViewController::makeAddButton(const QString& imageName, QPointer<ui::Label>& label,
                                               void (SubmissionLandingViewController::*action)()) {
    auto* column = new ui::View();
    auto* button = new ui::Button();
    button->setImage(ui::Image::named(imageName));
    button->setTintColor(secondaryColor());
    // `action` is a pointer to a member function, so one helper can serve the different buttons;
    // it is called on this screen for each tap.
    button->addAction(ui::ControlEvent::TouchUpInside, [this, action] { (this->*action)(); });
    label = new ui::Label();
    label->setFont(ui::Font::system(11, ui::Font::Weight::Semibold));
    label->setTextColor(ui::Color::black().withAlpha(0.6));
    label->setTextAlignment(ui::TextAlignment::Center);
    column->addSubview(button);
    column->addSubview(label);
    ui::LayoutConstraint::activate({
        button->centerXAnchor().constraintEqualTo(column->centerXAnchor()),
        button->topAnchor().constraintEqualTo(column->topAnchor(), 14),
        button->widthAnchor().constraintEqualToConstant(44),
        button->heightAnchor().constraintEqualToConstant(44),
        label->centerXAnchor().constraintEqualTo(column->centerXAnchor()),
        label->topAnchor().constraintEqualTo(button->bottomAnchor(), 6),
    });
    return button;
}

ui::View* SubmissionLandingViewController::makeAddButtons() {
    auto* row = new ui::StackView();
    row->setAxis(ui::LayoutAxis::Horizontal);
    row->setDistribution(ui::StackView::Distribution::FillEqually);
    row->setBackgroundColor(ui::Color::whiteColor());
    imageButton_ = makeAddButton(u"submission-add-image"_qs, imageButtonLabel_,
                                 &SubmissionLandingViewController::imageButtonTapped);
    videoButton_ = makeAddButton(u"submission-add-video"_qs, videoButtonLabel_,
                                 &SubmissionLandingViewController::videoButtonTapped);
    linkButton_ = makeAddButton(u"submission-add-link"_qs, linkButtonLabel_,
                                &SubmissionLandingViewController::linkButtonTapped);
    noteButton_ = makeAddButton(u"submission-add-note"_qs, noteButtonLabel_,
                                &SubmissionLandingViewController::noteButtonTapped);
    // The columns go into the row, not the buttons: adding a button directly would pull it out of
    // its column and away from its label.
    for (ui::Button* button :
         {imageButton_.data(), videoButton_.data(), linkButton_.data(), noteButton_.data()})
        row->addArrangedSubview(button->superview());
    ui::LayoutConstraint::activate({
        row->heightAnchor().constraintEqualToConstant(addButtonsHeight),
    });
    return row;
}

// Redraws the whole header and the add buttons' labels from one view model. Absent texts become
// empty strings, so nothing from an earlier view model stays on screen.
void SubmissionLandingViewController::showStatistics(
    const SubmissionLandingStatisticsViewModel& viewModel) {
    // One check is enough for all the views used below, because setupViews makes them together.
    if (!normalStateContainerView_)
        return;
    normalStateContainerView_->setHidden(viewModel.isNormalStateHidden);
    postsCountLabel_->setText(viewModel.postsCount.value_or(QString()));
    postsLabel_->setText(viewModel.postsTitle.value_or(QString()).toUpper());
    // The rows of the last call go first; otherwise a second load would add its figures below the
    // old ones.
    ViewZR::removeAllSubviews(*statisticsStackView_);
    // The header is as tall as a few rows and clips what lies below: only the rows it can show
    // are made, so that a member with many figures costs no more than one with a few.
    const std::vector<SubmissionLandingStatisticsViewModel::Row> figures =
        viewModel.statisticsRows.value_or(std::vector<SubmissionLandingStatisticsViewModel::Row>());
    std::vector<ui::View*> rows;
    std::size_t shown = figures.size();
    // The bound is read again on each pass because the first row, once measured, may lower or
    // raise `shown`. With rows 20 high, ceil(190 / 20) is 10: of 40 figures 10 rows are made,
    // while of 3 figures the min keeps the index inside the vector and 3 are made.
    for (std::size_t index = 0; index < std::min(shown, figures.size()); ++index) {
        auto* row = ViewZR::loadNib<SubmissionStatisticsRowView>();
        row->numberLabel()->setText(figures[index].first);
        row->descriptionLabel()->setText(figures[index].second);
        rows.push_back(row);
        if (index == 0) {
            const double rowHeight = row->sizeThatFits(QSizeF()).height();
            // Guards the division. If the row reports no height, `shown` stays at the number of
            // figures and a row is made for each.
            if (rowHeight > 0)
                shown = std::size_t(std::ceil(headerHeight / rowHeight));
        }
    }
    statisticsStackView_->addArrangedSubviews(rows);
    // The view model decides about each layer by itself; nothing here checks that exactly one of
    // them is left visible.
    loadingStateContainerView_->setHidden(viewModel.isLoadingStateHidden);
    emptyStateContainerView_->setHidden(viewModel.isEmptyStateHidden);
    emptyTitleLabel_->setText(viewModel.emptyTitleLabel.value_or(QString()));
    emptyDescriptionLabel_->setText(viewModel.emptyDescriptionLabel.value_or(QString()));
    imageButtonLabel_->setText(viewModel.imageLabel);
    videoButtonLabel_->setText(viewModel.videoLabel);
    linkButtonLabel_->setText(viewModel.linkLabel);
    noteButtonLabel_->setText(viewModel.noteLabel);
}

// The error comes after configureShortLists on purpose: that call sets the placeholder shimmering
// at full opacity, and would undo the dimming if it ran last.
void SubmissionLandingViewController::showSummary(
    const SubmissionLandingSummaryViewModel& viewModel, const std::optional<ZRAPIError>& error) {
    configureShortLists(viewModel);
    if (!error)
        return;
    ZRStatusAlertController::shared().showError(error);
    // The lists are loading again and only Your Posts is in the stack: its placeholder stands
    // still, dimmed, until the next load.
    if (ui::ShimmeringView* placeholder = yourPostsShortListView()->loadingStateView()) {
        placeholder->setShimmering(false);
        placeholder->setAlpha(0.25);
    }
}

// Empties the stack and fills it again in a fixed order: uploads, Your Posts, in review,
// scheduled, archived. If lists already shown were left in place, a section that appears later,
// such as in review, would land below archived. The first two are added each time; the rest depend
// on the view model's flags.
void SubmissionLandingViewController::configureShortLists(
    const SubmissionLandingSummaryViewModel& viewModel) {
    if (!shortListsContainerStackView_)
        return;
    ui::StackView& stack = *shortListsContainerStackView_;
    for (ShortListView* list :
         {submissionsShortListView(), yourPostsShortListView(), inReviewShortListView(),
          scheduledShortListView(), archivedShortListView()})
        detach(stack, list);
    // A failed load left Your Posts' placeholder still and dimmed; a new one shimmers again.
    if (ui::ShimmeringView* placeholder = yourPostsShortListView()->loadingStateView()) {
        placeholder->setShimmering(true);
        placeholder->setAlpha(1);
    }
    // Lists that stay out of the stack get their view model as well, so none holds old rows when
    // its section is displayed again.
    yourPostsShortListView()->setViewModel(viewModel.yourPostsShortListViewModel);
    inReviewShortListView()->setViewModel(viewModel.inReviewShortListViewModel);
    scheduledShortListView()->setViewModel(viewModel.scheduledShortListViewModel);
    archivedShortListView()->setViewModel(viewModel.archivedShortListViewModel);
    stack.addArrangedSubview(submissionsShortListView());
    stack.addArrangedSubview(yourPostsShortListView());
    if (viewModel.displayInReviewSection)
        stack.addArrangedSubview(inReviewShortListView());
    if (viewModel.displayScheduledSection)
        stack.addArrangedSubview(scheduledShortListView());
    if (viewModel.displayArchivedSection)
        stack.addArrangedSubview(archivedShortListView());
    // Must come last, as it looks at the order and visibility of the lists now in the stack.
    roundFirstVisibleShortList();
}

// Gives rounded top corners to the first list that can be seen. It has to run after each change of
// order or visibility: when the uploads list hides, Your Posts becomes the top one.
void SubmissionLandingViewController::roundFirstVisibleShortList() {
    if (!shortListsContainerStackView_)
        return;
    bool rounded = false;
    for (ui::View* list : shortListsContainerStackView_->subviews()) {
        // Each list is flattened first, hidden ones and those after the rounded one too, so that a
        // list which used to be on top loses its corners.
        list->setCornerRadius(0);
        if (rounded || list->isHidden())
            continue;
        ViewZR::roundCorners(*list, firstListCornerRadius, ui::View::TopLeft | ui::View::TopRight);
        rounded = true;
    }
}

// May be called before the view is loaded. The uploads list is then made and filled ahead of time,
// the rounding returns early, and no load is started, since viewDidLoad starts one itself.
void SubmissionLandingViewController::submissionItemsDidChange(
    const QList<SubmissionContent>& items, bool itemAdded) {
    // The rows are built anew from the full list of items, and each carries the actions object
    // that its stop, cancel and retry taps go to.
    SubmissionsShortListViewModel::Rows rows;
    for (const SubmissionContent& item : items)
        rows.push_back(std::make_shared<SubmissionsShortListItemViewModel>(item, actions_));
    ShortListView* uploads = submissionsShortListView();
    uploads->setViewModel(std::make_shared<SubmissionsShortListViewModel>(rows));
    uploads->setHidden(items.isEmpty());
    // An upload that left the list was posted (or given up): the member's posts and figures
    // are loaded again, replacing what is shown when the answers come.
    const bool uploadEnded = items.size() < listedUploads_;
    listedUploads_ = items.size();
    // Going from 2 uploads to 1 starts a load; going from 1 to 2 does not. The stored count is
    // updated before load(), so the next change is compared with this list.
    if (uploadEnded && isViewLoaded())
        landingController_->load();
    // The emptiness check must come before last(), which needs at least one item. A new upload is
    // expected at the end of the list, and the notice needs `itemAdded`, so a mere change of state
    // does not repeat it.
    if (!items.isEmpty() && itemAdded && items.last().type == SubmissionContentType::video) {
        if (SubmissionResultHandler* handler = moduleController_->resultHandler())
            handler->showVideoUploadStarted();
    }
    roundFirstVisibleShortList();
}

// Finds the content state to show by comparing the tapped list with the kept ones. A list that
// matches none of the three, Your Posts among them, means published posts.
void SubmissionLandingViewController::seeMoreTapped(ShortListView* list) {
    SubmissionSummaryContentState state = SubmissionSummaryContentState::published;
    if (list == inReviewShortListView())
        state = SubmissionSummaryContentState::pending;
    else if (list == scheduledShortListView())
        state = SubmissionSummaryContentState::scheduled;
    else if (list == archivedShortListView())
        state = SubmissionSummaryContentState::archived;
    track(AnalyticsEvent(AnalyticsEvent::Kind::seeAllTap));
    moduleController_->showSeeAllSummaryPosts(state);
}

// Serves the rows that stand for posts. A row whose view model is of another type fails the cast
// and is ignored, with neither an event nor a screen opened.
void SubmissionLandingViewController::itemTapped(
    const std::shared_ptr<ShortListItemViewModel>& viewModel, int index) {
    const auto content = std::dynamic_pointer_cast<ContentShortListItemViewModel>(viewModel);
    if (!content)
        return;
    track(AnalyticsEvent::postTap(content->item, index));
    if (cardHandler_)
        cardHandler_->openItem(content->item);
}

// This and the two commands that follow change nothing on the screen themselves; the rows are
// rebuilt when submissionItemsDidChange reports the new list.
void SubmissionLandingViewController::stopUpload(const SubmissionContent& content) {
    moduleController_->stopContentSubmission(content);
}

void SubmissionLandingViewController::cancelUpload(const SubmissionContent& content) {
    moduleController_->cancelContentSubmission(content);
}

void SubmissionLandingViewController::retryUpload(const SubmissionContent& content) {
    moduleController_->retryContentSubmission(content);
}

// A tab chosen before its view exists is only tracked, because viewDidLoad will start the first
// load. Unlike refresh(), this does not go back to the initial view models first.
void SubmissionLandingViewController::didSelectTab() {
    if (isViewLoaded())
        landingController_->load();
    track(AnalyticsEvent(AnalyticsEvent::Kind::submitTap));
}

// Runs `open` on the module controller from the permission check's callback. That callback may
// come after the screen is gone, so it holds a QPointer and does nothing once that is null.
void SubmissionLandingViewController::openWithPhotoLibraryAccess(
    void (SubmissionModuleController::*open)()) {
    QPointer<SubmissionLandingViewController> self = this;
    MediaAccessPermissionsController::checkPermission(
        MediaSource::photoLibrary, this,
        [self, open] {
            if (self)
                (self->moduleController_.get()->*open)();
        },
        &SessionCache::sharedInstance());
}

void SubmissionLandingViewController::imageButtonTapped() {
    openWithPhotoLibraryAccess(&SubmissionModuleController::showPhotosView);
    // The tap is tracked whatever the permission check decides; the video button does the same.
    track(AnalyticsEvent(AnalyticsEvent::Kind::addPhotoTap));
}

// A video is picked from the same library as a photo: the library's access is the one asked.
void SubmissionLandingViewController::videoButtonTapped() {
    openWithPhotoLibraryAccess(&SubmissionModuleController::showVideoView);
    track(AnalyticsEvent(AnalyticsEvent::Kind::addVideoTap));
}

// A link or a note needs nothing from the photo library, so the view is opened without a
// permission check.
void SubmissionLandingViewController::linkButtonTapped() {
    moduleController_->showAddLinkView();
    track(AnalyticsEvent(AnalyticsEvent::Kind::addLinkTap));
}

void SubmissionLandingViewController::noteButtonTapped() {
    moduleController_->showAddNoteView();
    track(AnalyticsEvent(AnalyticsEvent::Kind::addNoteTap));
}

// Puts the header and the lists back to their initial view models before loading again. The
// spinner is stopped right after load() returns and does not wait for a result, since the page's
// own loading state takes over.
void SubmissionLandingViewController::refresh() {
    showStatistics(landingController_->initialStatisticsViewModel());
    configureShortLists(landingController_->initialSummaryViewModel());
    landingController_->load();
    if (refreshControl_)
        refreshControl_->endRefreshing();
}

// Sends the name and properties as the event builds them; for the add buttons and the tab's
// selection, the properties are empty.
void SubmissionLandingViewController::track(const SubmissionLandingAnalyticsEvent& event) const {
    ZRAnalytics::shared()->track(event.name(), event.properties());
}

} // namespace ferrolin
