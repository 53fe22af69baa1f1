// Compares a screen's drawing with its reference picture, pixel by pixel, with a tolerance that
// lets antialiasing noise pass (small changes of a channel, a few stray pixels) and fails what
// a member would see: a label gone, a control moved, a screen left blank.
#pragma once

#include <QImage>
#include <QRect>

namespace screens {

struct ScreenDifference {
    /// The pictures' sizes differ: nothing else is compared.
    bool sizesDiffer = false;
    /// Pixels of which a channel moved by more than `channelThreshold`.
    int differingPixels = 0;
    /// The smallest rectangle holding them.
    QRect bounds;

    /// A pixel differs when one of its channels moves by more than this (of 255): the edge
    /// of a glyph drawn again lands within it, a glyph or a fill that comes or goes does not.
    static constexpr int channelThreshold = 40;
    /// A drawing passes with at most this many differing pixels (at one pixel a point): fewer
    /// than the smallest label or a control's edge moved by one point gives.
    static constexpr int toleratedPixels = 24;

    bool withinTolerance() const { return !sizesDiffer && differingPixels <= toleratedPixels; }
};

ScreenDifference compareScreens(const QImage& reference, const QImage& drawn);

/// The reference faded to a light grey, with the differing pixels in full red on it.
QImage differencePicture(const QImage& reference, const QImage& drawn);

} // namespace screens
