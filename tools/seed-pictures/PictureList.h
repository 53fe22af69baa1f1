// The pictures that seeded data names on the test service ("{{service}}/media/....jpg") and
// that its site folder does not already hold: the ones to draw.
#pragma once

#include <QString>
#include <QStringList>

namespace seedpictures {

class PictureList {
public:
    /// Paths ("/media/pictures/harbour.jpg"), sorted and each once, named in the .json and
    /// .html files under `dataDir`, less those found under `dataDir`/site.
    static QStringList named(const QString& dataDir);
};

} // namespace seedpictures
