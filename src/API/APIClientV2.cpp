/*
 * The client's pointer lives on the heap and is never deleted, so it stays valid during static
 * destruction.
 */
#include "API/APIClientV2.h"

#include "API/SharedAPIClient.h"
#include "Lib/Environment.h"

namespace ferrolin {

const std::shared_ptr<APIClientV2>& APIClientV2::shared() {
    static const auto* client = new std::shared_ptr<APIClientV2>(
        makeSharedAPIClient<APIClientV2>(Environment::sharedInstance().baseV2Url()));
    return *client;
}

} // namespace ferrolin
