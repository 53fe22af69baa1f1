// A landscape drawn from a picture's name, as a stand-in for a photograph: the name picks the
// time of day, the ground (water, town, forest or hills) and where everything stands, so that
// each name gets a picture of its own and the same picture every time.
#pragma once

#include <QImage>
#include <QString>

namespace seedpictures {

class SceneDrawing {
public:
    static QImage draw(const QString& name, QSize size);
};

} // namespace seedpictures
