// The comments of content items as the service's web app shows them: a page per item under the
// program's root address ("<root>/contents/<id>/comments") that lists the comments written so
// far in this run, newest last, with a form that adds one. Posting the form answers with a
// redirect back to the page, as a web app does, so that reloading it does not post again.
#pragma once

#include "tools/test-service/TestService.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testservice {

class CommentPages {
public:
    /// The page or the redirect for a request to a comments page; none for any other request.
    std::optional<Response> answer(const RecordedRequest& request);

    /// The longest comment kept; a longer one is cut to this many characters.
    static constexpr int longestComment = 2000;

private:
    std::map<long long, std::vector<std::string>> comments_; // by content id, oldest first
};

} // namespace testservice
