/*
 * Fills a window with one content screen per function: an article in the web view, an image, a
 * likes list, a native video, or a sheet or drawer over the article. Items are built in code,
 * pictures go into the image cache and likers come from a local subclass. Data is put in place
 * before the controller that reads it, and a sheet or drawer is presented once its screen is the
 * window's root. Where a result arrives later, the function runs the event loop until a condition
 * holds or its time is up.
 */
#include "ContentPages.h"

#include "BuildPaths.h"

#include "API/ZRReactionsAPIFactory.h"
#include "Controllers/ImageContentViewController.h"
#include "Controllers/LikesListViewController.h"
#include "Controllers/Share/ImageSharingSource.h"
#include "Controllers/Share/LinkSharingSource.h"
#include "Controllers/Share/ShareSheet.h"
#include "Controllers/Share/TextSharingSource.h"
#include "Controllers/WebContentViewController.h"
#include "Controllers/ZRFeedCardDrawerViewController.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/NativeVideoViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/ZoomingScrollView.h"
#include "platform/webimage/ImageManager.h"
#include "platform/webview/WebView.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace screens::contentpages {
namespace {
// Each call makes a new item, so a page may change the one it gets, as the image page does,
// without touching another's.
std::shared_ptr<ferrolin::ZRFeedContentItem> contentPageItem() {
    QJsonObject attributes{
        {u"id"_qs, 501},
        {u"title"_qs, u"Harbor expansion opens to the public"_qs},
        {u"can_share"_qs, true},
        {u"publication_state"_qs, u"published"_qs},
        {u"is_commentable"_qs, true},
        {u"comment_count"_qs, 4},
        {u"reaction_counts"_qs, QJsonObject{{u"likes"_qs, 12}}},
        {u"external_content_url"_qs, u"https://example.org/harbor"_qs},
        {u"internal_content"_qs,
         u"<html><body style=\"font-family: sans-serif; margin: 16px\">"
         "<h2>Harbor expansion opens to the public</h2>"
         "<p>The new quay adds three berths and a walkway along the water. Visitors can "
         "follow the signs from the ferry terminal.</p>"
         "<p><a href=\"https://example.org/harbor/map\">See the map</a></p></body></html>"_qs}};
    return std::make_shared<ferrolin::ZRFeedContentItem>(attributes);
}

// Likers as the service would list them, without a service.
class ContentPageLikers : public ferrolin::ZRReactionsAPIFactory {
public:
    // The null first argument plays no part in fetchReactions below, which does not call the base
    // class.
    ContentPageLikers()
        : ZRReactionsAPIFactory(nullptr, ferrolin::SessionCache::sharedInstance()) {}
    // Hands back the same eight likers whatever is asked for, and runs the completion before it
    // returns rather than later from the event loop.
    void fetchReactions(ferrolin::ZRReactionType, qint64, int, const std::optional<QString>&,
                        FetchCompletion completion) override {
        const QStringList names{u"Ada Moss"_qs,     u"Ben Roe"_qs,       u"Cleo Park"_qs,
                                u"Dev Sharma"_qs,   u"Elin Berg"_qs,     u"Farid Haddad"_qs,
                                u"Grace Okafor"_qs, u"Hugo Lindqvist"_qs};
        // Titles and colours are shorter lists than the names and repeat by remainder. Index 5 is
        // Farid Haddad with id 9005 and user id 6; 5 % 4 = 1 gives him "Crane operator" and the
        // second colour.
        const QStringList titles{u"Harbor master"_qs, u"Crane operator"_qs, u""_qs,
                                 u"Logistics planner"_qs};
        const QStringList colors{u"#4a90e2"_qs, u"#a7bbc3"_qs, u"#e2994a"_qs, u"#7bc36a"_qs};
        std::vector<ferrolin::ReactionModel> likers;
        for (int index = 0; index < names.size(); ++index) {
            // The first word becomes the first name and everything after it the last name, so a
            // name of three words would keep its last two together.
            QJsonObject json{
                {u"id"_qs, QString::number(9000 + index)},
                {u"user_id"_qs, QString::number(index + 1)},
                {u"first_name"_qs, names[index].section(u' ', 0, 0)},
                {u"last_name"_qs, names[index].section(u' ', 1)},
                {u"avatar"_qs, QJsonObject{{u"color"_qs, colors[index % colors.size()]}}}};
            // An empty title leaves the key out instead of sending an empty text. That happens at
            // index 2 and 6, so the list holds likers with and without details.
            if (!titles[index % titles.size()].isEmpty())
                json.insert(u"details"_qs, titles[index % titles.size()]);
            likers.push_back(*ferrolin::ReactionModel::fromJSON(json));
        }
        completion(likers);
    }
};

/// Whether `view` draws more than one colour.
bool drawsAnything(QWidget& view) {
    // RGB32 has four bytes a pixel, which is what lets the rows below be read as QRgb.
    const QImage drawn = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A view without a size gives a null image, which has no first pixel to compare with.
    if (drawn.isNull())
        return false;
    // The first pixel serves as the blank colour: one that differs ends the search at once, and
    // only a view of a single colour is scanned to its end.
    const QRgb first = drawn.pixel(0, 0);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (row[x] != first)
                return true;
    }
    return false;
}

