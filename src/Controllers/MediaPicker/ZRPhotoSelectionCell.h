// A cell of the picker's grid: a square thumbnail with slightly rounded corners, a video's
// length ("m:ss", at least "0:01") and, while selected, a 4-point blue frame just outside the
// cell. The picker stamps it with the asset it shows, so a late thumbnail for an asset the
// cell no longer shows is dropped.
#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

#include <optional>

namespace ferrolin {

class ZRPhotoSelectionCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    /// The frame's colour, 4A90E2.
    static constexpr ui::Color highlightColor = ui::Color(74 / 255.0, 144 / 255.0, 226 / 255.0);

    explicit ZRPhotoSelectionCell(const QRectF& frame = QRectF());

    /// A length in seconds as minutes and two-digit seconds, no hours field; under a second
    /// reads 0:01.
    static QString formattedDuration(double duration);

    ui::ImageView* photoImageView() const { return photoImageView_; }
    ui::Label* durationLabel() const { return durationLabel_; }
    const std::optional<QString>& representedAssetIdentifier() const {
        return representedAssetIdentifier_;
    }
    void setRepresentedAssetIdentifier(const std::optional<QString>& identifier) {
        representedAssetIdentifier_ = identifier;
    }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

    /// Shows `image` (none clears it) and, for a video (`duration` above 0), its length.
    void configure(const std::optional<ui::Image>& image, double duration);
    /// Redraws the frame for the cell's selection.
    void updateSelection();
    /// The frame, made on first use.
    ui::View* selectLayer();

    void layoutSubviews() override;

private:
    /// 4 points outside the cell on every side.
    QRectF frameRect() const;

    QPointer<ui::ImageView> photoImageView_;
    QPointer<ui::Label> durationLabel_;
    QPointer<ui::View> selectLayer_;
    std::optional<QString> representedAssetIdentifier_;
    bool selected_ = false;
};

} // namespace ferrolin
