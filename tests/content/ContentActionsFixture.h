// A tool-bar actions object wired to the test service and a store of its own: real requests
// over loopback, a real object store, a real toast presenter in an offscreen window, and a
// router that records where it was asked to go and presents over the window's root.
#pragma once

#include "API/MobileEngagementsAPI.h"
#include "API/TrackableLinksAPI.h"
#include "API/ZRAPIClient.h"
#include "API/ZRReactionsAPIFactory.h"
#include "Application/ApplicationRouter.h"
#include "Controllers/Share/ShareBuilder.h"
#include "Controllers/ToolBarActions.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/StoreRecordTypes.h"
#include "Lib/Tracker.h"
#include "Models/FeedItemObject.h"
#include "Models/Program.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace contenttest {

class RecordingTracker : public ferrolin::Tracker {
public:
    void track(const QString& event, const QJsonObject& properties) override {
        events.push_back({event, properties});
    }
    void trackRequest(const QString&, const QString&, const QString&, const QDateTime&,
                      int) override {}
    QStringList names() const {
        QStringList all;
        for (const auto& [name, properties] : events)
            all << name;
        return all;
    }
    std::vector<std::pair<QString, QJsonObject>> events;
};

class RecordingRouter : public ferrolin::ApplicationRouterProtocol {
public:
    bool
    navigateWithDestination(qint64 destination,
                            const std::optional<ferrolin::ApplicationRouterWireContext>& context,
                            bool) override {
        destinations.push_back(destination);
        contexts.push_back(context);
        return true;
    }
    ui::ViewController* topMostVisibleViewController() override {
        return root ? ui::ViewController::topMostVisible(root.get()) : nullptr;
    }
    ui::ViewController* tabBarControllerInApplicationHeirarchy() override { return nullptr; }
    ui::ViewController* contentViewControllerInApplicationHierarchy() override { return nullptr; }
    /// The app's store and clients, for what a test does not give its own.
    ferrolin::ScreenServices screenServices() const override {
        ferrolin::ScreenServices services;
        services.clients = ferrolin::ApplicationRouter::appClients();
        return services;
    }

    std::shared_ptr<ui::ViewController> root;
    std::vector<qint64> destinations;
    std::vector<std::optional<ferrolin::ApplicationRouterWireContext>> contexts;
};

class ContentActionsTest : public testsupport::ContainerTest {
protected:
    static constexpr qint64 itemId = 501;

    void SetUp() override {
        ui::setAnimationsCompleteImmediately(true);
        ASSERT_GT(service.start(0), 0);
        session.setSessionId(u"s-1"_qs);
        QJsonObject program{{u"id"_qs, u"101"_qs},
                            {u"slug"_qs, u"northwind"_qs},
                            {u"default_content_channel_id"_qs, u"1001"_qs}};
        session.setProgram(*ferrolin::Program::fromJSON(program));
        ferrolin::StoreRecordTypes::registerAll();
        objectdb::Configuration configuration;
        configuration.inMemoryIdentifier =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        store = objectdb::Database::open(configuration);

        client = std::make_shared<ferrolin::ZRAPIClient>(
            QUrl(QString::fromStdString(service.baseUrl() + "/api/v2")), std::nullopt,
            std::weak_ptr<ferrolin::Tracker>(), nullptr);
        reactions = std::make_unique<ferrolin::ZRReactionsAPIFactory>(client, session);

        router->root = std::make_shared<ui::ViewController>();
        window.setRootViewController(router->root);
        window.show();

        ferrolin::ShareBuilder::Services shareServices;
        shareServices.trackableLinksAPI =
            std::make_shared<ferrolin::TrackableLinksAPI>(client, session);
        shareServices.engagementsAPI =
            std::make_shared<ferrolin::MobileEngagementsAPI>(client, session);
        shareServices.tracker = tracker;
        shareServices.storage = &storage;
        shareServices.store = store;
        shareServices.alerts = &alerts;
        shareServices.showSpinner = [this] { ++spinnerShown; };
        shareServices.dismissSpinner = [this] { ++spinnerDismissed; };
        shareServices.performer = [this](const ferrolin::ShareDelivery& delivery) {
            deliveries.push_back(delivery);
            return true;
        };
        services.reactions = reactions.get();
        services.storage = &storage;
        services.store = store;
        services.session = &session;
        services.alerts = &alerts;
        services.tracker = tracker;
        services.isReachable = [this] { return reachable; };
        services.shareBuilder = ferrolin::ShareBuilder::make(router, shareServices);
        actions = ferrolin::ToolBarActions::make(router, {}, services);
    }

    void TearDown() override {
        // Requests end and completions queued by the test (presentations, toasts) run while
        // what they act on still exists.
        EXPECT_TRUE(waitFor([this] { return requestsEnded(); }) && waitForQueuedCalls());
        // The recorded contexts and what the root presents hold the tool-bar actions, which
        // hold this router: the app's router keeps neither.
        router->contexts.clear();
        if (router->root->presentedViewController()) {
            router->root->dismiss(false);
            EXPECT_TRUE(waitForQueuedCalls());
        }
    }

    /// Whether every request has its answer and the client has run its completion: a request
    /// stays under way until then, so nothing the test started is left on its way.
    bool requestsEnded() const { return service.answeredEveryRequest() && client->tasks().empty(); }

    /// A content item stored with `likes` likes, and its model.
    std::shared_ptr<ferrolin::ZRFeedContentItem> storedItem(qint64 likes, bool liked = false) {
        QJsonObject attributes{{u"id"_qs, itemId},
                               {u"title"_qs, u"Harbor news"_qs},
                               {u"can_share"_qs, true},
                               {u"liked"_qs, liked},
                               {u"content_channel_ids"_qs, QJsonArray{u"1001"_qs}},
                               {u"external_content_url"_qs, u"https://example.org/a"_qs},
                               {u"reaction_counts"_qs, QJsonObject{{u"likes"_qs, likes}}}};
        QJsonObject envelope{
            {u"id"_qs, itemId}, {u"type"_qs, u"content"_qs}, {u"attributes"_qs, attributes}};
        std::vector<ferrolin::FeedItemObject> items{ferrolin::FeedItemObject(
            itemId, QJsonDocument(envelope).toJson(QJsonDocument::Compact))};
        storage.storeFeedItems(items, u"home"_qs, std::nullopt, false, store);
        ferrolin::FeedItemObject stored = record();
        store->write([&] {
            stored.setLiked(liked);
            stored.setLikesCount(likes);
        });
        auto item = std::make_shared<ferrolin::ZRFeedContentItem>(attributes);
        return item;
    }

    ferrolin::FeedItemObject record() const {
        return ferrolin::FeedItemObject(
            *store->object(QString::fromLatin1(ferrolin::FeedItemObject::typeName), itemId));
    }

    testservice::TestService service;
    ferrolin::SessionCache session;
    ferrolin::StorageProtocol::Store store;
    ferrolin::Storage storage;
    std::shared_ptr<ferrolin::ZRAPIClient> client;
    std::unique_ptr<ferrolin::ZRReactionsAPIFactory> reactions;
    ui::Window window;
    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
    // A presenter of its own, whose toast stays until the test ends.
    ferrolin::ZRStatusAlertController alerts{[](double, std::function<void()>) {}};
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    std::vector<ferrolin::ShareDelivery> deliveries;
    int spinnerShown = 0;
    int spinnerDismissed = 0;
    bool reachable = true;
    ferrolin::ToolBarActions::Services services;
    std::shared_ptr<ferrolin::ToolBarActions> actions;
};

} // namespace contenttest
