// Values under the router's context keys. As it stands the file compiles (it is part of the
// build); each WRONG_VALUE_ case puts a value of another type than its key's under the key,
// which must not compile (the tests of tests/CMakeLists.txt build those cases).
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/ApplicationRouterTypedContext.h"

namespace ferrolin {

ApplicationRouterTypedContext routerContextValues(const std::shared_ptr<ZRFeedItem>& fetched,
                                                  const FeedSource& source) {
    ApplicationRouterTypedContext context{{ApplicationRouterContextKey::feedItem,
                                           std::dynamic_pointer_cast<ZRFeedContentItem>(fetched)},
                                          {ApplicationRouterContextKey::feedSource, source}};
#ifdef WRONG_VALUE_feedItemOfBaseType
    // The item as fetched: the destinations read content items.
    context.set(ApplicationRouterContextKey::feedItem, fetched);
#endif
#ifdef WRONG_VALUE_feedSourceByPointer
    // A shared feed source: the destinations read one by value.
    const ApplicationRouterTypedContext shared{
        {ApplicationRouterContextKey::feedSource, std::make_shared<const FeedSource>(source)}};
#endif
    return context;
}

} // namespace ferrolin
