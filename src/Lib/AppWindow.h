// The phone-sized top-level window that each executable opens.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace ferrolin {

class AppWindow {
public:
    static constexpr int defaultWidth = 375;
    static constexpr int defaultHeight = 667;

    /// Creates the window with `title`; the caller owns it and shows it.
    static std::unique_ptr<QWidget> make(const QString& title);
};

} // namespace ferrolin
