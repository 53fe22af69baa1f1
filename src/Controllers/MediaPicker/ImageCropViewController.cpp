/*
 * Keeps one crop box in picture pixels and converts it to view coordinates whenever it has to be
 * shown. Presets, drags and moveCropRect change cropRect_ through CropGeometry and then call
 * placeOverlay, which maps the box into the overlay. imageFrame is the shared basis of that
 * mapping, of the image view's frame and of the drag's scale, so the three agree. The setters may
 * be called before the view is loaded; viewDidLoad and the first layout then pick up the stored
 * values.
 */
#include "Controllers/MediaPicker/ImageCropViewController.h"

#include "Controllers/MediaPicker/CropGeometry.h"
#include "Controllers/MediaPicker/CropOverlayView.h"
#include "Extensions/Localizable.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ferrolin {

namespace {

// The layout gives the overlay what is left between the two bars; the margin keeps the picture,
// and so the box's edge, away from the overlay's borders.
constexpr double topBarHeight = 56;
constexpr double presetBarHeight = 56;
constexpr double pictureMargin = 16;

ui::Button* barButton(const QString& title, bool emphasised) {
    auto* button = new ui::Button();
    button->setTitle(title);
    button->setTitleColor(emphasised ? ui::Color::rgb255(255, 204, 0) : ui::Color::whiteColor());
    button->titleLabel()->setFont(
        ui::Font::system(17, emphasised ? ui::Font::Weight::Semibold : ui::Font::Weight::Regular));
    return button;
}

} // namespace

ImageCropViewController::ImageCropViewController(ui::Image image) : image_(std::move(image)) {
    cropRect_ = CropGeometry::initialCropRect(preset_, image_.toQImage().size());
}

void ImageCropViewController::setAspectRatioPreset(CropAspectRatioPreset preset) {
    preset_ = preset;
    // Computes the box from scratch, so a position the member had dragged it to is lost, even when
    // the same preset is chosen again.
    cropRect_ = CropGeometry::initialCropRect(preset, image_.toQImage().size());
    placeOverlay();
    updatePresetButtons();
}

void ImageCropViewController::setAspectRatioLockEnabled(bool locked) {
    locked_ = locked;
    // Before viewDidLoad there is no bar; viewDidLoad reads locked_ when it makes one.
    if (presetBar_)
        presetBar_->setHidden(locked);
}

void ImageCropViewController::moveCropRect(const QPoint& offset) {
    cropRect_ = CropGeometry::moved(cropRect_, offset, image_.toQImage().size());
    placeOverlay();
}

void ImageCropViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::black());
}

void ImageCropViewController::viewDidLoad() {
    imageView_ = new ui::ImageView(image_);
    // The frame set at layout comes from imageFrame and already has the picture's proportions, so
    // filling it does not distort.
    imageView_->setContentMode(ui::ContentMode::ScaleToFill);
    overlay_ = new CropOverlayView();
    cancelButton_ = barButton(Localizable::genericAlertCancel(), false);
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { cancelTapped(); });
    cancelButton_->setRespondsToEscape(true);
    doneButton_ = barButton(QStringLiteral("Done"), true);
    doneButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { doneTapped(); });
    presetBar_ = new ui::View();
    presetBar_->setHidden(locked_);
    for (const CropAspectRatioPreset preset : CropGeometry::presets) {
        auto* button = new ui::Button();
        button->setTitle(CropGeometry::title(preset));
        button->titleLabel()->setFont(ui::Font::system(11, ui::Font::Weight::Medium));
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this, preset] { setAspectRatioPreset(preset); });
        presetBar_->addSubview(button);
        // Kept in the order of CropGeometry::presets, because updatePresetButtons matches buttons
        // and presets by index.
        presetButtons_.emplace_back(button);
    }
    // The order matters: the overlay is added after the picture and so lies over it, and the
    // buttons and bar come above both.
    for (ui::View* part : std::initializer_list<ui::View*>{imageView_, overlay_, cancelButton_,
                                                           doneButton_, presetBar_})
        view()->addSubview(part);
    // Dragging anywhere over the picture moves the box.
    auto pan = std::make_shared<ui::PanGestureRecognizer>([this](ui::GestureRecognizer& gesture) {
        auto& recognizer = static_cast<ui::PanGestureRecognizer&>(gesture);
        const QRectF frame = imageFrame();
        // An empty frame would make the scale below a division by zero.
        if (frame.isEmpty())
            return;
        // Picture pixels per view point: a picture 3000 pixels wide shown 600 wide gives 5, so a
        // drag of 10 moves the box 50 pixels.
        const double scale = image_.toQImage().width() / frame.width();
        if (recognizer.state() == ui::GestureRecognizer::State::Began)
            panOrigin_ = cropRect_.topLeft();
        const QPointF moved = recognizer.translation(overlay_) * scale;
        // Starts from the corner saved when the drag began, since the translation counts from
        // there too. Adding it to the current cropRect_ would apply earlier movement again on each
        // event.
        const QRect box(panOrigin_, cropRect_.size());
        cropRect_ = CropGeometry::moved(
            box, QPoint(int(std::lround(moved.x())), int(std::lround(moved.y()))),
            image_.toQImage().size());
        placeOverlay();
    });
    overlay_->addGestureRecognizer(pan);
    updatePresetButtons();
}

