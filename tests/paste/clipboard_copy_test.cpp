// ｺﾋﾟｰ: the drawing as the recorded calls of the copy, and what reaches the clipboard.
#include <functional>
#include <sstream>
#include <QComboBox>
#include <QImage>
#include "paste/clipboard.h"
#include "platform/clipboard.h"
#include "platform/metafile.h"
#include "platform/metafile_write.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace {

// Checks how the entities of a drawing become metafile records, EMF bytes and clipboard contents.
// A test fills the shared entity template with add(), adjusts its fields and then calls
// AddEntityFromTemplate(), which puts the entity in the drawing, so changes must come before that
// call. RecordDrawingCopy() turns the drawing into a TMetafile, and summary() flattens its records
// into one comparable line. The later tests compare the streamed EMF with the recorded one and
// read back what CopyMetafile() leaves on the clipboard.
class ClipboardCopy : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        setPlainView(400, 300);
        ScaleDenominator = 100;   // 0.25 canvas units per world millimetre
        // The copy has 25 units per paper millimetre: 420 x 297 gives 10500 x 7425, and at 1/100 a
        // world millimetre is 25 / 100 = 0.25.
        PaperWidth = 420;
        PaperHeight = 297;
    }
public:
    // Returns the template itself, so a caller can still set colour, layer or text before adding
    // it. It is public because the test bodies call it through a ClipboardCopy reference, which
    // C++ refuses for a protected member of the base class.
    TDrawEntity& add(uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0) {
        TDrawEntity& t = entityTemplate(kind, 1);
        t.LineType = 1;
        t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2, t.Z1 = z1, t.Z2 = z2;
        return t;
    }
protected:
    static std::string summary(const TMetafile& m) {
        // Indexed by the numeric value of TMetaOp, so the names must stay in the order of that
        // enum.
        static const char* names[] = {"MoveTo", "LineTo", "Polyline", "Polygon", "Rectangle", "Ellipse", "Arc",
                                      "Pie", "Chord", "TextOut"};
        std::ostringstream out;
        for (const TMetaRecord& r : m.Records()) {
            out << (size_t(r.Op) < std::size(names) ? names[size_t(r.Op)] : "other");
            // Eight arguments are enough for an Arc or Pie (box, start point, end point). Longer
            // lists are point lists and are shown as a count of x, y pairs, so 720 arguments print
            // as [360].
            if (r.Args.size() <= 8)
                for (int a : r.Args) out << ' ' << a;
            else
                out << " [" << r.Args.size() / 2 << ']';
            if (r.Op == TMetaOp::TextOut) out << " '" << r.Text() << "' " << r.Font().Log.lfHeight << 'x' << r.Font().Log.lfWidth;
            out << ';';
        }
        return out.str();
    }
};

// Taken before and after a recording to show that the copy leaves the entities alone. It covers
// kind, coordinates and colour; a change to layer, step, line type or text would not show here.
std::string fields(uint8_t d) {
    std::ostringstream out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        out << int(e.Kind) << ' ' << e.X1 << ' ' << e.Y1 << ' ' << e.X2 << ' ' << e.Y2 << ' ' << e.Z1 << ' ' << e.Z2
            << ' ' << e.Colour << ';';
    return out.str();
}

