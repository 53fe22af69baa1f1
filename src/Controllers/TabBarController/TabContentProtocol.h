// What a tab's root screen may want to hear from the tab bar; every call is optional (the
// default does nothing).
#pragma once

namespace ferrolin {

class TabContentProtocol {
public:
    virtual ~TabContentProtocol() = default;
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidMoveToBackground() {}
    virtual void didSelectTab() {}
};

} // namespace ferrolin
