// The main window's own events: creation, show, paint, timer, resize, close,
// and the owner-drawn status panel.
#include <chrono>
#include <filesystem>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include "state/appstate.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "dialogs/settings_file.h"
#include "app/splash.h"
#include "app/statusline.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/env_settings.h"
#include "state/part_settings.h"
#include "exchange/exchange_settings.h"
#include "macro/macro_file.h"
#include "figures/jw_opt_convert.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "output/print_settings.h"
#include "state/palette_settings.h"
#include "state/paste_settings.h"
#include "platform/cursors.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "paste/spi.h"
#include "paste/spi_bitmap.h"
#include "app/settings.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/screen.h"
#include "render/render_settings.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/text_settings.h"
#include "state/opening_settings.h"
#include "state/rectangle_settings.h"
#include "view3d/d3view.h"
#include "state/view3d_settings.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// The twelve screen cursors in the order they are numbered; there is no CURSOR4.
constexpr const char* cursorNames[12] = {"CURSOR1", "CURSOR2",  "CURSOR5",  "CURSOR6",  "CURSOR3",  "CURSOR7",
                                         "CURSOR8", "CURSOR9", "CURSOR10", "CURSOR11", "CURSOR12", "CURSOR13"};

void freeWorkObjects() {
    FreeFigureList(SelectionBuffer);
    FreeFigureList(CopyBuffer);
    FreeFigureList(PlaceBuffer);
    FreeFigureList(LibraryBuffer);
    FreeBitmapItemList(HeldBitmapItems);
    FreeMetafileItemList(HeldMetafileItems);
    delete PendingBitmap;
    PendingBitmap = nullptr;
    delete PendingMetafile;
    PendingMetafile = nullptr;
    delete FillBitmap;
    FillBitmap = nullptr;
    delete FillMetafile;
    FillMetafile = nullptr;
    BitmapItemBTemplate.Bitmap = TBitmap();
}

void startValuesOfSettings() {
    PointKind = 3;
    JujiColor = 0x808080;
    JujiSenshu = 3;
    PointPrintRadius = 3;
    BitmapPatternScale = 1;
    DxfPolyline = depoly = Snap = Toumei = kabe = Obichange = ShowMemoryStatus = MergeImport = Is3DView = 0;
    AppClosing = SkipTemplateOnce = 0;
    ToolLeft = MemoryPriority = SmoothDrawing = Shosaiido = Beep = ShowDetail = SelectionFilter = 1;
    FontSizeFollowsScale = CastShadows3D = 1;
    ObiColor = BrushColour = BackColour = 0xFFFFFF;
    ObiFontColor = PenColour = 0;
    ObiPos = 1;
    BrushPattern = 1;
    FSize = FSSize = 15;
    DensetuFont = 25;
    OrthoSnapCount = 4.0f;
    SunpoOff = 0.0f;
    SunpoKankaku = 5.0f;
    Snappixel = 10;
    ElevationKind = 0;
    ElevationA = 60.0f;
    StampDiameter = 10 * ScaleDenominator;
    HatchAngle = 45.0f;
    HatchPitch = 30 * ScaleDenominator;
    HatchLinePitch = 1 * ScaleDenominator;
    HatchVerticalPitch = 100.0f;
    HatchKind = 0;
    HatchCross = 0;
    SnapGrid = SnapEndpoint = SnapIntersection = SnapOnLine = SnapMidpoint = SnapTangent = 0;
    ChamferSide1 = ChamferSide2 = ChamferSlant = 20.0f;
    ChamferCommand = 16;
    SweepTopRatioX = SweepTopRatioY = 1.0f;
    RoofL1 = 85.0f, RoofL2 = 40.0f, RoofL3 = 85.0f, RoofL4 = 40.0f, RoofT1 = 148.0f, RoofT2 = 1.0f;
    CircleDivisionAngle = 15;
    View3DElevation = 0.1f;
    for (int i = 1; i <= 7; ++i) SpecialLayers[i] = -1;
    UserToolTitleColor = 0xFF;
    UserToolTitleFontColor = 0xFFFFFF;
    backupinterval = 60;
    DoorT1 = 10.0f;
    DoorX = 25.0f;
    OpeningWork[2] = 15.0f;
    DoorDims[3] = 70.0f;
    SectionOpeningDefault = 75.0f;
    PatternBitmapSize = -1.0f;
    ArrowLength = 2.0f;
    ArrowWidth = 1.0f;
    WallBaseWidth = 65.0f;
    sitajip = 450.0f;
    for (auto* s : {&siage1, &siage2}) (*s)[1] = 12.5f, (*s)[2] = 9.5f, (*s)[3] = 0.0f;
    for (int i = 1; i <= 17; ++i) PrtSenshu[i][1] = 1.0f, PrtSenshu[i][2] = 1.0f, PrtSenshu[i][3] = 10.0f;
    WorkMarkCounter = 0;
    CurrentDrawing = 0;
    DrawingCount = 0;
    MemoryPriorityApplied = 1;
    SikakuNChamferKind = 3;
}

