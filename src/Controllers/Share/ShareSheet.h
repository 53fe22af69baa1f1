// The desktop's share sheet: an action sheet of the targets a desktop has (copy the link, open
// it in the browser, a mail, the networks' web share pages), each given what the item sources
// give its activity, and Cancel.
#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class AlertController;
}

namespace ferrolin {

class ImageSharingSource;
class LinkSharingSource;
class TextSharingSource;

/// What one target hands the desktop: an address to open, or a text and image to copy.
struct ShareDelivery {
    QString activityType;
    std::optional<QUrl> openedURL;
    std::optional<QString> copiedText;
    std::optional<ui::Image> copiedImage;
};

class ShareSheet {
public:
    struct Target {
        QString activityType;
        QString title;
    };
    /// How the sheet ended: a target chosen and handed over (completed), cancelled (no
    /// activity), or a target that could not be handed over (with a description).
    struct Outcome {
        std::optional<QString> activityType;
        bool completed = false;
        std::optional<QString> errorDescription;
    };
    using Completion = std::function<void(const Outcome&)>;
    /// Hands a delivery to the desktop; false when it could not.
    using Performer = std::function<bool(const ShareDelivery&)>;

    /// The web share pages of the networks.
    static constexpr const char* socialNetworkSharePage =
        "https://www.facebook.com/sharer/sharer.php";
    static constexpr const char* microBlogSharePage = "https://twitter.com/intent/tweet";
    static constexpr const char* professionalNetworkSharePage =
        "https://www.linkedin.com/sharing/share-offsite/";

    /// The targets in the sheet's order.
    static const std::vector<Target>& targets();
    /// What `activityType` hands the desktop, from the three sources; none when the sources
    /// give it nothing it can use (no address for a target that opens one).
    static std::optional<ShareDelivery> delivery(const QString& activityType,
                                                 const TextSharingSource& text,
                                                 const LinkSharingSource& link,
                                                 const ImageSharingSource& image);
    /// Opens the address with the desktop's handler, or puts the text and image on the
    /// clipboard.
    static bool performOnDesktop(const ShareDelivery& delivery);

    /// The sheet: choosing a target hands its delivery to `performer` and ends with its
    /// outcome (a delivery that nothing took is also said in a toast); Cancel ends without an
    /// activity. `completion` runs exactly once.
    static std::shared_ptr<ui::AlertController> make(std::shared_ptr<TextSharingSource> text,
                                                     std::shared_ptr<LinkSharingSource> link,
                                                     std::shared_ptr<ImageSharingSource> image,
                                                     Performer performer, Completion completion);
};

} // namespace ferrolin
