// Builds the home tab: one feed page per feed filter of the member's program (or a single
// untitled page when there are no filters or no default channel), and the pager's look.
#pragma once

#include "Controllers/Home/HomeViewController.h"
#include "Models/Channel.h"
#include "Models/FeedFilter.h"
#include "Routing/ApplicationRouterProtocol.h"

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRFeedAPIFactory;

class HomeViewControllerAssembler {
public:
    struct Constants {
        static constexpr double tabFontSize = 16;
    };

    /// `factory`: the feed fetch factory of every page (the router's when none).
    explicit HomeViewControllerAssembler(std::shared_ptr<ZRFeedAPIFactory> factory = nullptr);

    std::shared_ptr<HomeViewController>
    assemble(const std::optional<std::vector<FeedFilter>>& feedFilters,
             const std::optional<Channel>& channel,
             const std::weak_ptr<ApplicationRouterProtocol>& router) const;
    std::vector<TabPageViewController::TabItem>
    makeTabItems(const std::optional<std::vector<FeedFilter>>& feedFilters,
                 const std::optional<Channel>& channel,
                 const std::weak_ptr<ApplicationRouterProtocol>& router) const;

private:
    std::shared_ptr<ZRFeedAPIFactory> factory_;
};

} // namespace ferrolin