int32_t minutesSinceStart() {
    using namespace std::chrono;
    return int32_t(duration_cast<minutes>(steady_clock::now().time_since_epoch()).count());
}

float BackMarginForScreenWidth(int widthPixels) { return widthPixels >= 1280 ? 0.25f : 0.5f; }

}  // namespace

void TMainForm::startPlugins() {
    if (SPIsInstance) return;   // one manager in the program
    RegisterPluginPictureClass();
    SPIs1 = std::make_unique<TSPIs>();
    SPIs1->GraphicPreview = true;
    SPIs1->OnSearch = [this](TSPIs&, TSPI& spi, bool& accept) { SPIs1Search(spi, accept); };
    // Plug-ins are code: they load only from the folder the user named.
    if (UseSettingsFile) SPIs1->SusieFolder = TIniFile(ProgramSettingsFilePath()).ReadString("Susie", "Path", "");
    SPIs1->Loaded();
}

void TMainForm::FormCreate() {
    // Fonts: every screen font, and the vertical-writing faces among the first 101.
    ComboBox1->clear();
    ComboBox2->clear();
    const auto& fonts = ScreenFonts();
    for (const auto& f : fonts) ComboBox1->addItem(QString::fromStdString(f));
    for (int i = 0; i < int(fonts.size()) && i <= 100; ++i)
        if (!fonts[i].empty() && fonts[i][0] == '@') ComboBox2->addItem(QString::fromStdString(fonts[i].substr(1)));
    DefaultFontIndex = ComboBox2->findText("ＭＳ ゴシック");
    if (ComboBox2->currentIndex() < 0) ComboBox2->setCurrentIndex(DefaultFontIndex);

    BackColour = 0xFFFFFF;   // the slots take the background colour of the start
    ResetDrawingSlotsAtStart(BackColour);
    for (int i = 0; i < 12; ++i) ScreenCursors[i + 1] = LoadCursorResource(cursorNames[i]);
    freeWorkObjects();
    SelectionBuffer = TDList::Init();
    CopyBuffer = TDList::Init();
    PlaceBuffer = TDList::Init();
    LibraryBuffer = TDList::Init();
    HeldBitmapItems = TDList::Init();
    HeldMetafileItems = TDList::Init();
    PendingBitmap = new TBitmap();
    BitmapItemBTemplate.Bitmap = TBitmap();
    PendingMetafile = new TMetafile();

    TemplateIniName = "Default.QEL";
    BackMargin = BackMarginForScreenWidth(ScreenWidthInUse());

    PaperWidth = 420.5f;   // File > New gives 420
    PaperHeight = 297;
    ScaleDenominator = 100;
    ViewWidth = centralWidget()->width();
    ViewHeight = centralWidget()->height() - StatusLine->height();
    Zoom = ViewHeight / PaperHeight;
    CurrentGroup = 0;
    CurrentLayer = 0;
    GroupScale.fill(1.0f);

    DataFolder = ProgramFolder() + "/QelDat";
    dwgconverter.clear();
    ZukeiInitialDir.clear();
    ZukeiInitialDir2.clear();
    UserToolTitle = "User";
    for (auto& kind : FittingFigureFiles)
        for (auto& row : kind) row.fill("");
    for (auto& kind : FittingFigureFolders) kind.fill("");
    FittingFigureStamps = {};

    startValuesOfSettings();
    CommandLineDone = 0;
    startPlugins();
}

