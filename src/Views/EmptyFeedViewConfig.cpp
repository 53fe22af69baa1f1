#include "Views/EmptyFeedViewConfig.h"

#include "Extensions/Localizable.h"
#include "Extensions/StringZR.h"
#include "Extensions/V330.h"

namespace ferrolin {

namespace {

const QString notQuiteRightTitle = u"Something’s not quite right"_qs;

EmptyFeedViewConfig capitalizedConfig(const QString& title, const QString& subTitle,
                                      const QString& imageName) {
    return EmptyFeedViewConfig{StringZR::capitalized(title), StringZR::capitalized(subTitle),
                               ui::Image::named(imageName)};
}

} // namespace

// Each stock value is made once, on first use (a thread-safe static), so a later change of
// language in the same run keeps the texts first shown.

EmptyFeedViewConfig EmptyFeedViewConfig::emptyFeed() {
    static const EmptyFeedViewConfig config =
        capitalizedConfig(V330::thereIsNothingHereRightNow(), V330::youMayWantToCheckAgainLater(),
                          u"empty_feed"_qs);
    return config;
}

EmptyFeedViewConfig EmptyFeedViewConfig::networkError() {
    static const EmptyFeedViewConfig config = capitalizedConfig(
        notQuiteRightTitle, u"We hope to solve it shortly"_qs, u"network-error-icon"_qs);
    return config;
}

EmptyFeedViewConfig EmptyFeedViewConfig::singleItemUnavailable() {
    static const EmptyFeedViewConfig config = capitalizedConfig(
        notQuiteRightTitle, Localizable::singleFeedItemFetchFail(), u"network-error-icon"_qs);
    return config;
}

} // namespace ferrolin
