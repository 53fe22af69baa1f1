// The store and the service clients screens work with, handed to them in their ScreenServices:
// the app gives its own, a test the ones it watches. A screen reaches no client it was not
// given; one built with none (a router that offers none) sends nothing of that kind.
#pragma once

#include <memory>

namespace ferrolin {

class BiometricAPI;
class BootstrapAPI;
class ContentChannelsAPI;
class DiscoveryAPI;
class InviteAPI;
class MobileEngagementsAPI;
class MultitenantAPI;
class Persister;
class ProfileAPI;
class ProgramMembershipAPIProtocol;
class Storage;
class TrackableLinksAPI;
class ZRAPIClientProtocol;
class ZRFeedAPIFactory;
class ZROnboardingAPI;
class ZRReactionsAPIFactory;
class ZRResponsesAPI;
class ZRVideoLoader;

struct ScreenClients {
    Storage* storage = nullptr;
    std::shared_ptr<ZRFeedAPIFactory> feeds;
    ContentChannelsAPI* channels = nullptr;
    ZRReactionsAPIFactory* reactions = nullptr;
    ZRResponsesAPI* responses = nullptr;
    ZROnboardingAPI* onboarding = nullptr;
    std::shared_ptr<ProgramMembershipAPIProtocol> membership;
    std::shared_ptr<TrackableLinksAPI> trackableLinks;
    std::shared_ptr<MobileEngagementsAPI> engagements;
    InviteAPI* invites = nullptr;
    BootstrapAPI* bootstrap = nullptr;
    std::shared_ptr<DiscoveryAPI> discovery;
    std::shared_ptr<MultitenantAPI> multitenant;
    std::shared_ptr<BiometricAPI> biometrics;
    ZRVideoLoader* videos = nullptr;
    /// The member's settings on this device.
    Persister* defaults = nullptr;
    /// The sign-in flows' steps go to "/api", the flows themselves and the e-mail confirmation
    /// to "/api/v1".
    std::shared_ptr<ZRAPIClientProtocol> unversionedClient;
    std::shared_ptr<ZRAPIClientProtocol> v1Client;
    std::shared_ptr<ProfileAPI> profiles;
};

} // namespace ferrolin
