// The full repaint of a drawing of 100,000 entities of one kind at a time,
// each against bare QPainter drawing the same primitives of about the same
// size on an image of the same size. The last lines printed give the ratio
// of each kind: full repaint time over bare QPainter time.
#include <benchmark/benchmark.h>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>
#include "state/appstate.h"
#include "state/workingview.h"
#include "bench_drawing.h"
#include "platform/fonts.h"
#include "platform/metafile.h"
#include "platform/programstate.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "render/texts.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/requests.h"

namespace {

constexpr int PaintW = 1600, PaintH = 1000, Entities = 100000;
// Each case runs this often; the ratios take the fastest run of each side.
constexpr int Repeats = 5;

// Pixels drawn, so that both sides can be seen to draw about the same.
double inkedPixels(const QImage& img) {
    double n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) n += (line[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    return n;
}

// One primitive in pixels: a segment (x, y)-(x2, y2), or a shape centred on
// (x, y) of radius r with angles a (start, rotation) and b (sweep, ratio).
struct Prim {
    int x, y, x2, y2, r;
    double a, b;
    int colour;
    int text;
};

const char* const Texts[] = {"寝室", "A-101", "W1800", "洋室 6帖", "LDK", "収納", "EV", "D-3"};

// Every text of a drawing its own, as dimension values, room numbers and
// notes are: the text of primitive i is its word and i. Made once, before
// either side is timed.
const std::vector<std::string>& labels(const std::vector<Prim>& ps) {
    static std::vector<std::string> made;
    if (made.size() != ps.size()) {
        made.clear();
        for (size_t i = 0; i < ps.size(); ++i) made.push_back(Texts[ps[i].text] + std::to_string(i));
    }
    return made;
}

std::vector<Prim> primitives(int count, int seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(0, PaintW - 1), y(0, PaintH - 1), d(-12, 12), r(3, 40), deg(0, 359),
        sweep(10, 350), col(0, 0xFFFFFF), txt(0, int(std::size(Texts)) - 1);
    std::uniform_real_distribution<double> ratio(0.3, 1.0);
    std::vector<Prim> out;
    for (int i = 0; i < count; ++i) {
        Prim p{};
        p.x = x(rng), p.y = y(rng);
        p.x2 = std::clamp(p.x + d(rng), 0, PaintW - 1), p.y2 = std::clamp(p.y + d(rng), 0, PaintH - 1);
        p.r = r(rng);
        p.a = deg(rng), p.b = sweep(rng);
        p.colour = col(rng);
        p.text = txt(rng);
        if (i % 3 == 0) p.b = ratio(rng);
        out.push_back(p);
    }
    return out;
}

// Text heights of 8 to 20 pixels; one text in ten turned.
int textHeight(const Prim& p) { return 8 + p.r % 13; }
int textAngle(const Prim& p) { return p.r % 10 == 0 ? int(p.a) : 0; }

// Figures of four edges: a square of side r, filled solid or, one in four, hatched.
bool hatched(const Prim& p) { return p.text % 4 == 0; }

// The fonts of the bare side, made before drawing as any program would.
const QFont& bareFont(int height) {
    static std::map<int, QFont> fonts;
    auto it = fonts.find(height);
    if (it == fonts.end()) {
        TLogFont lf;
        lf.lfHeight = height;
        lf.lfFaceName = DefaultTextFace;
        it = fonts.emplace(height, FontFromLog(lf)).first;
    }
    return it->second;
}

void bareText(QPainter& p, int x, int y, int height, int angle, const std::string& s) {
    const QFont& f = bareFont(height);
    p.setFont(f);
    if (angle) p.setTransform(QTransform::fromTranslate(x, y).rotate(-angle));
    else p.setTransform(QTransform::fromTranslate(x, y));
    p.drawText(0, QFontMetrics(f).ascent(), QString::fromStdString(s));
}

// A plan's room names: one face at one size, each name its own.
constexpr int RoomNameHeight = 13;
const std::vector<std::string>& roomNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int i = 0; i < Entities; ++i) v.push_back("居間" + std::to_string(i));
        return v;
    }();
    return names;
}

struct Kind {
    const char* name;
    int count;                                   // primitives; entities are made from them
    void (*build)(const std::vector<Prim>&);     // the drawing
    void (*bare)(QPainter&, const std::vector<Prim>&);
};

