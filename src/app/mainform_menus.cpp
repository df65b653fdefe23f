// The main menu: captions, hints, help contexts, start states and group indices.
#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/paste_settings.h"
#include "platform/guard.h"
#include "window/mdichild.h"

namespace {

// An item's object name is the one scripts call it by.
QAction* item(QMenu* menu, const char* name, const char* caption, int helpContext = 0, const char* hint = nullptr) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (helpContext) a->setProperty("HelpContext", helpContext);
    if (hint) a->setStatusTip(QString::fromUtf8(hint));
    return a;
}

QMenu* submenu(QMenu* menu, const char* caption, int helpContext = 0) {
    QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
    if (helpContext) sub->menuAction()->setProperty("HelpContext", helpContext);
    return sub;
}

QMenu* topMenu(QWidget* owner, const char* caption, int groupIndex, int helpContext, const char* hint) {
    auto* menu = new QMenu(QString::fromUtf8(caption), owner);
    SetMenuGroupIndex(menu, groupIndex);
    menu->menuAction()->setProperty("HelpContext", helpContext);
    if (hint) menu->menuAction()->setStatusTip(QString::fromUtf8(hint));
    return menu;
}

QAction* ticked(QMenu* menu, const char* name, const char* caption) {
    QAction* a = item(menu, name, caption);
    a->setCheckable(true);
    a->setChecked(true);
    return a;
}

void connectHandler(TMainForm* form, QAction* a, void (TMainForm::*handler)()) {
    ConnectGuarded(a, &QAction::triggered, form, handler);
}

}  // namespace

