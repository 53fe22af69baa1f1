// The pager: offsets, delegate events and appearance calls of swipes and of page changes
// made in code.
#include "platform/ui/PageViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

// Turns a pager of three pages by swipes and by code and compares the logs that are left behind.
// Each Page writes its appearance calls to a list in Book, which also serves as data source, pager
// delegate and scroll view delegate and records what it hears. Pager wires these to a window and
// clears the appearance calls of the set-up, so a test starts at rest on page one. At rest the
// offset is 375, one page width; a move forward runs to 750, after which the offset is back at 375
// with the new page in the middle.
class Page : public ui::ViewController {
public:
    Page(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    void viewWillAppear(bool) override { log_.push_back(name_ + " will appear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " did appear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " will disappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " did disappear"); }
    const QString& name() const { return name_; }

private:
    QString name_;
    // This refers to the list in Book, so the calls of all pages land in one sequence and their
    // order across pages can be checked. The list must outlive the last appearance call.
    QStringList& log_;
};

// Three pages in a row; records what the pager and its inner scroll view report.
class Book : public ui::PageViewControllerDataSource,
             public ui::PageViewControllerDelegate,
             public ui::ScrollViewDelegate {
public:
    QStringList events;
    // Declared before pages, so the list still exists while Book's destructor lets go of the pages
    // that refer to it.
    QStringList appearances;
    std::vector<double> offsets;
    std::vector<std::shared_ptr<Page>> pages;

    Book() {
        for (const char* name : {"one", "two", "three"})
            pages.push_back(std::make_shared<Page>(name, appearances));
    }
    int indexOf(ui::ViewController* page) const {
        for (int index = 0; index < int(pages.size()); ++index)
            if (pages[index].get() == page)
                return index;
        // A null or foreign controller gives -1, which both data source methods must turn into no
        // neighbour.
        return -1;
    }
    // Only the first controller is read. The cast holds because the pager is given nothing but the
    // pages of a Book.
    static QString nameOf(const Pages& shown) {
        return shown.empty() ? QString("none") : static_cast<Page*>(shown.front().get())->name();
    }
    std::shared_ptr<ui::ViewController> viewControllerBefore(ui::PageViewController*,
                                                             ui::ViewController* page) override {
        const int index = indexOf(page);
        // The test covers the first page (0) and an unknown one (-1) alike.
        return index > 0 ? pages[index - 1] : nullptr;
    }
    std::shared_ptr<ui::ViewController> viewControllerAfter(ui::PageViewController*,
                                                            ui::ViewController* page) override {
        const int index = indexOf(page);
        // Without the check for a negative index, an unknown page (-1) would get page 0 as its
        // neighbour.
        return index >= 0 && index + 1 < int(pages.size()) ? pages[index + 1] : nullptr;
    }
    void willTransitionTo(ui::PageViewController*, const Pages& pending) override {
        events.push_back("will show " + nameOf(pending));
    }
    void didFinishAnimating(ui::PageViewController* pager, bool, const Pages& previous,
                            bool completed) override {
        // The new page is read from the pager during the callback, so the text also checks that
        // viewControllers is already up to date when the delegate is told.
        events.push_back(QString("finished from %1 to %2%3")
                             .arg(nameOf(previous), nameOf(pager->viewControllers()),
                                  completed ? "" : " (not completed)"));
    }
    void scrollViewDidScroll(ui::ScrollView* scrollView) override {
        offsets.push_back(scrollView->contentOffset().x());
    }
};

struct Pager {
    // Declared first, so it is made before the window and the pager and destroyed after them.
    testsupport::HeldTime time;
    ui::Window window;
    std::shared_ptr<ui::PageViewController> pager = std::make_shared<ui::PageViewController>();
    std::shared_ptr<Book> book = std::make_shared<Book>();

    Pager() {
        ui::setAnimationsCompleteImmediately(true);
        pager->setDataSource(book);
        pager->setDelegate(book);
        pager->setViewControllers({book->pages[0]},
                                  ui::PageViewController::NavigationDirection::Forward, false);
        window.setRootViewController(pager);
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        // Like the tab pager, someone else listens to the inner scroll view.
        pager->scrollView()->setDelegate(book);
        book->appearances.clear();
    }
    // The setting is global. Resetting it here also covers a test that leaves early through a
    // failed ASSERT.
    ~Pager() { ui::setAnimationsCompleteImmediately(false); }
    double offset() const { return pager->scrollView()->contentOffset().x(); }
    QString current() const { return Book::nameOf(pager->viewControllers()); }
    // Clears events and offsets but not appearances, which a test clears itself where it compares
    // them. It waits until the newest event is a finished one, so it suits only drags that start a
    // transition; a drag with nowhere to go would fail here.
    void swipe(double fromX, double toX, testsupport::DragEnd end) {
        book->events.clear();
        book->offsets.clear();
        testsupport::drag(window, QPointF(fromX, 300), QPointF(toX, 300), end);
        EXPECT_TRUE(waitFor(
            [&] { return !book->events.isEmpty() && book->events.back().startsWith("finished"); }));
    }
};

} // namespace

TEST(PageViewControllerTest, ASwipeMovesToTheNextPageAndRestsInTheMiddle) {
    Pager fixture;
    EXPECT_EQ(fixture.offset(), 375);
    EXPECT_EQ(fixture.book->pages[0]->view()->frame(), QRectF(375, 0, 375, 667));

    fixture.swipe(300, 100, testsupport::DragEnd::Flick);
    EXPECT_EQ(fixture.book->events, (QStringList{"will show two", "finished from one to two"}));
    EXPECT_EQ(fixture.current(), "two");
    EXPECT_EQ(fixture.offset(), 375);
    EXPECT_EQ(fixture.book->pages[1]->view()->frame(), QRectF(375, 0, 375, 667));
    const auto& offsets = fixture.book->offsets;
    ASSERT_FALSE(offsets.empty());
    // The largest offset is exactly two page widths, so the flick does not run past the page it
    // moves to.
    EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), 750);
    EXPECT_EQ(offsets.back(), 375);
    EXPECT_EQ(fixture.book->appearances, (QStringList{"one will disappear", "two will appear",
                                                      "one did disappear", "two did appear"}));
    // The page left behind is no longer a child of the pager.
    EXPECT_EQ(fixture.book->pages[0]->parentViewController(), nullptr);

