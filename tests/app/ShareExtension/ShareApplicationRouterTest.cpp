// The extension's router serves the submit destination only, with a context it can use, and
// builds the submission module only when a navigation reaches it.
#include "ShareExtension/ApplicationRouter.h"
#include "ShareExtension/RootViewController.h"
#include "ShareExtension/ShareStorage.h"

#include <QUrl>
#include <gtest/gtest.h>

using ferrolin::ApplicationRouterWireContext;
using ferrolin::SessionCache;
using ferrolin::share::ApplicationRouter;
using ferrolin::share::RootViewController;

// Sends one router a table of navigations it must refuse, then takes its root view controller away
// and sends one more. Because the router is shared by the whole test, a submission module built by
// any row would still show in the checks after the loop. The test keeps the root's shared_ptr and
// gives the router a bare pointer, so it can end the root's life midway.
TEST(ShareApplicationRouter, RefusesWhatItDoesNotServeAndBuildsNothingForIt) {
    auto root = std::make_shared<RootViewController>();
    auto router = std::make_shared<ApplicationRouter>(root.get(), SessionCache::sharedInstance());
    const std::function<void(bool)> completion = [](bool) {};
    // The first row has a completion of the expected signature and a different destination number;
    // the others use 4 and vary the context.
    const std::pair<const char*, std::pair<qint64, std::optional<ApplicationRouterWireContext>>>
        cases[] = {
            {"another destination", {3, ApplicationRouterWireContext{{18, completion}}}},
            {"no context", {4, std::nullopt}},
            {"an empty context", {4, ApplicationRouterWireContext{}}},
            {"a link while no composer is on top",
             {4, ApplicationRouterWireContext{{6, QUrl(u"https://northwind.example"_qs)}}}},
            {"a link as text",
             {4, ApplicationRouterWireContext{{6, u"https://northwind.example"_qs}}}},
            {"a completion of another type",
             {4, ApplicationRouterWireContext{{18, std::function<void()>([] {})}}}},
        };
    for (const auto& [what, navigation] : cases)
        EXPECT_FALSE(router->navigateWithDestination(navigation.first, navigation.second, true))
            << what;
    EXPECT_FALSE(router->hasSubmissionModuleController());
    EXPECT_EQ(router->tabBarControllerInApplicationHeirarchy(), nullptr);
    EXPECT_EQ(router->contentViewControllerInApplicationHierarchy(), nullptr);
    EXPECT_EQ(router->topMostVisibleViewController(), root.get());

    // Drops the shared_ptr the test holds. The router must then report no visible controller
    // rather than the old pointer.
    root.reset();
    EXPECT_FALSE(
        router->navigateWithDestination(4, ApplicationRouterWireContext{{18, completion}}, true));
    EXPECT_EQ(router->topMostVisibleViewController(), nullptr);
    EXPECT_FALSE(router->hasSubmissionModuleController());
    // Compares addresses: both calls must give the same object, not equal copies.
    EXPECT_EQ(&ferrolin::share::ShareStorage::defaultStorage(),
              &ferrolin::share::ShareStorage::defaultStorage());
}
