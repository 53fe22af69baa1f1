/*
 * Builds one client on the environment's baseUrl at the first call and hands out that same one
 * afterwards.
 */
#include "API/APIClientV1.h"

#include "API/SharedAPIClient.h"
#include "Lib/Environment.h"

namespace ferrolin {

const std::shared_ptr<APIClientV1>& APIClientV1::shared() {
    static const auto* client = new std::shared_ptr<APIClientV1>(
        makeSharedAPIClient<APIClientV1>(Environment::sharedInstance().baseUrl()));
    return *client;
}

} // namespace ferrolin