TEST_F(ClipboardCopy, EachKindIsRecordedByItsRuleAndTheDrawingStaysAsItWas) {
    struct Case {
        const char* what;
        std::function<void(ClipboardCopy&)> build;
        std::string records;
    };
    // Wraps a change to the template into a build step: f runs between add() and
    // AddEntityFromTemplate(). It is captured by value because the returned lambda outlives this
    // call.
    auto one = [](std::function<void(TDrawEntity&)> f) {
        return [f](ClipboardCopy& t) {
            f(t.add(ekLine, 0, 0, 400, 800));
            AddEntityFromTemplate();
        };
    };
    // Centre (1000, 1000) and radius 400 map to centre 250 and box 150 to 350. The last four
    // numbers of a record are where the two rays meet that box: at 200 degrees x is 150 and y is
    // 250 + 100 * tan 20 = 286.
    auto arc = [](uint8_t kind, float z1, float z2) {
        return [=](ClipboardCopy& t) {
            t.add(kind, 1000, 1000, 400, 0, z1, z2);
            AddEntityFromTemplate();
        };
    };
    // For a text the LineType field carries the size, which is why size 13 is skipped just like a
    // line of type 13. Size 1500 gives a height of 38, and y = 2000 maps to 500, so the text is
    // placed at 500 - 38 = 462.
    auto text = [](int32_t size, float x, float y, const char* s) {
        return [=](ClipboardCopy& t) {
            TDrawEntity& e = t.add(ekText, x, y, 0, 0);
            e.LineType = size, e.Text = s;
            AddEntityFromTemplate();
        };
    };
    const Case cases[] = {
        {"empty drawing", [](ClipboardCopy&) {}, ""},
        {"a line", one([](TDrawEntity&) {}), "Polyline 0 0 100 200;"},
        {"undone", one([](TDrawEntity& e) { e.Step = 2; }), ""},
        {"deleted", one([](TDrawEntity& e) { e.Step = -1; }), ""},
        {"white", one([](TDrawEntity& e) { e.Colour = 0xFFFFFF; }), ""},
        {"auxiliary", one([](TDrawEntity& e) { e.LineType = 13; }), ""},
        {"a text of size field 13", text(13, 0, 0, "x"), ""},
        {"hidden layer",
         [one](ClipboardCopy& t) {
             one([](TDrawEntity& e) { e.Layer = 3; })(t);
             LayerVisible[t.d][0][3] = 0;
         },
         ""},
        {"arc 0 to 360", arc(ekArc, 0, 360), ""},
        {"arc 350 to 370 as to 10", arc(ekArc, 350, 370), "Arc 150 150 350 350 350 268 350 232;"},
        {"sector as pie", arc(ekSector, 0, 90), "Pie 150 150 350 350 350 250 250 150;"},
        {"ray at 45", arc(ekArc, 45, 200), "Arc 150 150 350 350 350 150 150 286;"},
        {"ray at 135", arc(ekArc, 135, 200), "Arc 150 150 350 350 150 150 150 286;"},
        {"ray at 315", arc(ekArc, 315, 200), "Arc 150 150 350 350 350 350 150 286;"},
        {"a circle", [](ClipboardCopy& t) { t.add(ekCircle, 600, 600, 1400, 1400); AddEntityFromTemplate(); },
         "Ellipse 150 150 350 350;"},
        {"a point", [](ClipboardCopy& t) { t.add(ekPoint, 1000, 1000, 1000, 1000); AddEntityFromTemplate(); },
         "Ellipse 249 249 251 251;"},
        {"text 1500 at 1/100", text(1500, 1000, 2000, "ab"), "TextOut 250 462 'ab' 38x19;"},
        {"an ellipse", [](ClipboardCopy& t) { t.add(ekEllipse, 1000, 1000, 400, 0.5f); AddEntityFromTemplate(); },
         "Polygon [360];"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new list, so that entities of the previous case cannot add
        // records.
        FreeDrawingLists(d);
        DrawingEntities[d] = new TDList;
        // One case hides a layer; without this reset its setting would carry over into the cases
        // after it.
        for (auto& group : LayerVisible[d]) group.fill(1);
        CurrentDrawing = d;
        c.build(*this);
        // Taken after the build, so that only changes made by the recording can make the last
        // check fail.
        const std::string before = fields(d);
        TMetafile m;
        RecordDrawingCopy(d, m);
        EXPECT_EQ(m.Width, 10500);
        EXPECT_EQ(m.Height, 7425);
        EXPECT_EQ(summary(m), c.records);
        EXPECT_EQ(fields(d), before);
    }
}

TEST_F(ClipboardCopy, ElliptialArcsVerticalTextsAndPaperSizes) {
    // 300 to 60 runs through 0: 121 whole degrees, the end, then the end again.
    TDrawEntity& a = add(ekEllipticalArc, 1000, 1000, 400, 0.5f, 300, 60);
    AddEntityFromTemplate();
    TDrawEntity& v = add(ekText, 1000, 2000, 0, 0);
    // PolyIndex -1 makes the text vertical, which shows below as "@" before the face name. Width 0
    // goes with the normal weight of 400.
    v.LineType = 1500, v.Text = "縦", v.PolyIndex = -1, v.Width = 0;
    AddEntityFromTemplate();
    (void)a;
    // 420.5 * 25 is 10512.5, and the expected width of 10512 shows that the fraction is dropped.
    PaperWidth = 420.5f;
    PaperHeight = 594;
    TMetafile m;
    RecordDrawingCopy(d, m);
    EXPECT_EQ(m.Width, 10512);
    EXPECT_EQ(m.Height, 14850);
    ASSERT_EQ(m.Records().size(), 2u);
    const TMetaArgs& p = m.Records()[0].Args;
    // The list is filled up to 360 points, two numbers each, by repeating the end point.
    ASSERT_EQ(p.size(), 720u);
    // The radii are 100 and 50 around (250, 250). At 300 degrees x is 250 + 50 = 300 and y is 250
    // + 43.3, rounded to 293.
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 2), (std::vector<int>{300, 293}));
    // Point 60 is 300 + 60 degrees, a full turn, so it lies at the right end of the ellipse.
    EXPECT_EQ(std::vector<int>(p.begin() + 120, p.begin() + 122), (std::vector<int>{350, 250}));
    // Point 121 is the end that follows the 121 whole degrees, and it equals the last of the 360
    // points.
    EXPECT_EQ(std::vector<int>(p.begin() + 242, p.begin() + 244), (std::vector<int>{p[718], p[719]}));
    // The arc is stored as a polygon, so a clear brush is needed to keep it from being filled.
    EXPECT_EQ(m.Records()[0].Brush.Style, bsClear);
    const QComboBox* fonts = TheMainWindow()->ComboBox2;
    const std::string face = fonts && fonts->count() ? fonts->itemText(0).toStdString() : "";
    EXPECT_EQ(m.Records()[1].Font().Log.lfFaceName, "@" + face);
    EXPECT_EQ(m.Records()[1].Font().Log.lfWeight, 400);
    // An elliptical arc of a whole turn or more keeps every point it needs.
    FreeDrawingLists(d);
    DrawingEntities[d] = new TDList;
    add(ekEllipticalArc, 1000, 1000, 400, 0.5f, 0, 400);
    AddEntityFromTemplate();
    // m still holds two records from the first recording; finding one afterwards shows that
    // recording replaces the old contents.
    RecordDrawingCopy(d, m);
    ASSERT_EQ(m.Records().size(), 1u);
    // 0 to 400 has 401 whole degrees plus the end, which is 402 points, more than the usual 360.
    EXPECT_EQ(m.Records()[0].Args.size(), 2u * 402);
}

