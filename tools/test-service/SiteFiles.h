// The files that the service serves as a web site beside its API: the pages that cards open,
// the policy pages, the pictures and the video. A request path names a file under one of the
// folders, the first that has it; a folder's page is its index.html, and a path without an
// extension may leave off ".html". Pages are set in the site's one frame as they are served.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testservice {

class SiteFiles {
public:
    /// `framePath` names the frame that every .html file is set in (see PageFrame).
    SiteFiles(std::vector<std::string> folders, std::string framePath);
    struct File {
        std::string body;
        std::string contentType;
        bool isText = false; // a page or data, where the service's address may be filled in
    };
    /// The file that `path` ("/media/pictures/harbour.jpg") names, if any. Only plain paths
    /// are served: letters, digits, '-', '_', '.', '/', and no segment that starts with '.'.
    std::optional<File> find(const std::string& path) const;

private:
    std::vector<std::string> folders_;
    std::string framePath_;
};

} // namespace testservice
