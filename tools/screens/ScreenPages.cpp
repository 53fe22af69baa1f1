#include "ScreenPages.h"

#include "ContentPages.h"
#include "FeedCardPages.h"
#include "LoginPages.h"
#include "PlatformWidgetPages.h"
#include "ShellPages.h"

namespace screens {

std::vector<ScreenPage> screenPages() {
    // One line per screen; the sheet shows them in this order.
    return {
        {"Platform: bars and sample screen", platformpages::barsAndSampleScreen},
        {"Platform: 30-row table", platformpages::table},
        {"Platform: toast and banner", platformpages::toastAndBanner},
        {"Platform: status-bar alert, in-app notification", platformpages::topAlerts},
        {"Platform: buttons and spinners", platformpages::buttonsAndSpinners},
        {"Platform: value controls and text input", platformpages::valueControlsAndInput},
        {"Platform: picker", platformpages::picker},
        {"Platform: progress HUD", platformpages::progressHUD},
        {"Shell: organisation menu", shellpages::sideMenu},
        {"Feed cards: portrait (seeded home feed)", feedcardpages::seededPortraitCards},
        {"Feed cards: image post, question (seeded home feed)",
         feedcardpages::seededImageAndQuestionCards},
        {"Feed cards: video (seeded home feed)", feedcardpages::seededVideoCard},
        {"Feed cards: landscape", feedcardpages::landscapeCards},
        {"Feed cards: square picture", feedcardpages::squareCard},
        {"Feed cards: landscape without picture", feedcardpages::landscapeCardsWithoutPicture},
        {"Feed cards: questions", feedcardpages::questionCards},
        {"Feed cards: message, welcome (seeded home feed)",
         feedcardpages::seededMessageAndWelcomeCards},
        {"Feed cards: onboarding (seeded home feed)", feedcardpages::seededOnboardingCard},
        {"Feed cards: native video", feedcardpages::nativeVideoCard},
        {"Feed cards: recommended channel, carousel", feedcardpages::channelCards},
        {"Content: web content screen", contentpages::webContentScreen},
        {"Content: share sheet", contentpages::shareSheet},
        {"Content: image screen", contentpages::imageScreen},
        {"Content: card drawer", contentpages::cardDrawer},
        {"Content: likes list", contentpages::likesList},
        {"Login: landing, e-mail form", loginpages::landingEmail},
        {"Login: landing, single sign-on", loginpages::landingSingleSignOn},
        {"Login: input (register)", loginpages::registration},
        {"Login: notification, forgot password", loginpages::forgotPassword},
        {"Login: notification, confirmation sent", loginpages::confirmationNotice},
        {"Login: notification, new password", loginpages::newPassword},
        {"Login: e-mail confirmation", loginpages::emailConfirmation},
    };
}

} // namespace screens