    // A short drag released slowly springs back: the same page stays.
    fixture.book->appearances.clear();
    fixture.swipe(300, 250, testsupport::DragEnd::Rest);
    EXPECT_EQ(fixture.book->events,
              (QStringList{"will show three", "finished from two to two (not completed)"}));
    EXPECT_EQ(fixture.offset(), 375);
    // Turning back sends each page the opposite will call before any did call. Page three
    // therefore gets did disappear without ever having had did appear.
    EXPECT_EQ(fixture.book->appearances,
              (QStringList{"two will disappear", "three will appear", "three will disappear",
                           "two will appear", "three did disappear", "two did appear"}));

    // Back to the first page; before it there is nothing to move to.
    fixture.swipe(100, 300, testsupport::DragEnd::Flick);
    EXPECT_EQ(fixture.current(), "one");
    fixture.book->events.clear();
    // Calls drag directly, since swipe would wait for a finished event that must not come.
    testsupport::drag(fixture.window, QPointF(100, 300), QPointF(300, 300),
                      testsupport::DragEnd::Flick);
    // Held time is moved on first, so that a late event would have had its chance to be recorded.
    fixture.time.advance(300);
    EXPECT_TRUE(fixture.book->events.isEmpty());
    EXPECT_EQ(fixture.current(), "one");
    EXPECT_EQ(fixture.offset(), 375);
}

TEST(PageViewControllerTest, APageChangeInCodeTellsOnlyItsCompletion) {
    Pager fixture;
    std::vector<bool> completions;
    // Goes from page one straight to page three: the new page need not be a neighbour of the one
    // shown.
    fixture.pager->setViewControllers({fixture.book->pages[2]},
                                      ui::PageViewController::NavigationDirection::Forward, true,
                                      [&](bool finished) { completions.push_back(finished); });
    EXPECT_TRUE(completions.empty()); // never within the call
    ASSERT_TRUE(waitFor([&] { return !completions.empty(); }));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_TRUE(fixture.book->events.isEmpty());
    EXPECT_EQ(fixture.current(), "three");
    EXPECT_EQ(fixture.offset(), 375);
    const auto& offsets = fixture.book->offsets;
    // Guards the index below, where size() - 2 would wrap around on a shorter list.
    ASSERT_GE(offsets.size(), 2u);
    // The last offset is the return to the middle, so the one before it is where the slide ended.
    EXPECT_EQ(offsets[offsets.size() - 2], 750); // slid in from the right
    EXPECT_EQ(offsets.back(), 375);
    EXPECT_EQ(fixture.book->appearances, (QStringList{"one will disappear", "three will appear",
                                                      "one did disappear", "three did appear"}));

    // Backwards without animation; the data source's neighbours follow the new page.
    fixture.book->offsets.clear();
    // Emptied so that the wait below is for the second completion and is not met by the first.
    completions.clear();
    fixture.pager->setViewControllers({fixture.book->pages[1]},
                                      ui::PageViewController::NavigationDirection::Reverse, false,
                                      [&](bool finished) { completions.push_back(finished); });
    // The new page is current as soon as the call returns, while its completion is still waited
    // for.
    EXPECT_EQ(fixture.current(), "two");
    EXPECT_TRUE(waitFor([&] { return !completions.empty(); }));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(fixture.offset(), 375);
    // The pager stands on page two, index 1, so viewControllerAfter hands it index 2, page three.
    fixture.swipe(300, 100, testsupport::DragEnd::Flick);
    EXPECT_EQ(fixture.current(), "three");
}
