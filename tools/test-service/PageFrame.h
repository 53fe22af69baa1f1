// The site's pages share one frame (the document's head, the header with the organisation's
// logo, the footer with its policies), so that a page file holds only what is its own: a
// leading <title> element, then its content.
#pragma once

#include <string>

namespace testservice {

class PageFrame {
public:
    /// Where the frame takes the page's title and its content.
    static constexpr const char* titleMark = "{{title}}";
    static constexpr const char* contentMark = "{{content}}";

    /// `page` ("<title>Privacy</title>\n<h1>Privacy</h1>...") set in `frame`: the text of its
    /// leading <title> element in place of the title mark, the rest in place of the content
    /// mark. A page without a leading <title> is content whole, under an empty title.
    static std::string wrap(const std::string& frame, const std::string& page);
};

} // namespace testservice
