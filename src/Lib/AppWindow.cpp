/*
 * Builds a plain widget without a parent, so the returned pointer is its only owner.
 */
#include "Lib/AppWindow.h"

#include <QWidget>

namespace ferrolin {

std::unique_ptr<QWidget> AppWindow::make(const QString& title) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->resize(defaultWidth, defaultHeight);
    return window;
}

} // namespace ferrolin
