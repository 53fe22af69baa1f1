// The desktop's way to pick a picture: a file dialog on the member's Pictures folder that shows
// image files. It opens without blocking; the completion hears the chosen file's picture, or
// none when the member cancels or the file is no picture it can read.
#pragma once

#include "platform/ui/Image.h"

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace ui {

class PictureChooser {
public:
    using Completion = std::function<void(const std::optional<Image>& picture)>;

    PictureChooser() = delete;

    /// Opens the dialog over `parent` and returns it (it deletes itself once closed).
    static QFileDialog* choose(QWidget* parent, Completion completion);
    /// The folder the dialog opens on: the desktop's Pictures folder, else the home folder.
    static QString picturesFolder();
};

} // namespace ui