// The EMF written as the copy is drawn is the recorded copy written out,
// byte for byte: every kind, fonts and line types changing, and an empty drawing.
TEST_F(ClipboardCopy, TheCopysEmfIsTheRecordedCopyWrittenOut) {
    // Results come back through references because ASSERT_TRUE needs a function that returns void.
    // Dividing by 25 turns the recorded size back into paper millimetres for the EMF frame.
    auto emfs = [&](std::string& streamed, std::string& written) {
        ASSERT_TRUE(CopyDrawingAsEmf(d, streamed));
        TMetafile m;
        RecordDrawingCopy(d, m);
        ASSERT_TRUE(SaveEmfBytes(m, written, m.Width / 25.0, m.Height / 25.0));
    };
    std::string streamed, written;
    emfs(streamed, written);
    EXPECT_EQ(streamed, written) << "the frame alone";
    add(ekLine, 0, 0, 1680, 1188).LineType = 2;
    AddEntityFromTemplate();
    add(ekCircle, 600, 600, 1400, 1400);
    AddEntityFromTemplate();
    add(ekSector, 1000, 1000, 400, 0, 0, 90);
    AddEntityFromTemplate();
    add(ekArc, 1000, 1000, 400, 0, 45, 200).LineType = 5;
    AddEntityFromTemplate();
    add(ekEllipticalArc, 1000, 1000, 400, 0.5f, 300, 60);
    AddEntityFromTemplate();
    add(ekEllipse, 1000, 1000, 400, 0.5f);
    AddEntityFromTemplate();
    add(ekPoint, 1000, 1000, 1000, 1000);
    AddEntityFromTemplate();
    // The first two texts share a font, the third changes height and turns vertical, so both
    // keeping and replacing a font are covered.
    for (int32_t height : {1500, 1500, 2500}) {
        TDrawEntity& t = add(ekText, 1000, 2000, 0, 0);
        t.LineType = height, t.Text = "図 ab", t.PolyIndex = height == 2500 ? -1 : 0;
        AddEntityFromTemplate();
    }
    emfs(streamed, written);
    EXPECT_EQ(streamed, written);
    // Guards against the comparison passing on two outputs that are nearly empty.
    EXPECT_GT(streamed.size(), 1000u);
}

// The clipboard holds the program's own EMF and a PNG of W x H on white, nothing else.
TEST_F(ClipboardCopy, TheClipboardHoldsTheTwoTypesOnly) {
    // Text is put there first, so the check of the types also shows that a copy removes what was
    // on the clipboard.
    ClipboardPut({{"text/plain", "earlier"}});
    add(ekLine, 0, 0, 1680, 1188);
    AddEntityFromTemplate();
    PaperWidth = 42;
    PaperHeight = 29.7f;
    // CopyMetafile() takes no drawing number, so the current drawing has to be set.
    CurrentDrawing = d;
    CopyMetafile();
    std::vector<std::string> types = ClipboardTypes();
    // Sorted so that the check does not depend on the order in which the types are listed.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"application/x-qelvra-emf", "image/png"}));
    std::string emf, png;
    ASSERT_TRUE(ClipboardGet(OwnMetafileMime, emf));
    ASSERT_TRUE(ClipboardGet("image/png", png));
    TMetafile back;
    ASSERT_TRUE(back.LoadFromStream(emf));
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(png), "png"));
    // 42 * 25 = 1050 and 29.7 * 25 = 742.5, which the picture rounds up to 743.
    EXPECT_EQ(image.size(), QSize(1050, 743));
    EXPECT_EQ(image.pixelColor(1049, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // The line runs from (0, 0) to (420, 297) in pixels, so its middle is at (210, 148.5).
    EXPECT_EQ(image.pixelColor(210, 149), QColor(Qt::black));
}

}  // namespace