void TMainForm::BuildMenus() {
    MenuMerger = new TMenuMerger(menuBar());
    menuBar()->setObjectName("MainMenu1");

    File1 = topMenu(this, "&File", 0, 7000, "ﾌｧｲﾙ操作に関するｺﾏﾝﾄﾞ");
    FileNewItem = item(File1, "FileNewItem", "新規作成", 9000, "新しいﾌｧｲﾙの作成");
    ConnectGuarded(FileNewItem, &QAction::triggered, this, [this] { FileNewItemClick(); });
    K22 = item(File1, "K22", "開く");
    OpenAgain = submenu(File1, "開き直す", 11000);
    for (int i = 0; i < 10; ++i) {
        OpenAgainItems[i] = item(OpenAgain, ("OpenAgain" + std::to_string(i)).c_str(), ("&" + std::to_string(i)).c_str());
        ConnectGuarded(OpenAgainItems[i], &QAction::triggered, this, [this, i] { OpenAgainClick(i); });
    }
    FileCloseItem = item(File1, "FileCloseItem", "閉じる", 12000, "ﾌｧｲﾙを閉じる");
    FileSaveItem = item(File1, "FileSaveItem", "上書き保存", 13000, "ﾌｧｲﾙを保存する");
    FileSaveAsItem = item(File1, "FileSaveAsItem", "名前を付けて保存.", 14000, "ﾌｧｲﾙに別の名前を付けて保存");
    File1->addSeparator();
    PrinterSetupItem = item(File1, "PrinterSetupItem", "ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ", 15000);
    PrintItem = item(File1, "PrintItem", "印刷", 16000);
    K6 = item(File1, "K6", "連続印刷", 18000);
    File1->addSeparator();
    K3 = item(File1, "K3", "図形選択", 19000);
    FigureRegisterItem = item(File1, "K4", "図形登録", 20000);
    File1->addSeparator();
    ImportMenu = submenu(File1, "ｲﾝﾎﾟｰﾄ", 21000);
    DXF1 = item(ImportMenu, "DXF1", "DXF");
    JWC1 = item(ImportMenu, "JWC1", "JWC");
    JWW1 = item(ImportMenu, "JWW1", "JWW");
    MPP1 = item(ImportMenu, "MPP1", "MPP");
    DWG1 = item(ImportMenu, "DWG1", "DWG");
    SFC1 = item(ImportMenu, "SFC1", "SFC");
    ExportMenu = submenu(File1, "ｲｸｽﾎﾟｰﾄ", 22000);
    DXF2 = item(ExportMenu, "DXF2", "DXF");
    JWC2 = item(ExportMenu, "JWC2", "JWC");
    JWW2 = item(ExportMenu, "JWW2", "JWW");
    MPP2 = item(ExportMenu, "MPP2", "MPP");
    EMF1 = item(ExportMenu, "EMF1", "EMF");
    WMF1 = item(ExportMenu, "WMF1", "WMF");
    SFC2 = item(ExportMenu, "SFC2", "SFC");
    DWG2 = item(ExportMenu, "DWG2", "DWG");
    PDF1 = item(ExportMenu, "PDF1", "PDF");
    SVG1 = item(ExportMenu, "SVG1", "SVG");
    VML1 = item(ExportMenu, "VML1", "VML");
    VML1->setVisible(false);
    MergeImportMenu = submenu(File1, "合成ｲﾝﾎﾟｰﾄ", 23000);
    MergeDxfItem = item(MergeImportMenu, "DXF3", "DXF");
    MergeJwcItem = item(MergeImportMenu, "JWC3", "JWC");
    MergeDxfItem->setEnabled(false);
    MergeJwcItem->setEnabled(false);
    MergeBitmapMenu = submenu(MergeImportMenu, "BMP,JPEG");
    MergeBitmapMenu->menuAction()->setObjectName("BMP3");
    auto named = [&](const char* caption, const char* name) { return item(MergeBitmapMenu, name, caption); };
    K13 = named("通常", "K13");
    K14 = named("背景を透明にする", "K14");
    K15 = named("枠を楕円にする", "K15");
    K16 = named("モノクローム", "K16");
    K901 = named("90°回転", "K901");
    K17 = named("反転色", "K17");
    K18 = named("黒白", "K18");
    K19 = named("淡色化", "K19");
    K20 = named("濃色化", "K20");
    K21 = named("彩色化", "K21");
    N11 = item(MergeImportMenu, "N11", "SusiePlug_in");
    MergeTxtItem = item(MergeImportMenu, "TXT2", "TXT");
    MergeDocItem = item(MergeImportMenu, "DOC1", "DOC");
    SIM1 = item(MergeImportMenu, "SIM1", "SIM");
    KQLS1 = item(File1, "KQLS1", "QLSﾌｧｲﾙへ連続変換", 24000);
    File1->addSeparator();
    FileExitItem = item(File1, "FileExitItem", "終了", 0, "ｱﾌﾟﾘｹｰｼｮﾝの終了");
    ConnectFileMenu();

    Edit1 = topMenu(this, "&Edit", 1, 26000, nullptr);
    CutItem = item(Edit1, "CutItem", "切り取り", 0, "削除してｸﾘｯﾌﾟﾎﾞｰﾄﾞに転送");
    CopyItem = item(Edit1, "CopyItem", "ｺﾋﾟｰ", 0, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞに転送");
    PasteItem = item(Edit1, "PasteItem", "貼り付け", 0, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付ける");
    for (QAction* a : {CutItem, CopyItem, PasteItem}) a->setEnabled(false);
    K5 = item(Edit1, "K5", "文字の検索・置換");
    PasteSpecialItem = item(Edit1, "SpecialPaste", "特別貼り付け");

    View1 = topMenu(this, "&View", 9, 36000, nullptr);
    ToolBar1 = ticked(View1, "ToolBar1", "SnapBox");
    ToolBox21 = ticked(View1, "ToolBox21", "DrawBox");
    ToolBox31 = ticked(View1, "ToolBox31", "ModifyBox");
    ColorBox1 = ticked(View1, "ColorBox1", "PropertyBox");
    StatusBar1 = ticked(View1, "StatusBar1", "StatusBar");
    View1->addSeparator();
    QMenu* align = submenu(View1, "ToolBoxの整列");
    K8 = item(align, "K8", "画面左");
    K9 = item(align, "K9", "画面右");
    K10 = item(align, "K10", "スクリーン左");
    K11 = item(align, "K11", "スクリーン右");
    const struct {
        QAction** item;
        const char* name;
        const char* caption;
    } layouts[] = {{&KToolBox2, "KToolBox2", "ToolBoxの合体（縦）"}, {&KToolBox3, "KToolBox3", "ToolBoxの合体（横）"},
                   {&KToolBox4, "KToolBox4", "Auto ToolBox"}, {&oolBox1, "oolBox1", "ToolBoxの一体化"}};
    for (const auto& l : layouts) {
        *l.item = item(View1, l.name, l.caption);
        (*l.item)->setCheckable(true);
    }
    View1->addSeparator();
    K12 = item(View1, "K12", "ユーザーToolBoxの作成");

    Window1 = topMenu(this, "&Window", 11, 38000, "ｳｨﾝﾄﾞｳ操作に関するｺﾏﾝﾄﾞ");
    WindowCascadeItem = item(Window1, "WindowCascadeItem", "重ねて表示", 0, "ｳｨﾝﾄﾞｳを重なりあうように並べ直す");
    WindowTileItem = item(Window1, "WindowTileItem", "縦に並べて表示", 0, "ｳｨﾝﾄﾞｳを重ならないように並べ直す");
    WindowTileHorizontalItem = item(Window1, "WindowTileHorizontalItem", "横に並べて表示");
    WindowArrangeItem = item(Window1, "WindowArrangeItem", "ｱｲｺﾝの整列", 0, "ｱｲｺﾝをｳｨﾝﾄﾞｳの下に並べ直す");
    WindowMinimizeItem = item(Window1, "WindowMinimizeItem", "すべてをｱｲｺﾝ化", 0, "すべてのｳｨﾝﾄﾞｳをｱｲｺﾝ状態にする");
    WindowRestoreItem = item(Window1, "WindowRestoreItem", "全てのアイコンの標準化");
    ConnectGuarded(Window1, &QMenu::aboutToShow, this, [this] { FillWindowList(); });

    Help1 = topMenu(this, "&Help", 12, 40000, "Help topics");
    QStyle* st = QApplication::style();
    HelpContentsItem = item(Help1, "HelpContentsItem", "目次");
    HelpContentsItem->setIcon(st->standardIcon(QStyle::SP_DialogHelpButton));
    HelpSearchItem = item(Help1, "HelpSearchItem", "ｷｰﾜｰﾄﾞで検索");
    HelpSearchItem->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    HelpHowToUseItem = item(Help1, "HelpHowToUseItem", "ﾍﾙﾌﾟの使い方");
    HelpHowToUseItem->setIcon(st->standardIcon(QStyle::SP_MessageBoxQuestion));
    Help1->addSeparator();
    HelpAboutItem = item(Help1, "HelpAboutItem", "ﾊﾞｰｼﾞｮﾝ情報");
    ConnectViewWindowHelpMenus();

    for (QMenu* m : {File1, Edit1, View1, Window1, Help1}) MenuMerger->AddFrameMenu(m);
}

void TMainForm::ConnectViewWindowHelpMenus() {
    auto on = [this](QAction* a, void (TMainForm::*handler)()) { connectHandler(this, a, handler); };
    on(K3, &TMainForm::K3Click);
    on(FigureRegisterItem, &TMainForm::K4Click);
    on(K5, &TMainForm::K5Click);
    on(K6, &TMainForm::K6Click);
    on(CutItem, &TMainForm::CutItemClick);
    on(CopyItem, &TMainForm::CopyItemClick);
    on(PasteItem, &TMainForm::PasteItemClick);
    on(PasteSpecialItem, &TMainForm::SpecialPasteClick);
    ConnectGuarded(View1, &QMenu::aboutToShow, this, [this] { View1Click(); });
    on(ToolBar1, &TMainForm::ToolBar1Click);
    on(ToolBox21, &TMainForm::ToolBox21Click);
    on(ToolBox31, &TMainForm::ToolBox31Click);
    on(ColorBox1, &TMainForm::ColorBox1Click);
    on(StatusBar1, &TMainForm::StatusBar1Click);
    on(K8, &TMainForm::K8Click);
    on(K9, &TMainForm::K9Click);
    on(K10, &TMainForm::K10Click);
    on(K11, &TMainForm::K11Click);
    on(KToolBox2, &TMainForm::KToolBox2Click);
    on(KToolBox3, &TMainForm::KToolBox3Click);
    on(KToolBox4, &TMainForm::KToolBox4Click);
    on(oolBox1, &TMainForm::oolBox1Click);
    on(K12, &TMainForm::K12Click);
    on(WindowCascadeItem, &TMainForm::WindowCascadeItemClick);
    on(WindowTileItem, &TMainForm::WindowTileItemClick);
    on(WindowTileHorizontalItem, &TMainForm::WindowTileHorizontalItemClick);
    on(WindowArrangeItem, &TMainForm::WindowArrangeItemClick);
    on(WindowMinimizeItem, &TMainForm::WindowMinimizeItemClick);
    on(WindowRestoreItem, &TMainForm::WindowRestoreItemClick);
    on(HelpContentsItem, &TMainForm::HelpContentsItemClick);
    on(HelpSearchItem, &TMainForm::HelpSearchItemClick);
    on(HelpHowToUseItem, &TMainForm::HelpHowToUseItemClick);
    on(HelpAboutItem, &TMainForm::HelpAboutItemClick);
    ConnectGuarded(GaibuEdit, &QLineEdit::returnPressed, this, [this] { GaibuEditKeyDown(Qt::Key_Return); });
}

void TMainForm::ConnectFileMenu() {
    auto on = [this](QAction* a, void (TMainForm::*handler)()) { connectHandler(this, a, handler); };
    on(K22, &TMainForm::K22Click);
    on(FileCloseItem, &TMainForm::FileCloseItemClick);
    on(FileSaveItem, &TMainForm::FileSaveItemClick);
    on(FileSaveAsItem, &TMainForm::FileSaveAsItemClick);
    on(DXF1, &TMainForm::DXF1Click);
    on(JWC1, &TMainForm::JWC1Click);
    on(JWW1, &TMainForm::JWW1Click);
    on(MPP1, &TMainForm::MPP1Click);
    on(DWG1, &TMainForm::DWG1Click);
    on(SFC1, &TMainForm::SFC1Click);
    on(DXF2, &TMainForm::DXF2Click);
    on(JWC2, &TMainForm::JWC2Click);
    on(JWW2, &TMainForm::JWW2Click);
    on(EMF1, &TMainForm::EMF1Click);
    on(WMF1, &TMainForm::WMF1Click);
    on(SFC2, &TMainForm::SFC2Click);
    on(DWG2, &TMainForm::DWG2Click);
    on(PDF1, &TMainForm::PDF1Click);
    on(SVG1, &TMainForm::SVG1Click);
    on(VML1, &TMainForm::VML1Click);
    on(KQLS1, &TMainForm::KQLS1Click);
    on(PrinterSetupItem, &TMainForm::N3Click);
    on(PrintItem, &TMainForm::Print1Click);
    on(FileExitItem, &TMainForm::FileExitItemClick);
    // The merge imports of DXF and JWC run the import commands into the active drawing.
    ConnectGuarded(MergeDxfItem, &QAction::triggered, this, [this] { MergeImport = 1; DXF1Click(); });
    on(MergeJwcItem, &TMainForm::JWC3Click);
    // Formats whose commands are not part of the program yet.
    auto notYet = [this](QAction* a, const std::string& format) {
        ConnectGuarded(a, &QAction::triggered, this, [format] { FormatNotAvailable(format); });
    };
    on(MPP2, &TMainForm::MPP2Click);
    on(K13, &TMainForm::K13Click);
    on(K14, &TMainForm::K14Click);
    on(K15, &TMainForm::K15Click);
    on(K16, &TMainForm::K16Click);
    on(K901, &TMainForm::K901Click);
    on(K17, &TMainForm::K17Click);
    on(K18, &TMainForm::K18Click);
    on(K19, &TMainForm::K19Click);
    on(K20, &TMainForm::K20Click);
    on(K21, &TMainForm::K21Click);
    on(N11, &TMainForm::N11Click);
    on(MergeTxtItem, &TMainForm::TXT2Click);
    on(MergeDocItem, &TMainForm::DOC1Click);
    on(SIM1, &TMainForm::SIM1Click);
    ConnectGuarded(MergeBitmapMenu, &QMenu::aboutToShow, this, [this] { BMP3Click(); });
    for (QAction* a : MergeImportMenu->actions())
        if (!a->menu() && a != MergeDxfItem && a != MergeJwcItem && a != N11 && a != MergeTxtItem && a != MergeDocItem &&
            a != SIM1)
            notYet(a, a->text().toStdString());
    ConnectGuarded(OpenAgain, &QMenu::aboutToShow, this, [this] { SetRecentFileCaptions(); });
}

// The open drawing windows under the Window menu; the active one ticked.
void TMainForm::FillWindowList() {
    for (QAction* a : windowListActions_) {
        Window1->removeAction(a);
        delete a;
    }
    windowListActions_.clear();
    auto windows = childWindows();
    if (windows.empty()) return;
    windowListActions_.push_back(Window1->addSeparator());
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        auto* child = qobject_cast<TMDIChild*>(w->widget());
        QString caption = child ? QString::fromStdString(child->Caption()) : w->windowTitle();
        QAction* a = Window1->addAction(QString("&%1 %2").arg(++n).arg(caption));
        a->setCheckable(true);
        a->setChecked(w == MdiArea->activeSubWindow());
        ConnectGuarded(a, &QAction::triggered, this, [this, w] { MdiArea->setActiveSubWindow(w); });
        windowListActions_.push_back(a);
    }
}

void TMainForm::UpdateMenuItems() {
    const int n = MDIChildCount();
    const bool any = n > 0;
    for (QAction* a : {FileCloseItem, FileSaveItem, FileSaveAsItem, CutItem, CopyItem, PasteItem, PasteSpecialItem,
                       WindowCascadeItem, WindowTileItem, WindowTileHorizontalItem, WindowArrangeItem,
                       WindowMinimizeItem, PrintItem, MergeImportMenu->menuAction(), MergeDxfItem, MergeJwcItem,
                       MergeBitmapMenu->menuAction(), MergeTxtItem, MergeDocItem, ExportMenu->menuAction(), DXF2, JWC2, MPP2, K3,
                       FigureRegisterItem, K5, View1->menuAction(), Edit1->menuAction()})
        a->setEnabled(any);
    Window1->menuAction()->setEnabled(n > 1);
}
