/*
 * Storing a view model fills the row's labels and button at once, while the background takes a
 * longer path. loadBackgroundImage first looks for a ready blurred picture in the cache. When
 * there is none it downloads the original, blurs it on a pool thread, then returns to the main
 * queue to store and show the result. Since a row can be given another channel during that time,
 * showBackground compares the finished load's address with the current view model before it
 * changes the picture. A follow tap changes just the look of the button and spinner; the next
 * configure call ends that state.
 */
#include "Views/Explore/ExploreTableViewCell.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/ImageBlur.h"
#include "Extensions/ImageZR.h"
#include "Extensions/Localizable.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/UnviewedFeedItemCounter.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/GradientView.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageManager.h"
#include "platform/webimage/ImageOperation.h"

#include <QBuffer>

namespace ferrolin {
namespace {

// Builds the shared look of the row's three labels: white, centred and on one line. A text too
// wide for its label gets a smaller font instead of a second line, so long names do not change the
// row's vertical layout.
ui::Label* exploreRowLabel(const ui::Font& font) {
    auto* label = new ui::Label();
    label->setFont(font);
    label->setTextColor(ui::Color::white(1));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

// Encodes the image for the disk side of the cache. The buffer writes straight into `data`, which
// is why it is opened for writing before save is called.
QByteArray exploreRowPngData(const ui::Image& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.toQImage().save(&buffer, "PNG");
    return data;
}

} // namespace

ExploreTableViewCell::ExploreTableViewCell(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier), backgroundImageView_(new ui::ImageView()),
      nameLabel_(exploreRowLabel(ui::Font::system(18, ui::Font::Weight::Medium))),
      newItemsLabel_(exploreRowLabel(ui::Font::system(10))),
      followersLabel_(exploreRowLabel(ui::Font::system(10))), gradientView_(new GradientView()),
      spinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White)),
      followButton_(new ui::Button()) {
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(ui::EdgeInsets{});
    gradientView_->update({ui::Color(0, 0, 0, 0.26), ui::Color(0, 0, 0, 0.86)}, {0, 1});
    // The marker's text is fixed here and carries no number; configure merely shows or hides it.
    newItemsLabel_->setText(Localizable::exploreNewItemCounterSome());

    followButton_->setTitle(Localizable::exploreContentChannelFollow(), ui::ControlState::Normal);
    followButton_->setTitle(Localizable::exploreContentChannelFollowing(),
                            ui::ControlState::Selected);
    followButton_->setTitleColor(ColorPalette::followGreen, ui::ControlState::Normal);
    followButton_->setTitleColor(ui::Color::white(1), ui::ControlState::Selected);
    followButton_->titleLabel()->setFont(ui::Font::system(12, ui::Font::Weight::Medium));
    followButton_->setContentEdgeInsets(ui::EdgeInsets{7, 18, 7, 18});
    followButton_->setCornerRadius(15);
    followButton_->setBorderWidth(1);
    followButton_->setBorderColor(ColorPalette::followGreen);
    followButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { followTapped(); });

    ui::View* content = contentView();
    // The order of adding is the stacking order: the picture lies lowest, the gradient darkens it,
    // and the labels, button and spinner stay readable on top.
    for (ui::View* view :
         std::initializer_list<ui::View*>{backgroundImageView_, gradientView_, nameLabel_,
                                          followersLabel_, newItemsLabel_, followButton_, spinner_})
        content->addSubview(view);

    // The texts and the button form one chain down from the top: the name starts 20 below the
    // edge, and each later view starts 5 below the one before. The spinner is centred on the
    // button because it takes the button's place while a follow request runs. The picture and the
    // gradient are absent here since layoutSubviews sets their frames.
    ui::LayoutConstraint::activate({
        nameLabel_->topAnchor().constraintEqualTo(content->topAnchor(), 20),
        nameLabel_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        nameLabel_->leftAnchor().constraintGreaterThanOrEqualTo(content->leftAnchor(), 10),
        nameLabel_->rightAnchor().constraintLessThanOrEqualTo(content->rightAnchor(), -10),
        followersLabel_->topAnchor().constraintEqualTo(nameLabel_->bottomAnchor(), 5),
        followersLabel_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        newItemsLabel_->topAnchor().constraintEqualTo(followersLabel_->bottomAnchor(), 5),
        newItemsLabel_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        followButton_->topAnchor().constraintEqualTo(newItemsLabel_->bottomAnchor(), 5),
        followButton_->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
        spinner_->centerXAnchor().constraintEqualTo(followButton_->centerXAnchor()),
        spinner_->centerYAnchor().constraintEqualTo(followButton_->centerYAnchor()),
    });
}

