// The root object of the web engine plugin: makes the pages of web views on Qt WebEngine.
//
// The engine describes its whole set-up (some twenty lines) on the standard error when its first
// page is made, and a link it hands to the desktop that finds no program is named whole there
// (a mail link with its address), in a line of no category of its own. Its rules keep both off
// the terminal; QT_LOGGING_RULES still shows them.
#pragma once

#include "platform/webview/WebPageEngine.h"

#include <QObject>

namespace webengine {

class WebEnginePlugin : public QObject, public webview::WebPageEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FerrolinWebPageEngineFactory_iid)
    Q_INTERFACES(webview::WebPageEngineFactory)
    Q_CLASSINFO("loggingRules", "qt.webenginecontext.info=false\ndefault.warning=false")
public:
    std::unique_ptr<webview::WebPageEngine> makePage(QWidget* parent,
                                                     webview::WebPageEngineClient& client) override;
};

} // namespace webengine
