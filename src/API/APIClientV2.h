// The shared client on the environment's "baseUrl" followed by "/api/v2".
#pragma once

#include "API/ZRAPIClient.h"

namespace ferrolin {

class APIClientV2 : public ZRAPIClient {
public:
    using ZRAPIClient::ZRAPIClient;

    /// Created on first use, on the main thread's side, and kept for the life of the process;
    /// reports failures to the analytics wrapper and signs out when the service ends the session.
    static const std::shared_ptr<APIClientV2>& shared();
};

} // namespace ferrolin
