// The version-1 service client of the card tests: the test service's interface over loopback,
// with no analytics.
#pragma once

#include "API/ZRAPIClient.h"
#include "tools/test-service/TestService.h"

#include <memory>

namespace cardfixtures {

inline std::shared_ptr<ferrolin::ZRAPIClient>
versionOneClient(const testservice::TestService& service) {
    return std::make_shared<ferrolin::ZRAPIClient>(
        QUrl(QString::fromStdString(service.baseUrl() + "/api/v1")), std::nullopt,
        std::weak_ptr<ferrolin::Tracker>(), nullptr);
}

} // namespace cardfixtures
