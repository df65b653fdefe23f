#include "palettes/tooldlg3.h"
#include "input/tooltable.h"
#include "palettes/palettelayout.h"

TToolDlg3::TToolDlg3(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("ToolDlg3");
    setWindowTitle("ModifyBox");
    using T = TToolDlg3;
    makePaletteButtons(this, {{&T::SakujoBtn, "SakujoBtn"}, {&T::TrimBtn, "TrimBtn"}, {&T::IdoBtn, "IdoBtn"},
                              {&T::FukushaBtn, "FukushaBtn"}, {&T::StretchBtn, "StretchBtn"}, {&T::ZokuseiBtn, "ZokuseiBtn"},
                              {&T::HorakuBtn, "HorakuBtn"}, {&T::MentoriBtn, "MentoriBtn"}, {&T::SentakuBtn, "SentakuBtn"}});
    SakujoBtn->SetGlyph(PalettePicture("sakujo_bmp"));
    TrimBtn->SetGlyph(PalettePicture("trim_bmp"));
    IdoBtn->SetGlyph(PalettePicture("Ido_bmp"));
    FukushaBtn->SetGlyph(PalettePicture("fukusha_bmp"));
    StretchBtn->SetGlyph(PalettePicture("stretch_bmp"));
    ZokuseiBtn->SetGlyph(PalettePicture("zokusei1_bmp"));
    HorakuBtn->SetGlyph(PalettePicture("horaku_bmp"));
    MentoriBtn->SetGlyph(PalettePicture("mentori1_bmp"));
    SentakuBtn->SetGlyph(PalettePicture("sentaku1_bmp"));

    SakujoBtn2 = makeFlyoutButton(this, "SakujoBtn2", "bubunsakujo_bmp");
    SakujoBtn3 = makeFlyoutButton(this, "SakujoBtn3", "cut_bmp");
    SakujoBtn4 = makeFlyoutButton(this, "SakujoBtn4", "kukeikirinuki_bmp");
    SakujoBtn5 = makeFlyoutButton(this, "SakujoBtn5", "enkeikirinuki_bmp");
    SakujoBtn6 = makeFlyoutButton(this, "SakujoBtn6", "polygonkirinuki_bmp");
    IdoBtn2 = makeFlyoutButton(this, "IdoBtn2", "kaitenido_bmp");
    IdoBtn3 = makeFlyoutButton(this, "IdoBtn3", "hantenido_bmp");
    IdoBtn4 = makeFlyoutButton(this, "IdoBtn4", "gamenido_bmp");
    IdoBtn5 = makeFlyoutButton(this, "IdoBtn5", "zumenido_bmp");
    IdoBtn6 = makeFlyoutButton(this, "IdoBtn6", "zido_bmp");
    IdoBtn7 = makeFlyoutButton(this, "IdoBtn7", "zengoido_bmp");
    FukushaBtn2 = makeFlyoutButton(this, "FukushaBtn2", "kaitencopy_bmp");
    FukushaBtn3 = makeFlyoutButton(this, "FukushaBtn3", "hantencopy_bmp");
    FukushaBtn4 = makeFlyoutButton(this, "FukushaBtn4", "bunkatu_bmp");
    FukushaBtn5 = makeFlyoutButton(this, "FukushaBtn5", "zumencopy_bmp");
    FukushaBtn6 = makeFlyoutButton(this, "FukushaBtn6", "zcopy_bmp");
    StretchBtn2 = makeFlyoutButton(this, "StretchBtn2", "fukusen_bmp");
    StretchBtn3 = makeFlyoutButton(this, "StretchBtn3", "sinshuku_bmp");
    StretchBtn4 = makeFlyoutButton(this, "StretchBtn4", "tukiawase_bmp");
    StretchBtn5 = makeFlyoutButton(this, "StretchBtn5", "kyokusenka_bmp");
    StretchBtn6 = makeFlyoutButton(this, "StretchBtn6", "chotentuika_bmp");
    ZokuseiBtn2 = makeFlyoutButton(this, "ZokuseiBtn2", "zokusei2_bmp");
    ZokuseiBtn3 = makeFlyoutButton(this, "ZokuseiBtn3", "lineget_bmp");
    ZokuseiBtn4 = makeFlyoutButton(this, "ZokuseiBtn4", "layerget_bmp");
    ZokuseiBtn5 = makeFlyoutButton(this, "ZokuseiBtn5", "brushget_bmp");
    ZokuseiBtn6 = makeFlyoutButton(this, "ZokuseiBtn6", "kakuget_bmp");
    SentakuBtn2 = makeFlyoutButton(this, "SentakuBtn2", "sentaku2_bmp");
    SentakuBtn3 = makeFlyoutButton(this, "SentakuBtn3", "sentaku3_bmp");
    SentakuBtn4 = makeFlyoutButton(this, "SentakuBtn4", "sentaku4_bmp");
}

// The starters choose their commands from the edit-command starts, as the menus do.
void TToolDlg3::SelectDeleteTool() { StartTool(EditCommandStart(ecDelete)); }
void TToolDlg3::SelectTrimTool() { StartTool(EditCommandStart(ecTrim)); }
void TToolDlg3::SelectMoveTool() { StartTool(EditCommandStart(ecMove)); }
void TToolDlg3::SelectCopyTool() { StartTool(EditCommandStart(ecCopy)); }
void TToolDlg3::SelectStretchTool() { StartTool(EditCommandStart(ecStretch)); }
void TToolDlg3::SelectEnvelopeTool() { StartTool(EditCommandStart(ecEnvelope)); }
void TToolDlg3::SelectAttributeTool() { StartTool(EditCommandStart(ecChangeAttributes)); }
