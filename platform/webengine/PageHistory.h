// Which entries of a page's history are pages of their own. A form's result (the page the
// server answers a submission with, after any redirect) is no new page: it takes the place of
// the page the form was sent from, so going back from it leaves that page, as going back from
// any page does, and going forward to that page shows its latest result.
//
// The history's entries themselves stay the engine's; this keeps only which of them are form
// results, by index, as the page's main-frame navigations commit.
#pragma once

#include <set>

namespace webengine {

class PageHistory {
public:
    enum class Cause {
        newPage,     // a link, a typed address, a script: a page of its own
        formResult,  // a form sent
        historyMove, // back, forward or reload: no new entry
    };

    /// A main-frame navigation was allowed; a redirect keeps the cause of what it redirects.
    void navigationAllowed(Cause cause) { pending_ = cause; }
    /// The page loaded; `index` is the history's current entry now.
    void committed(int index);
    /// The entry going back leads to from `current`, -1 when none.
    int backTarget(int current) const;
    /// The entry going forward leads to from `current` of `count` entries, -1 when none.
    int forwardTarget(int current, int count) const;

private:
    bool isFormResult(int index) const { return formResults_.count(index) > 0; }

    Cause pending_ = Cause::newPage;
    int shown_ = -1;
    std::set<int> formResults_;
};

} // namespace webengine