// The pointer returned does not own the screen. The navigation controller that is the window's
// root keeps it, so use it only while that root stays.
ferrolin::WebContentViewController* showWebContent(ui::Window& window) {
    auto screen = std::make_shared<ferrolin::WebContentViewController>(contentPageItem(), nullptr);
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    // The page renders in the web engine's own time, after it has loaded: wait until the view
    // draws it.
    foundation::RunLoop::runUntil(
        [&] {
            // The order of the tests matters: the web view is checked before it is used, and the
            // grab, the costly part, runs only once loading is over.
            return screen->webView() && !screen->webView()->isLoading() &&
                   drawsAnything(*screen->webView());
        },
        30000); // the engine's own processes start slowly on a loaded machine
    return screen.get();
}
} // namespace

void webContentScreen(ui::Window& window) {
    showWebContent(window);
}

void shareSheet(ui::Window& window) {
    ferrolin::WebContentViewController* screen = showWebContent(window);
    ferrolin::TrackableLink link;
    link.shortURL = QUrl(u"https://t.example/s"_qs);
    // The sheet shares the very item the screen below it shows, and the one link serves all three
    // sources.
    const auto item = screen->item();
    screen->present(ferrolin::ShareSheet::make(
                        std::make_shared<ferrolin::TextSharingSource>(item, link),
                        std::make_shared<ferrolin::LinkSharingSource>(item, link),
                        std::make_shared<ferrolin::ImageSharingSource>(item, link),
                        [](const ferrolin::ShareDelivery&) { return true; },
                        [](const ferrolin::ShareSheet::Outcome&) {}),
                    false);
}

namespace {
// Puts `picture` in the image cache under `address`, as after the feed showed it.
void cacheContentPagePicture(const QUrl& address, const QImage& picture) {
    // The cache gets the decoded picture and its PNG bytes; the buffer writes into `png`, which is
    // filled once save returns.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    webimage::ImageManager::shared()->imageCache()->store(webimage::ImageManager::cacheKey(address),
                                                          ui::Image(picture), png);
}

// Shared by the fitted and the zoomed page. Both pictures are cached first and the item then names
// the same two addresses, so the entries exist before the screen is made.
ferrolin::ImageContentViewController* showImageScreen(ui::Window& window) {
    const QUrl address(u"https://example.org/harbor/quay.png"_qs);
    QImage picture(1200, 800, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(70, 130, 190));
    // Two stops a hundredth apart make an edge instead of a blend: 0.6 and 0.61 of 800 pixels are
    // rows 480 and 488. The cabin starts at 330 and is 150 high, so it ends at 480, on that edge.
    sky.setColorAt(0.6, QColor(150, 190, 220));
    sky.setColorAt(0.61, QColor(40, 70, 100));
    sky.setColorAt(1, QColor(20, 40, 60));
    painter.fillRect(picture.rect(), sky);
    painter.fillRect(QRect(500, 330, 200, 150), QColor(230, 120, 40)); // a crane cabin
    // Painting must be over before the picture is copied and encoded.
    painter.end();
    cacheContentPagePicture(address, picture);
    const QUrl avatarAddress(u"https://example.org/harbor/authority.png"_qs);
    QImage avatar(80, 80, QImage::Format_RGB32);
    avatar.fill(QColor(30, 90, 60));
    cacheContentPagePicture(avatarAddress, avatar);
    auto item = contentPageItem();
    item->type = ferrolin::ZRFeedItemType::content_image;
    item->shareableImageUrl = address;
    item->sourceName = u"Harbor Authority"_qs;
    item->sourceImageUrl = avatarAddress;
    auto screen = std::make_shared<ferrolin::ImageContentViewController>(item, nullptr);
    window.setRootViewController(screen);
    // The condition is never true, so this runs the loop for the full 300 milliseconds and lets
    // work the screen has queued take place.
    foundation::RunLoop::runUntil([] { return false; }, 300);
    return screen.get();
}
} // namespace

