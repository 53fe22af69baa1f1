/*
 * Opens a non-blocking file dialog, decodes the file the user picks and hands the result to the
 * caller's completion. The two dialog signals, a file chosen and a rejection, share one
 * completion, and whichever comes first uses it up.
 */
#include "platform/ui/PictureChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

namespace ui {

QString PictureChooser::picturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

QFileDialog* PictureChooser::choose(QWidget* parent, Completion completion) {
    auto* dialog =
        new QFileDialog(parent, QString(), picturesFolder(),
                        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, so it opens the same way on every desktop and offscreen.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Both handlers hold the same function through a shared pointer, and each empties it after the
    // call, so the completion runs at most once and lets go of what it captured.
    auto shared = std::make_shared<Completion>(std::move(completion));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [shared](const QString& path) {
        QImageReader reader(path);
        // Applies the orientation stored in the picture's metadata, so a photo taken sideways
        // comes out upright.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (*shared)
            (*shared)(picture.isNull() ? std::nullopt : std::optional<Image>(Image(picture)));
        *shared = nullptr;
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [shared] {
        if (*shared)
            (*shared)(std::nullopt);
        *shared = nullptr;
    });
    dialog->open();
    return dialog;
}

} // namespace ui
