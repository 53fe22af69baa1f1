// One image of many screens side by side, in rows, each with its name underneath.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace screens {

struct RenderedScreen {
    QString name;
    QImage image;
};

/// The screens in rows of `columns`, at the pixel size of their images.
QImage contactSheet(const std::vector<RenderedScreen>& screens, int columns);

} // namespace screens