void ImageCropViewController::viewDidLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    cancelButton_->setFrame(QRectF(8, 8, 90, 40));
    doneButton_->setFrame(QRectF(bounds.width() - 98, 8, 90, 40));
    presetBar_->setFrame(
        QRectF(0, bounds.height() - presetBarHeight, bounds.width(), presetBarHeight));
    // Shares the width equally: eight presets on a view 800 wide get 100 each.
    const double slot = bounds.width() / double(presetButtons_.size());
    for (size_t index = 0; index < presetButtons_.size(); ++index)
        presetButtons_[index]->setFrame(QRectF(slot * index, 8, slot, 40));
    overlay_->setFrame(
        QRectF(0, topBarHeight, bounds.width(), bounds.height() - topBarHeight - presetBarHeight));
    // The overlay's frame has to be set before this, because imageFrame measures from it;
    // placeOverlay in turn needs both.
    imageView_->setFrame(imageFrame());
    placeOverlay();
}

QRectF ImageCropViewController::imageFrame() const {
    if (!overlay_)
        return {};
    // In the coordinates of the controller's view, not of the overlay.
    const QRectF area =
        overlay_->frame().adjusted(pictureMargin, pictureMargin, -pictureMargin, -pictureMargin);
    return ui::ImageView::imageRect(image_.size(), area, ui::ContentMode::ScaleAspectFit);
}

void ImageCropViewController::placeOverlay() {
    if (!overlay_)
        return;
    const QRectF frame = imageFrame();
    const QSize pixels = image_.toQImage().size();
    // Before the first layout, or for a null picture, there is nothing to place, and the division
    // below needs a width above zero.
    if (frame.isEmpty() || pixels.isEmpty())
        return;
    const double scale = frame.width() / pixels.width();
    // Moves from the view's coordinates to the overlay's: a picture at (96, 72) in an overlay at
    // (0, 56) starts at (96, 16). With a scale of 0.2, a box whose left is pixel 500 is then drawn
    // from 96 + 100 = 196.
    const QPointF origin = frame.topLeft() - overlay_->frame().topLeft();
    overlay_->setCropBox(
        QRectF(origin + QPointF(cropRect_.topLeft()) * scale, QSizeF(cropRect_.size()) * scale));
}

void ImageCropViewController::updatePresetButtons() {
    for (size_t index = 0; index < presetButtons_.size(); ++index)
        presetButtons_[index]->setTitleColor(CropGeometry::presets[index] == preset_
                                                 ? ui::Color::rgb255(255, 204, 0)
                                                 : ui::Color::whiteColor());
}

void ImageCropViewController::doneTapped() {
    // Cuts from the full picture rather than from what is on screen, so the result has the box's
    // size in pixels, and passes on the picture's own scale.
    const ui::Image cropped(image_.toQImage().copy(cropRect_), image_.scale());
    // Closing the view is left to the delegate; when it no longer exists, nothing is reported.
    if (const auto delegate = delegate_.lock())
        delegate->didCropToImage(*this, cropped, cropRect_, 0);
}

void ImageCropViewController::cancelTapped() {
    dismiss(true);
}

} // namespace ferrolin