const Kind Kinds[] = {
    {"lines", Entities,
     [](const std::vector<Prim>& ps) {
         for (const Prim& p : ps) AddBenchEntity(ekLine, p.x, p.y, p.x2, p.y2);
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         for (const Prim& p : ps) q.drawLine(p.x, p.y, p.x2, p.y2);
     }},
    {"circles", Entities,
     [](const std::vector<Prim>& ps) {
         for (const Prim& p : ps) AddBenchEntity(ekCircle, p.x - p.r, p.y - p.r, p.x + p.r, p.y + p.r);
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         for (const Prim& p : ps) q.drawEllipse(QRect(p.x - p.r, p.y - p.r, 2 * p.r, 2 * p.r));
     }},
    {"arcs", Entities,
     [](const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             TDrawEntity& e = AddBenchEntity(ekArc, p.x, p.y, p.r, 0);
             e.Z1 = float(p.a), e.Z2 = float(p.a + std::max(p.b, 10.0));
         }
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         for (const Prim& p : ps)
             q.drawArc(QRect(p.x - p.r, p.y - p.r, 2 * p.r, 2 * p.r), int(p.a * 16), int(std::max(p.b, 10.0) * 16));
     }},
    {"ellipses", Entities,
     [](const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             TDrawEntity& e = AddBenchEntity(ekEllipse, p.x, p.y, p.r, float(std::min(p.b, 1.0)));
             e.Z1 = float(p.a);
         }
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             q.setTransform(QTransform::fromTranslate(p.x, p.y).rotate(-p.a));
             q.drawEllipse(QPointF(0, 0), p.r, p.r * std::min(p.b, 1.0));
         }
     }},
    {"texts", Entities,
     [](const std::vector<Prim>& ps) {
         for (size_t i = 0; i < ps.size(); ++i) {
             const Prim& p = ps[i];
             TDrawEntity& e = AddBenchEntity(ekText, p.x, p.y, p.x, p.y);
             e.Text = labels(ps)[i];
             e.LineType = 10 * textHeight(p);
             e.Pattern = textAngle(p);
             e.BrushStyle = 0;
             e.DrawMode = 0;
         }
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         const std::vector<std::string>& texts = labels(ps);
         for (size_t i = 0; i < ps.size(); ++i) {
             const Prim& p = ps[i];
             bareText(q, p.x, p.y - textHeight(p), textHeight(p), textAngle(p), texts[i]);
         }
     }},
    {"room names", Entities,
     [](const std::vector<Prim>& ps) {
         for (size_t i = 0; i < ps.size(); ++i) {
             TDrawEntity& e = AddBenchEntity(ekText, ps[i].x, ps[i].y, ps[i].x, ps[i].y);
             e.Text = roomNames()[i];
             e.LineType = 10 * RoomNameHeight;
             e.Pattern = 0;
             e.BrushStyle = 0;
             e.DrawMode = 0;
         }
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         const QFont& f = bareFont(RoomNameHeight);
         q.setFont(f);
         const int ascent = QFontMetrics(f).ascent();
         const std::vector<std::string>& names = roomNames();
         for (size_t i = 0; i < ps.size(); ++i)
             q.drawText(ps[i].x, ps[i].y - RoomNameHeight + ascent, QString::fromStdString(names[i]));
     }},
    {"dimensions", Entities,
     [](const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             const int len = 5 * p.r;
             const bool across = p.text % 2 == 0;
             TDrawEntity& e = AddBenchEntity(ekDimension, p.x, p.y, across ? p.x + len : p.x, across ? p.y : p.y + len);
             e.LineType = 10;   // a value 10 pixels high, as on the QPainter side
         }
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             const int len = 5 * p.r;
             const bool across = p.text % 2 == 0;
             const int x2 = across ? p.x + len : p.x, y2 = across ? p.y : p.y + len;
             q.setTransform(QTransform());
             q.drawLine(p.x, p.y, x2, y2);
             q.drawEllipse(QRect(p.x - 1, p.y - 1, 2, 2));
             q.drawEllipse(QRect(x2 - 1, y2 - 1, 2, 2));
             const std::string value = std::to_string(len);
             if (across) bareText(q, p.x + len / 2 - 10, p.y - 10, 10, 0, value);
             else bareText(q, p.x - 10, p.y + len / 2 + 10, 10, 90, value);
         }
     }},
    {"fills", Entities / 4,
     [](const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             const TPoint c[4] = {{p.x, p.y}, {p.x + p.r, p.y}, {p.x + p.r, p.y + p.r}, {p.x, p.y + p.r}};
             for (int i = 0; i < 4; ++i) {
                 TDrawEntity& e = AddBenchEntity(ekLine, c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y, i < 3 ? -(i + 1) : 4);
                 e.BrushStyle = hatched(p) ? 3 + p.text % 6 : 1;
                 e.FillColour = p.colour;
             }
         }
     },
     [](QPainter& q, const std::vector<Prim>& ps) {
         for (const Prim& p : ps) {
             const QColor c(p.colour & 0xFF, (p.colour >> 8) & 0xFF, p.colour >> 16);
             q.setBrush(hatched(p) ? QBrush(c, Qt::BDiagPattern) : QBrush(c));
             const QPoint pts[4] = {{p.x, p.y}, {p.x + p.r, p.y}, {p.x + p.r, p.y + p.r}, {p.x, p.y + p.r}};
             q.drawPolygon(pts, 4);
         }
     }},
};

