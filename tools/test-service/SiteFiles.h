// The files that the service serves as a web site beside its API: the pages that cards open,
// the policy pages, the pictures and the video. A request path names a file under one of the
// folders, the first that has it; a folder's page is its index.html, and a path without an
// extension may leave off ".html". Pages are set in their organisation's frame as they are
// served: each organisation keeps its pages in a folder of its own ("/harbor/..."), and a folder
// whose organisation has a frame of its own names it after the folder
// (page-frames/harbor.html); every other page is set in the default frame.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace testservice {

class SiteFiles {
public:
    /// `defaultFrame` names the frame that .html files are set in (see PageFrame) unless the
    /// folder `framesFolder` holds one named after the first folder of their path.
    SiteFiles(std::vector<std::string> folders, std::string defaultFrame, std::string framesFolder);
    struct File {
        std::string body;
        std::string contentType;
        bool isText = false; // a page or data, where the service's address may be filled in
    };
    /// The file that `path` ("/media/pictures/harbour.jpg") names, if any. Only plain paths
    /// are served: letters, digits, '-', '_', '.', '/', and no segment that starts with '.'.
    std::optional<File> find(const std::string& path) const;

private:
    /// The frame of the page `file`, a path inside one of the folders.
    QString framePathFor(const QString& file) const;

    std::vector<std::string> folders_;
    std::string defaultFrame_;
    std::string framesFolder_;
};

} // namespace testservice
