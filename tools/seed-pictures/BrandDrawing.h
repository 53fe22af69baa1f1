// An organisation's branding as the service hands it to the app: its icon (the mark), logo
// (mark and name), the splash wallpaper and its blurred form, and the side menu's header; and
// the members' avatars. The organisation is the folder the picture is in
// ("/media/branding/northwind/icon.png"); its colours come from a short table.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace seedpictures {

class BrandDrawing {
public:
    /// The branding picture `kind` ("icon", "logo", "wallpaper", "wallpaper-blurred", "menu")
    /// of `organisation`; none for another kind.
    static std::optional<QImage> draw(const QString& organisation, const QString& kind);
    /// An avatar with the initials of `name` ("ana-lee": "AL").
    static QImage avatar(const QString& name);
};

} // namespace seedpictures
