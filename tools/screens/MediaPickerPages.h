// Pages of the photo and video picker on the contact sheet, on a library the sheet writes
// into temporary Pictures and Videos folders from the seeded organisation's pictures: the
// media sheet with the photo grid, the video grid with lengths, the crop view, the
// trim editor, the permission card, and the capture screen on the stand-in camera for a photo,
// during a recording and in its trim view after one.
#pragma once

namespace ui {
class Window;
}

namespace mediapickerpages {

void photoSheet(ui::Window& window);
void videoGrid(ui::Window& window);
void cropView(ui::Window& window);
void trimEditor(ui::Window& window);
void permissionCard(ui::Window& window);
void cameraPhoto(ui::Window& window);
void cameraRecording(ui::Window& window);
void cameraTrimView(ui::Window& window);

} // namespace mediapickerpages
