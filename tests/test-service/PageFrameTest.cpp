// A site page is set in the shared frame: its title in the head, the rest where the frame puts
// content, and nothing of the page read as a mark of the frame.
#include "tools/test-service/PageFrame.h"

#include <gtest/gtest.h>

using testservice::PageFrame;

namespace {

TEST(PageFrameTest, SetsThePagesTitleAndContentInTheFrame) {
    const std::string frame = "<head><title>{{title}}</title></head><main>\n{{content}}</main>"
                              "<a href=\"{{service}}/x\">";
    struct Case {
        const char* name;
        std::string page;
        std::string framed;
    };
    const std::vector<Case> cases = {
        {"title and content", "<title>A &middot; B</title>\n<h1>A</h1>\n",
         "<head><title>A &middot; B</title></head><main>\n<h1>A</h1>\n</main>"
         "<a href=\"{{service}}/x\">"},
        {"marks in the page stay as written", "<title>{{content}}</title>\n{{title}} {{x}}\n",
         "<head><title>{{content}}</title></head><main>\n{{title}} {{x}}\n</main>"
         "<a href=\"{{service}}/x\">"},
        {"no leading title", "<h1>A</h1><title>B</title>\n",
         "<head><title></title></head><main>\n<h1>A</h1><title>B</title>\n</main>"
         "<a href=\"{{service}}/x\">"},
        {"title never closed", "<title>A\n<h1>A</h1>\n",
         "<head><title></title></head><main>\n<title>A\n<h1>A</h1>\n</main>"
         "<a href=\"{{service}}/x\">"},
        {"empty page", "", "<head><title></title></head><main>\n</main><a href=\"{{service}}/x\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageFrame::wrap(frame, c.page), c.framed) << c.name;
}

} // namespace
