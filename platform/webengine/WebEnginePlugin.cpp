#include "platform/webengine/WebEnginePlugin.h"

#include "platform/webengine/QtWebPageEngine.h"

namespace webengine {

std::unique_ptr<webview::WebPageEngine>
WebEnginePlugin::makePage(QWidget* parent, webview::WebPageEngineClient& client) {
    return std::make_unique<QtWebPageEngine>(parent, client);
}

} // namespace webengine