// Full repaints of the drawing made, which is freed after.
void timeRepaints(benchmark::State& state) {
    MemoryPriority = 1;   // the back image the size of the paint box, as the QPainter side
    TBitmap back;
    TStyleLine painter;
    for (auto _ : state) {
        ViewRebuild = 1;
        RepaintTarget t;
        t.BackPicture = &back;
        t.StyleLine = &painter;
        t.PaintWidth = PaintW, t.PaintHeight = PaintH, t.FormHeight = PaintH + 100;
        FullRepaint(t);
        back.Canvas()->Flush();
        benchmark::DoNotOptimize(back.image.constBits());
    }
    state.counters["ink"] = inkedPixels(back.image);
    FreeBenchDrawing();
}

void BM_Repaint(benchmark::State& state, const Kind* kind) {
    const std::vector<Prim> ps = primitives(kind->count, 7);
    EmptyBenchDrawing();
    kind->build(ps);
    timeRepaints(state);
    state.SetItemsProcessed(state.iterations() * kind->count);
}

void BM_QPainter(benchmark::State& state, const Kind* kind) {
    const std::vector<Prim> ps = primitives(kind->count, 7);
    QImage img(PaintW, PaintH, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        kind->bare(p, ps);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kind->count);
    state.counters["ink"] = inkedPixels(img);
}

// One circle over an A3 sheet filled with a tiled metafile (argument: the
// tile size in 0.01 drawing units, 100 giving tiles of 1 pixel), against the
// same circle filled with a colour.
TMetafile tilePicture() {
    TMetafile m;
    m.Width = m.Height = 20;
    TMetafileCanvas mc(m);
    mc.Brush.Color = 0x40C0F0;
    mc.Rectangle(0, 0, 20, 20);
    mc.MoveTo(0, 0);
    mc.LineTo(20, 20);
    mc.Ellipse(4, 4, 16, 16);
    return m;
}

void BM_TiledMetafileFill(benchmark::State& state) {
    EmptyBenchDrawing();
    const float l = 100, t = 50, r = 1500, b = 950;
    TMetafileItem f;
    f.Step = 1;
    f.TileMode = 2;
    f.PictureId = 1;
    f.TileSize = int32_t(state.range(0));
    f.X1 = l, f.Y1 = t, f.X2 = r, f.Y2 = b;
    f.Metafile = tilePicture();
    DrawingMetafiles[1]->Add(TMetafileItem::Init(nullptr, f));
    TDrawEntity& e = AddBenchEntity(ekFilledCircle, l, t, r, b);
    e.BrushStyle = 1;
    e.FillColour = 1;
    timeRepaints(state);
}
BENCHMARK(BM_TiledMetafileFill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(Repeats);

void BM_ColourFill(benchmark::State& state) {
    EmptyBenchDrawing();
    TDrawEntity& e = AddBenchEntity(ekCircle, 100, 50, 1500, 950);
    e.BrushStyle = 1;
    e.FillColour = 0x40C0F0;
    timeRepaints(state);
}
BENCHMARK(BM_ColourFill)->Unit(benchmark::kMillisecond)->Repetitions(Repeats);

// The console output, then the ratio of each pair of runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The fastest of the repetitions: the others were slowed by whatever
        // else the machine ran meanwhile.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const auto it = times_.find(name);
            const double t = r.GetAdjustedRealTime();
            if (it == times_.end() || t < it->second) times_[name] = t;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %12s %12s %8s\n", "kind", "repaint", "QPainter", "ratio");
        for (const Kind& k : Kinds) ratio(k.name, std::string("Repaint/") + k.name, std::string("QPainter/") + k.name);
        for (const char* tile : {"100", "1000", "10000"})
            ratio(std::string("tiled ") + tile, std::string("BM_TiledMetafileFill/") + tile, "BM_ColourFill");
    }

private:
    void ratio(const std::string& label, const std::string& a, const std::string& b) {
        const auto ia = times_.find(a), ib = times_.find(b);
        if (ia == times_.end() || ib == times_.end() || ib->second <= 0) return;
        std::printf("%-14s %10.1f ms %10.1f ms %7.2fx\n", label.c_str(), ia->second, ib->second, ia->second / ib->second);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ResetProgramState();   // the start values the program begins with, cursors made now the application exists
    for (const Kind& k : Kinds) {
        benchmark::RegisterBenchmark((std::string("Repaint/") + k.name).c_str(), BM_Repaint, &k)
            ->Unit(benchmark::kMillisecond)->Repetitions(Repeats);
        benchmark::RegisterBenchmark((std::string("QPainter/") + k.name).c_str(), BM_QPainter, &k)
            ->Unit(benchmark::kMillisecond)->Repetitions(Repeats);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
