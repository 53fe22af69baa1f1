// Told how the trim editor ended: saved to a file of its own, or failed. A cancelled editor
// closes itself and tells nobody.
#pragma once

#include <QString>

namespace ferrolin {

class VideoEditorController;

class VideoEditorControllerDelegate {
public:
    virtual ~VideoEditorControllerDelegate() = default;
    virtual void videoEditorDidSaveEditedVideoToPath(VideoEditorController& editor,
                                                     const QString& path) = 0;
    virtual void videoEditorDidFailWithError(VideoEditorController& editor,
                                             const QString& error) = 0;
};

} // namespace ferrolin
