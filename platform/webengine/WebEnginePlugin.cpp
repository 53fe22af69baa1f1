#include "platform/webengine/WebEnginePlugin.h"

#include "platform/webengine/QtWebPageEngine.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace webengine {

namespace {

// A page is drawn by Qt Quick inside a widget of its view. Drawn with graphics hardware, that
// widget is a texture the whole window is then composed with, and Qt replaces the window's
// native window with one made for that the first time such a widget enters it: the desktop
// sees the app's window go and another come (it blinks, may move and loses the keyboard).
// Drawn in software, a page is painted as any widget is, into the window the app has had
// from its start; a start that shows no page still loads nothing of the graphics libraries.
// It must be chosen before the engine's first scene is made.
void setUpEngine() {
    static const bool done = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    (void)done;
}

} // namespace

std::unique_ptr<webview::WebPageEngine>
WebEnginePlugin::makePage(QWidget* parent, webview::WebPageEngineClient& client) {
    setUpEngine();
    return std::make_unique<QtWebPageEngine>(parent, client);
}

} // namespace webengine
