// The targets a share can go to, by the identifier that the service records as the share's
// channel. The desktop's share sheet offers some of them (ShareSheetTarget); the rules of the
// item sources know them all, so that a channel recorded by another client reads the same.
#pragma once

#include <QString>
#include <QStringList>

namespace ferrolin::ShareActivityType {

inline const QString postToFacebook = QStringLiteral("com.apple.UIKit.activity.PostToFacebook");
inline const QString postToTwitter = QStringLiteral("com.apple.UIKit.activity.PostToTwitter");
inline const QString mail = QStringLiteral("com.apple.UIKit.activity.Mail");
inline const QString message = QStringLiteral("com.apple.UIKit.activity.Message");
inline const QString saveToCameraRoll = QStringLiteral("com.apple.UIKit.activity.SaveToCameraRoll");
inline const QString airDrop = QStringLiteral("com.apple.UIKit.activity.AirDrop");
inline const QString copyToPasteboard = QStringLiteral("com.apple.UIKit.activity.CopyToPasteboard");
inline const QString addToReadingList = QStringLiteral("com.apple.UIKit.activity.AddToReadingList");
inline const QString linkedIn = QStringLiteral("com.linkedin.LinkedIn.ShareExtension");
inline const QString pinterest = QStringLiteral("pinterest.ShareExtension");
inline const QString gmail = QStringLiteral("com.google.Gmail.ShareExtension");
inline const QString pocket = QStringLiteral("com.ideashower.ReadItLaterPro.AddToPocketExtension");
inline const QString evernote = QStringLiteral("com.evernote.iPhone.Evernote.EvernoteShare");
inline const QString buffer = QStringLiteral("com.buffer.buffer.BufferComposeExtension");
/// The desktop's own: the link opened in the member's browser.
inline const QString openInBrowser = QStringLiteral("ferrolin.activity.OpenInBrowser");

} // namespace ferrolin::ShareActivityType
