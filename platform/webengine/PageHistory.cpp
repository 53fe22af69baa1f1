#include "platform/webengine/PageHistory.h"

namespace webengine {

void PageHistory::committed(int index) {
    const Cause cause = pending_;
    pending_ = Cause::newPage;
    if (cause == Cause::historyMove) {
        shown_ = index;
        return;
    }
    if (index > shown_) {
        // A new entry: those that were after the page shown are gone.
        formResults_.erase(formResults_.lower_bound(index), formResults_.end());
        if (cause == Cause::formResult && shown_ >= 0)
            formResults_.insert(index);
    } else if (cause != Cause::formResult) {
        // The entry shown was replaced by a page of its own; a form's result that replaced
        // it is what it was.
        formResults_.erase(index);
    }
    shown_ = index;
}

int PageHistory::backTarget(int current) const {
    int first = current;
    while (first > 0 && isFormResult(first))
        --first;
    return first > 0 ? first - 1 : -1;
}

int PageHistory::forwardTarget(int current, int count) const {
    int last = current;
    while (last + 1 < count && isFormResult(last + 1))
        ++last;
    if (last + 1 >= count)
        return -1;
    int target = last + 1;
    while (target + 1 < count && isFormResult(target + 1))
        ++target;
    return target;
}

} // namespace webengine