void TMainForm::SPIs1Search(TSPI& spi, bool& accept) { accept = dynamic_cast<TInSPI*>(&spi) != nullptr; }

void TMainForm::FormShow() {
    // The screen's measure is the start value that the settings file may replace.
    Monitor = float(ScreenWidthMm());
    if (UseSettingsFile) {
        ReadProgramSettings();
        SeedDefaultSettingsFile();
    }
    // The full screen, also where no window manager maximises the window.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    ScreenWidthPixels = ScreenWidthInUse();
    CaptionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    MenuHeight = menuBar()->sizeHint().height();
    BackupLastMinute = minutesSinceStart();
    MmPerPixel = ScreenWidthPixels > 0 ? Monitor / ScreenWidthPixels : 0;
    if (UserToolEnable) CreateUserToolbox();
    if (BackColour > 0xFFFFF0) BackColour = 0xFFFFFF;
    SetRecentFileCaptions();
    ShowDwgItems(!dwgconverter.empty());
    FileListBox1->clear();
    for (const std::string& name : MacroFileNames()) FileListBox1->addItem(QString::fromStdString(name));
    if (!D3VIEW) D3VIEW = new TD3VIEW(this);
    UpdateMenuItems();
    Timer1->start();
}

void TMainForm::FormPaint() {
    Label1->move((centralWidget()->width() - 85) / 2, Panel1->height() / 2 + 30);
    HandleCommandLineOnce();
}

// Files named on the command line are read once start-up is over, each as a
// step of its own: one that fails does not keep the others from opening.
void TMainForm::HandleCommandLineOnce() {
    if (Label1->isHidden() || CommandLineDone || CommandLineFiles.empty()) return;
    CommandLineDone = 1;
    MergeImport = 0;
    for (const auto& file : CommandLineFiles) RunGuarded([&] { OpenFileByExtension(file); });
}

void TMainForm::Timer1Timer() {
    if (!OpenDlg && !Panel4->isHidden()) {
        Label1->show();
        QPalette pal = Panel4->palette();
        pal.setColor(QPalette::Window, toQColor(clSilver));
        pal.setColor(QPalette::WindowText, Qt::white);
        Panel4->setPalette(pal);
        Panel4Caption->setPalette(pal);
        update();
    }
    if (!Label1->isHidden() && !CommandLineDone && !CommandLineFiles.empty()) {
        HandleCommandLineOnce();
        ArrangeAfterOpen(*this);
    }
    // Nothing is left for the timer once start-up is over.
    if (!Label1->isHidden() && (CommandLineDone || CommandLineFiles.empty())) Timer1->stop();
}

void TMainForm::FormResize() {
    if (!Label1) return;
    Label1->move((centralWidget()->width() - 85) / 2, Label1->y());
    update();
}

void TMainForm::StatusLineDrawPanel(QPainter& canvas, const QRect& rect) {
    if (GaibuEdit->isVisible())
        GaibuEdit->move(rect.right() - GaibuEdit->width() + 1, rect.top() + 1);
    const std::string& text = StatusLine->Text(1);
    if (text.empty()) {
        canvas.fillRect(rect, Qt::white);
        StatusWarning = 0;
        return;
    }
    canvas.fillRect(rect, Qt::black);
    const bool external = ToolMode == tmExternalTransform || ExtTransformLine > 0;
    TColor colour = StatusWarning ? clRed : external ? clAqua : clYellow;
    canvas.setPen(toQColor(colour));
    QRect textRect = rect.adjusted(0, 2, 0, 0);
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    StatusWarning = 0;
}

bool TMainForm::FormClose() {
    MdiArea->closeAllSubWindows();
    if (MDIChildCount() > 0) return false;   // a drawing window was kept open by its user
    // Only once the program really ends: a figure dialog may still show them.
    RemoveConvertedFittings();
    AppClosing = 1;
    if (UseSettingsFile) WriteProgramSettings();
    // The whole-view window closes here once it exists.
    freeWorkObjects();
    FreeDrawingLists(BatchSlot);
    Timer1->stop();
    return true;
}

void TMainForm::FormDestroy() { disconnect(MdiArea, nullptr, this, nullptr); }
