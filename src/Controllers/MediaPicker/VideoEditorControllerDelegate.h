// Told how the trim editor ended: saved to a file of its own, failed, or cancelled. A delegate
// that does not take the cancellation leaves the editor to close itself.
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
    /// The editor's cancel button was chosen.
    virtual void videoEditorDidCancel(VideoEditorController& editor);
};

} // namespace ferrolin