// A load still running has no row left to fill, so it is cancelled with the row.
ExploreTableViewCell::~ExploreTableViewCell() {
    if (backgroundOperation_)
        backgroundOperation_->cancel();
}

void ExploreTableViewCell::setImageManager(std::shared_ptr<webimage::ImageManager> manager) {
    imageManager_ = std::move(manager);
}

// The model is stored before configure runs, because showBackground judges a finished load by what
// viewModel_ holds at that moment.
void ExploreTableViewCell::setViewModel(
    const std::optional<ExploreTableViewCellViewModel>& viewModel) {
    viewModel_ = viewModel;
    if (viewModel_)
        configure(*viewModel_);
}

// Cancelling stops the download, but a blur already on the pool runs to its end. Storing no view
// model makes showBackground drop that late result. The texts not cleared here are overwritten by
// the next configure.
void ExploreTableViewCell::prepareForReuse() {
    ui::TableViewCell::prepareForReuse();
    if (backgroundOperation_)
        backgroundOperation_->cancel();
    backgroundOperation_.reset();
    backgroundImageView_->setImage(ui::Image());
    nameLabel_->setText(QString());
    setViewModel(std::nullopt);
}

// Both layers follow the row's size by frame, starting at the row's own origin, so they cover it
// fully after each layout pass.
void ExploreTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const QRectF frame(QPointF(0, 0), bounds().size());
    backgroundImageView_->setFrame(frame);
    gradientView_->setFrame(frame);
}

void ExploreTableViewCell::configure(const ExploreTableViewCellViewModel& viewModel) {
    setBackgroundColor(ZRUtilities::backgroundCellColor());
    nameLabel_->setText(viewModel.name);
    if (viewModel.backgroundImageUrl)
        loadBackgroundImage(*viewModel.backgroundImageUrl);
    // The counter may know nothing about this feed. An absent count and a count of 0 both hide the
    // marker; a count of 3 shows it.
    const std::optional<int> unviewed =
        UnviewedFeedItemCounter::shared().unviewedCount(viewModel.sourceId);
    newItemsLabel_->setHidden(!unviewed || *unviewed < 1);
    followersLabel_->setText(ZRFeedCallToActionItem::followersText(viewModel.followerCount));
    followButton_->setSelected(viewModel.following);
    // A followed channel gets a filled green button under the white selected title; otherwise the
    // fill is clear and the green title and border stand out.
    followButton_->setBackgroundColor(viewModel.following ? ColorPalette::followGreen
                                                          : ui::Color::clear());
    // Ends the loading look that followTapped began, which is why the owner has to configure the
    // row again after a follow request.
    followButton_->setHidden(false);
    spinner_->stopAnimating();
    setNeedsLayout();
}

