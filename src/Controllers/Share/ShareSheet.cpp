/*
 * Turns a chosen target into something the desktop can do: an address to open, or a text and image
 * for the clipboard. make() builds an action for each entry of targets(); when one is triggered,
 * delivery() asks the three sources what to hand over and the performer carries it out,
 * performOnDesktop() being the one that really opens or copies. Whichever action ends the sheet,
 * the outcome reaches the completion through one shared wrapper that fires once.
 */
#include "Controllers/Share/ShareSheet.h"

#include "Controllers/MailComposer.h"
#include "Controllers/Share/ImageSharingSource.h"
#include "Controllers/Share/LinkSharingSource.h"
#include "Controllers/Share/ShareActivityType.h"
#include "Controllers/Share/TextSharingSource.h"
#include "Extensions/Localizable.h"
#include "Extensions/V320.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrlQuery>

namespace ferrolin {
namespace {
// Builds a page address with a query, leaving out empty values. QUrlQuery reads percent sequences
// in its input as encoding, so values are encoded first: "a&b" goes in as a%26b and stays one
// value. A link that already holds %20 goes in with %2520, and the page gets the %20 back after
// decoding once.
QUrl sharePageWith(const char* page, const QList<QPair<QString, QString>>& items) {
    QUrl url(QString::fromLatin1(page));
    QUrlQuery query;
    for (const auto& [name, value] : items) {
        if (!value.isEmpty())
            query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    url.setQuery(query);
    return url;
}
} // namespace

// Built on the first call, so the titles keep the wording they had then. An entry here needs a
// matching branch in delivery(): without one, choosing the target ends as a failed hand-over.
const std::vector<ShareSheet::Target>& ShareSheet::targets() {
    static const std::vector<Target> all{
        {ShareActivityType::copyToPasteboard, Localizable::shareSheetCopyLink()},
        {ShareActivityType::openInBrowser, Localizable::shareSheetOpenInBrowser()},
        {ShareActivityType::mail, Localizable::shareSheetMail()},
        {ShareActivityType::postToFacebook, Localizable::shareSheetFacebook()},
        {ShareActivityType::postToTwitter, Localizable::shareSheetTwitter()},
        {ShareActivityType::linkedIn, Localizable::shareSheetLinkedin()},
    };
    return all;
}

std::optional<ShareDelivery> ShareSheet::delivery(const QString& activityType,
                                                  const TextSharingSource& text,
                                                  const LinkSharingSource& link,
                                                  const ImageSharingSource& image) {
    const std::optional<QString> sharedText = text.itemFor(activityType);
    const std::optional<QUrl> sharedLink = link.itemFor(activityType);
    // Fully encoded, so the address is plain ASCII wherever it is placed. Without a link it is
    // empty, and sharePageWith() then drops it from the query.
    const QString linkText = sharedLink ? sharedLink->toString(QUrl::FullyEncoded) : QString();
    ShareDelivery delivery{activityType, std::nullopt, std::nullopt, std::nullopt};

    if (activityType == ShareActivityType::copyToPasteboard) {
        if (!sharedLink)
            return std::nullopt;
        // The address itself is the copied text, as the text source gives nothing for this
        // activity. The image is an extra and may be absent.
        delivery.copiedText = linkText;
        delivery.copiedImage = image.itemFor(activityType);
    } else if (activityType == ShareActivityType::openInBrowser) {
        if (!sharedLink)
            return std::nullopt;
        delivery.openedURL = *sharedLink;
    } else if (activityType == ShareActivityType::mail) {
        // A new mail of the text, then the link on its own line.
        QStringList body;
        // Missing parts are skipped before the join, so they leave no stray blank lines: the text
        // Hello and a link give Hello, a blank line and the link, while a link alone gives just
        // the link. A mail is delivered even when there is no link.
        if (sharedText && !sharedText->isEmpty())
            body << *sharedText;
        if (sharedLink)
            body << linkText;
        delivery.openedURL =
            MailComposer::mailtoURL(Mail{{}, text.subjectFor(activityType), body.join(u"\n\n"_qs)});
    } else if (activityType == ShareActivityType::postToFacebook) {
        if (!sharedLink)
            return std::nullopt;
        delivery.openedURL =
            sharePageWith(socialNetworkSharePage,
                          {{u"u"_qs, linkText}, {u"quote"_qs, sharedText.value_or(QString())}});
    } else if (activityType == ShareActivityType::postToTwitter) {
        // Text alone is enough for this page, so a missing address is no reason to refuse, unlike
        // for the other two networks.
        if (!sharedLink && !sharedText)
            return std::nullopt;
        delivery.openedURL =
            sharePageWith(microBlogSharePage,
                          {{u"text"_qs, sharedText.value_or(QString())}, {u"url"_qs, linkText}});
    } else if (activityType == ShareActivityType::linkedIn) {
        if (!sharedLink)
            return std::nullopt;
        // No text goes along, because the text source lists this target among the link-only ones.
        delivery.openedURL = sharePageWith(professionalNetworkSharePage, {{u"url"_qs, linkText}});
    } else {
        // Activities that the sources know but the sheet does not offer, such as airDrop, end
        // here.
        return std::nullopt;
    }
    return delivery;
}

bool ShareSheet::performOnDesktop(const ShareDelivery& delivery) {
    // An address takes precedence over copied content if both are set. A delivery with neither
    // counts as not handed over.
    if (delivery.openedURL)
        return ui::Application::shared().open(*delivery.openedURL);
    if (!delivery.copiedText)
        return false;
    auto* mime = new QMimeData;
    mime->setText(*delivery.copiedText);
    if (delivery.copiedImage)
        mime->setImageData(delivery.copiedImage->toQImage());
    // The clipboard takes ownership of mime, so it must not be deleted here. Text and image go in
    // as one object, and the program that pastes picks the form it can use.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

std::shared_ptr<ui::AlertController> ShareSheet::make(std::shared_ptr<TextSharingSource> text,
                                                      std::shared_ptr<LinkSharingSource> link,
                                                      std::shared_ptr<ImageSharingSource> image,
                                                      Performer performer, Completion completion) {
    auto sheet = std::make_shared<ui::AlertController>(V320::feedCardDrawerShareLabel(), QString(),
                                                       ui::AlertController::Style::ActionSheet);
    // Shared by the target actions and Cancel, so that once one of them has run the completion the
    // others find it empty.
    auto finish = std::make_shared<Completion>(std::move(completion));
    auto end = [finish](const Outcome& outcome) {
        if (*finish) {
            // Moved out and cleared before the call, so that reaching end again from inside the
            // completion finds nothing to run. The explicit clearing is needed because a
            // moved-from std::function is left in an unspecified state.
            Completion once = std::move(*finish);
            *finish = nullptr;
            once(outcome);
        }
    };
    for (const Target& target : targets()) {
        // The action holds the sources and a copy of the performer, which keeps them alive as long
        // as the action exists. The delivery is worked out when the target is chosen, not when the
        // sheet is built.
        sheet->addAction(std::make_shared<ui::AlertAction>(
            target.title, ui::AlertAction::Style::Default,
            [activity = target.activityType, text, link, image, performer, end] {
                const std::optional<ShareDelivery> handed =
                    delivery(activity, *text, *link, *image);
                if (handed && performer(*handed)) {
                    end(Outcome{activity, true, std::nullopt});
                    return;
                }
                // Nothing on the desktop took it (no browser or mail program): the member
                // is told, rather than left waiting for a window that never opens; of a mail,
                // in the words of every mail the app hands over.
                const QString failure = activity == ShareActivityType::mail
                                            ? Localizable::mailNotHandedOver()
                                            : Localizable::shareSheetNotHandedOver();
                ZRStatusAlertController::shared().showFloatingAlert(failure);
                // The presence of a description is what lets ShareBuilder tell this failure from a
                // cancel.
                end(Outcome{activity, false, failure});
            }));
    }
    sheet->addAction(std::make_shared<ui::AlertAction>(
        Localizable::genericAlertCancel(), ui::AlertAction::Style::Cancel, [end] {
            end(Outcome{std::nullopt, false, std::nullopt});
        }));
    return sheet;
}

} // namespace ferrolin
