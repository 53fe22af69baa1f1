// The organisations' single-sign-on pages, as an organisation's own sign-in works: the page is a
// form that posts the member's work e-mail and password back to the page. The right pair signs
// the member in: the answer sets the service's session cookie "_zra_session_id" and leads on to
// the organisation's onboarding page (a path ending "/onboarding"), where the app takes the
// session. Any other pair shows the page again with its own error. The session is the member's
// own, the one the service's other sign-ins give, so the app goes on signed in as that member.
//
// The data folder's single-sign-on.json lists the pages, each with its demo member:
//
//   { "pages": [ { "page": "/sso/northwind", "email": "demo@northwind.example",
//                  "password": "...", "session_id": "...", "onboarding": "/northwind/onboarding",
//                  "error": "That work e-mail and password do not match ..." } ] }
//
// "page" and "onboarding" are site pages (SiteFiles); the page marks with `errorMark` where its
// error goes. Without the file there are no such pages.
//
// The cookie is HttpOnly and SameSite=Lax, as a service's session cookie is; it cannot be Secure,
// since the service answers plain http on the loopback address, where a browser drops a Secure
// cookie.
#pragma once

#include "tools/test-service/TestService.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace testservice {

class SiteFiles;

class SingleSignOnPages {
public:
    /// Where a page shows its error: nothing until a sign-in was refused.
    static constexpr const char* errorMark = "{{sign_in_error}}";
    static constexpr const char* sessionCookie = "_zra_session_id";

    /// Reads the pages from `dataDir` and checks them against `site`. On failure returns false,
    /// sets `error` to a message that names the faulty entry, and keeps the pages it had.
    bool load(const std::string& dataDir, const SiteFiles& site, std::string& error);
    /// The answer to `request` when it shows one of the pages (GET, HEAD) or posts its form;
    /// none for any other request. Addresses of the service stand as ServiceUrl's placeholder.
    std::optional<Response> answer(const RecordedRequest& request, const SiteFiles& site) const;

private:
    struct Page {
        std::string path;
        QString email;
        std::string password;
        std::string sessionId;
        std::string onboarding;
        QString error;
    };
    const Page* pageAt(const std::string& path) const;
    static bool signsIn(const Page& page, const RecordedRequest& request);
    static std::optional<Response> shown(const Page& page, const SiteFiles& site, bool refused);

    std::vector<Page> pages_;
};

} // namespace testservice
