/*
 * Sets a page into a frame by cutting the page into title and content, then copying the frame from
 * start to end and filling the two marks on the way. Other placeholders come through unchanged.
 */
#include "tools/test-service/PageFrame.h"

#include <string_view>

namespace testservice {
namespace {

// Both are views into the page's text, so they are valid only as long as that string lives.
struct Page {
    std::string_view title;
    std::string_view content;
};

// The title counts only at the very start; with anything before it, or with no closing tag, the
// whole page is content.
Page split(std::string_view page) {
    constexpr std::string_view open = "<title>", close = "</title>";
    if (!page.starts_with(open))
        return {{}, page};
    const size_t end = page.find(close);
    if (end == std::string_view::npos)
        return {{}, page};
    std::string_view content = page.substr(end + close.size());
    // Drops just one line break after the title; further blank lines belong to the content.
    if (content.starts_with('\n'))
        content.remove_prefix(1);
    return {page.substr(open.size(), end - open.size()), content};
}

} // namespace

std::string PageFrame::wrap(const std::string& frame, const std::string& page) {
    const Page parts = split(page);
    // One pass over the frame, so that a mark inside the page's own text stays as written.
    const std::string_view title(titleMark), content(contentMark);
    std::string framed;
    framed.reserve(frame.size() + page.size());
    for (size_t at = 0;;) {
        const size_t mark = frame.find("{{", at);
        framed.append(frame, at, mark == std::string::npos ? mark : mark - at);
        if (mark == std::string::npos)
            break;
        const std::string_view rest = std::string_view(frame).substr(mark);
        if (rest.starts_with(title)) {
            framed += parts.title;
            at = mark + title.size();
        } else if (rest.starts_with(content)) {
            framed += parts.content;
            at = mark + content.size();
        } else {
            framed += "{{"; // another placeholder, filled later
            // Steps past the braces, or the next search would find the same mark forever.
            at = mark + 2;
        }
    }
    return framed;
}

} // namespace testservice
