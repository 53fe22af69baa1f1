// The app's text fonts: the system font at a weight, by point size.
#pragma once

#include "platform/ui/Font.h"

namespace ferrolin {

class FontZR {
public:
    FontZR() = delete;

    static ui::Font zrFont(double size = 14) { return ui::Font::system(size); }
    static ui::Font lightZrFont(double size = 14) {
        return ui::Font::system(size, ui::Font::Weight::Light);
    }
    static ui::Font mediumZrFont(double size = 19) {
        return ui::Font::system(size, ui::Font::Weight::Medium);
    }
    static ui::Font semiBoldZrFont(double size = 14) {
        return ui::Font::system(size, ui::Font::Weight::Semibold);
    }
    static ui::Font boldZrFont(double size = 14) { return ui::Font::boldSystem(size); }
};

} // namespace ferrolin
