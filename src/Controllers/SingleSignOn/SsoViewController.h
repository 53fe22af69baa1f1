// The single-sign-on screen: the organisation's own sign-in page in a web view. When the page
// reaches the service's onboarding page with the service's session cookie, the cookies are kept
// as the single-sign-on cookies and the router signs the member in with that session. The
// spinner shows while pages load, a load failure is reported to analytics, and a change of the
// network reachability loads the page again.
#pragma once

#include "Controllers/SingleSignOn/SsoWebView.h"
#include "Models/Program.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QUrl>

#include <optional>

namespace ferrolin {

class SsoViewController : public ui::ViewController, public SsoWebViewDelegate {
    Q_OBJECT
public:
    SsoViewController(const QUrl& currentURL, Program program,
                      std::shared_ptr<ApplicationRouterProtocol> applicationRouter);
    ~SsoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void reachabilityChanged();
    void cancelButtonTapped();
    void finishSignIn(const QString& sessionId);
    void loadPage();

    void didFailLoading(int code, const QString& description,
                        const std::optional<QUrl>& url) override;
    void didStartLoading() override;
    void didFinishLoading() override;
    void didObtainSession(const QString& sessionId, const QList<net::HTTPCookie>& cookies) override;

    const QUrl currentURL;
    const std::shared_ptr<ApplicationRouterProtocol> applicationRouter;
    const Program program;
    SsoWebView* ssoView() const { return ssoView_; }
    bool hideNavbarOnDismiss() const { return shownBarOf_ != nullptr; }

private:
    void stopObservingReachability();

    QPointer<SsoWebView> ssoView_;
    // The stack whose hidden bar this page showed, to hide again as the page goes. Held here:
    // a page being popped has already left its stack when it starts to disappear.
    QPointer<ui::NavigationController> shownBarOf_;
    std::optional<foundation::NotificationCenter::ObserverToken> reachabilityObserver_;
};

} // namespace ferrolin