void ExploreTableViewCell::loadBackgroundImage(const QUrl& url) {
    const QString text = url.toString(QUrl::FullyEncoded);
    // The text ".gif" is searched for in the whole address, not just at its end, so "a.gif?w=2" is
    // skipped as well. The row then keeps the picture it has.
    if (text.isEmpty() || text.contains(u".gif"_qs))
        return;
    const std::shared_ptr<webimage::ImageManager> manager =
        imageManager_ ? imageManager_ : webimage::ImageManager::shared();
    // The blurred picture has its own cache entry beside the original's: an address ending in
    // "a.png" gives a key ending in "a.png_blurred".
    const QString blurredKey = text + QLatin1String(blurredKeySuffix);
    // The blurred variant is read synchronously: from memory when this process made it, else
    // from the disk.
    std::optional<ui::Image> cached = manager->imageCache()->imageFromMemory(blurredKey);
    if (!cached) {
        if (const std::optional<QByteArray> data =
                manager->imageCache()->diskCache().data(blurredKey))
            cached = webimage::ImageCache::decode(*data);
    }
    // Disk data that decodes to a null image counts as a miss, and the picture is loaded again.
    if (cached && !cached->isNull()) {
        backgroundImageView_->setImage(*cached);
        return;
    }
    manager->imageCache()->remove(webimage::ImageManager::cacheKey(url));
    // The row keeps a handle to one load. The earlier one is cancelled before its handle is
    // replaced, since nothing here could reach it afterwards.
    if (backgroundOperation_)
        backgroundOperation_->cancel();
    // The size is read now and copied into the closures, because the pool thread must not ask a
    // view for its bounds.
    const QSizeF size = bounds().size();
    // Held weakly so that a blur in progress does not keep the manager alive. If it is gone by
    // then, the picture is still shown but not stored.
    const std::weak_ptr<webimage::ImageManager> weakManager = manager;
    // Shown through the main queue: the bound callback is checked on its context's thread.
    auto show =
        boundTo(this, [this, text](const ui::Image& shown) { showBackground(text, shown); });
    backgroundOperation_ = manager->loadImage(
        url, webimage::ImageManager::avoidAutoSetImage,
        boundTo(this, [this, blurredKey, size, weakManager,
                       show](const ui::Image& image, const QByteArray&,
                             const std::optional<net::NetworkError>&,
                             webimage::ImageCache::CacheType, bool, const std::optional<QUrl>&) {
            // Hidden until the blur is ready. Both ways through showBackground bring the alpha
            // back to 1.
            backgroundImageView_->setAlpha(0);
            foundation::DispatchQueue::global().async(
                [blurredKey, size, weakManager, image, show]() mutable {
                    ui::Image shown = image;
                    std::optional<QByteArray> png;
                    if (!image.isNull()) {
                        // Resizing to the row's size comes first, so the blur radius of 20 is
                        // measured on the row-sized picture and looks alike for large and small
                        // originals.
                        const std::optional<ui::Image> blurred =
                            ImageBlur::blurred(ImageZR::resized(image, size), blurRadius,
                                               blurIterations, ui::Color(0, 0, 0));
                        // Only a real blur is kept under the blurred key: caching the plain image
                        // there would stop every later row from ever blurring it.
                        if (blurred) {
                            shown = *blurred;
                            png = exploreRowPngData(shown);
                        }
                    }
                    // The cache is the main thread's: rows blurring at once on the pool would
                    // otherwise change its memory side together.
                    foundation::DispatchQueue::main().async(
                        [show, shown, png, blurredKey, weakManager]() mutable {
                            if (png)
                                if (const auto manager = weakManager.lock())
                                    manager->imageCache()->store(blurredKey, shown, *png);
                            show(shown);
                        });
                });
        }));
}

void ExploreTableViewCell::showBackground(const QString& urlText, const ui::Image& image) {
    // A load started for an earlier channel of a reused row is dropped.
    const bool stillShown = viewModel_ && viewModel_->backgroundImageUrl &&
                            viewModel_->backgroundImageUrl->toString(QUrl::FullyEncoded) == urlText;
    if (!stillShown) {
        // The picture is dropped, but the alpha set to 0 when the download ended must still be
        // undone, or the row's background would stay invisible.
        backgroundImageView_->setAlpha(1);
        return;
    }
    backgroundImageView_->setImage(image);
    ui::ImageView* const view = backgroundImageView_;
    ui::animate(fadeInDuration, boundTo(view, [view] { view->setAlpha(1); }));
}

void ExploreTableViewCell::followTapped() {
    if (!viewModel_)
        return;
    // The loading look is set before the delegate is called. An owner that configures the row
    // during that call then has the last word, and the spinner does not come back.
    followButton_->setHidden(true);
    spinner_->startAnimating();
    // The selected state still tells what the row showed at the tap: a followed channel is
    // selected, so the request is false, to unfollow.
    if (const auto delegate = followDelegate_.lock())
        delegate->toggleFollow(*viewModel_, !followButton_->isSelected());
}

} // namespace ferrolin