void imageScreen(ui::Window& window) {
    showImageScreen(window);
}

void imageScreenZoomed(ui::Window& window) {
    ferrolin::ImageContentViewController* screen = showImageScreen(window);
    screen->zoomView()->setZoomScale(
        ferrolin::ImageContentViewController::Constants::doubleTapZoomScale);
}

void cardDrawer(ui::Window& window) {
    // Static because the services hold a bare pointer to it, which must stay valid after this
    // function has returned.
    static ContentPageLikers likers;
    ferrolin::WebContentViewController* screen = showWebContent(window);
    ferrolin::CardDrawerServices services;
    services.reactions = &likers;
    // The screen keeps what it presents.
    auto drawer = std::make_shared<ferrolin::ZRFeedCardDrawerViewController>(
        std::weak_ptr<ferrolin::ApplicationRouterProtocol>(), services);
    // The drawer gets a copy, so the host, source, date and channels set here leave the screen's
    // own item as it was.
    auto item = std::make_shared<ferrolin::ZRFeedContentItem>(*screen->item());
    item->contentHost = u"example.org"_qs;
    item->sourceName = u"Harbor Authority"_qs;
    item->publishedAt = QDateTime(QDate(2026, 11, 30), QTime(9, 0), Qt::UTC);
    item->contentChannels = {QJsonObject{{u"id"_qs, 1001}, {u"name"_qs, u"Announcements"_qs}},
                             QJsonObject{{u"id"_qs, 1002}, {u"name"_qs, u"Harbor"_qs}}};
    drawer->setFeedItem(item);
    drawer->present(screen);
    // Ends as soon as the drawer reports itself presented, or after two seconds.
    foundation::RunLoop::runUntil([&] { return drawer->isPresented(); }, 2000);
}

// Leaves the placing to the caller: likesList makes the screen the root of a navigation
// controller, and the channel page pushes it. The reactions passed in are empty, so the likers
// come from the service given with them.
std::shared_ptr<ui::ViewController> likesListScreen() {
    static ContentPageLikers likers;
    ferrolin::LikesListServices services;
    services.reactions = &likers;
    return std::make_shared<ferrolin::LikesListViewController>(
        contentPageItem(), std::vector<ferrolin::ReactionModel>{},
        std::weak_ptr<ferrolin::ApplicationRouterProtocol>(), services);
}

void likesList(ui::Window& window) {
    window.setRootViewController(std::make_shared<ui::NavigationController>(likesListScreen()));
}

void nativeVideoScreen(ui::Window& window) {
    auto root = std::make_shared<ui::ViewController>();
    window.setRootViewController(root);
    // Presented without auto-play, so nothing asks the service; the clip comes from a file.
    auto screen = std::make_shared<ferrolin::NativeVideoViewController>(false);
    auto item = std::make_shared<ferrolin::ZRFeedVideoItem>(QJsonObject{});
    item->Id = 501;
    screen->setItem(item);
    root->present(screen, false);
    media::VideoPlayer* player = screen->player();
    player->setMuted(true);
    // A clip of one still picture: whichever of its frames shows when the player pauses, the
    // screen draws the same. Long enough that it never ends before the pause, however slowly
    // the first frame comes.
    static QTemporaryDir folder;
    const QString clip = folder.path() + u"/still.avi"_qs;
    // Runs ffmpeg once per program run: the static folder outlives the call, and a later one finds
    // the file. Thirty seconds at ten frames a second are 300 frames of one picture. A program
    // that cannot be started also ends here, as execute then returns a negative number.
    if (!QFile::exists(clip) &&
        QProcess::execute(u"ffmpeg"_qs,
                          {u"-v"_qs, u"error"_qs, u"-y"_qs, u"-loop"_qs, u"1"_qs, u"-i"_qs,
                           QString::fromUtf8(buildpaths::testServicePicturesDir) +
                               u"/media/pictures/operations-harbour.jpg"_qs,
                           u"-t"_qs, u"30"_qs, u"-r"_qs, u"10"_qs, u"-vf"_qs, u"scale=320:180"_qs,
                           u"-c:v"_qs, u"mjpeg"_qs, clip}) != 0)
        qFatal("ffmpeg did not make the still clip");
    player->setSource(QUrl::fromLocalFile(clip));
    player->play();
    foundation::RunLoop::runUntil([&] { return !player->currentFrame().isNull(); }, 10000);
    player->pause();
    // Its controls show the start, wherever it paused.
    player->seek(0);
    // Gives the seek and the controls 200 milliseconds of the loop to take effect.
    foundation::RunLoop::runUntil([] { return false; }, 200);
}

} // namespace screens::contentpages
