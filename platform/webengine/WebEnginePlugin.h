// The root object of the web engine plugin: makes the pages of web views on Qt WebEngine.
#pragma once

#include "platform/webview/WebPageEngine.h"

#include <QObject>

namespace webengine {

class WebEnginePlugin : public QObject, public webview::WebPageEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FerrolinWebPageEngineFactory_iid)
    Q_INTERFACES(webview::WebPageEngineFactory)
public:
    std::unique_ptr<webview::WebPageEngine> makePage(QWidget* parent,
                                                     webview::WebPageEngineClient& client) override;
};

} // namespace webengine
