// A member's share of a story: the trackable link the service makes for it, the engagement that
// records it, the short link that leads a reader to it, and the preview of a link to its page
// that a member posts. Each names the story that was shared, whichever story that is: the seeded
// answers give the shape, and the shared story's own address goes in (its page, "/t/<id>" as its
// short link); the member is the one of the organisation the request names. A short link of a story
// the data does not hold leads nowhere.
#pragma once

#include "tools/test-service/TestService.h"

#include <optional>
#include <string>

namespace testservice {

class SeededRoutes;

class StoryShares {
public:
    /// `body`, the seeded answer to `request`, for the story that `request` shares when it asks
    /// for a trackable link or records an engagement ("/api/v2/contents/<id>/..."), or for the
    /// story whose page a link to preview names; any other body comes back as it is.
    static std::string fill(const RecordedRequest& request, const SeededRoutes& seeded,
                            const std::string& body);
    /// The answer to a reader who follows a short link ("GET /t/<id>"): a redirect to the
    /// story's page. None for any other request, and for a story the data does not hold.
    static std::optional<Response> follow(const RecordedRequest& request,
                                          const SeededRoutes& seeded);
};

} // namespace testservice
