// The panel below the program finder's input for a stage that asks for help: where a member
// who does not know the organisation code may find it (an invitation e-mail, a coworker, the
// bulletin board). Its texts come from the string catalog, its titles in the attribution colour.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

class ProgramsFinderHelpView : public ui::View {
    Q_OBJECT
public:
    /// The panel as its layout builds it, texts and colours set.
    static ProgramsFinderHelpView* loadNib();
    /// An empty panel, without labels.
    explicit ProgramsFinderHelpView(const QRectF& frame = QRectF());

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* subtitleLabel() const { return subtitleLabel_; }
    ui::Label* emailTitleLabel() const { return emailTitleLabel_; }
    ui::Label* emailSubtitleLabel() const { return emailSubtitleLabel_; }
    ui::ImageView* emailImageView() const { return emailImageView_; }
    ui::Label* coworkerTitleLabel() const { return coworkerTitleLabel_; }
    ui::Label* coworkerSubtitleLabel() const { return coworkerSubtitleLabel_; }
    ui::ImageView* coworkerImageView() const { return coworkerImageView_; }
    ui::Label* bulletinBoardTitleLabel() const { return bulletinBoardTitleLabel_; }
    ui::Label* bulletinBoardSubtitleLabel() const { return bulletinBoardSubtitleLabel_; }
    ui::ImageView* bulletinBoardImageView() const { return bulletinBoardImageView_; }

    void awakeFromNib();
    void setupTexts();
    void setupColors();

private:
    void buildLayout();

    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> subtitleLabel_;
    QPointer<ui::Label> emailTitleLabel_;
    QPointer<ui::Label> emailSubtitleLabel_;
    QPointer<ui::ImageView> emailImageView_;
    QPointer<ui::Label> coworkerTitleLabel_;
    QPointer<ui::Label> coworkerSubtitleLabel_;
    QPointer<ui::ImageView> coworkerImageView_;
    QPointer<ui::Label> bulletinBoardTitleLabel_;
    QPointer<ui::Label> bulletinBoardSubtitleLabel_;
    QPointer<ui::ImageView> bulletinBoardImageView_;
};

} // namespace ferrolin
