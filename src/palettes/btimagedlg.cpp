/*
 * Draws small 16 x 16 pictures at run time from a table of stroke strings, so no image files are
 * loaded here. A lookup by name finds the row, drawPicture splits its string at the semicolons,
 * and drawStroke paints the pieces one by one on the same painter. That painter carries the
 * current colour from stroke to stroke, so the order within a string decides both colour and
 * overlap. An unknown name gives a neutral grey square instead of an empty image.
 */
#include "palettes/btimagedlg.h"
#include <algorithm>
#include <vector>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QStringList>

namespace {

// Each picture is a short list of strokes on a 16 x 16 image, ";" between them:
//   Ck|r|b|g  pen and fill colour black, red, blue, grey
//   Lx1,y1,x2,y2  line           Vx1,y1,x2,y2  arrow to (x2,y2)   Wx1,y1,x2,y2  arrows at both ends
//   Px,y,...  polyline           Gx,y,...  polygon                Rx,y,w,h  rectangle
//   Fx,y,w,h  filled rectangle   Ex,y,w,h  ellipse                Dx,y  dot of 3 x 3
//   Ax,y,w,h,a,s  arc from a degrees over s (counter-clockwise)   Sx,y,w,h,a,s  sector
//   Bx1,y1,cx1,cy1,cx2,cy2,x2,y2  cubic curve                     Tx,y,c  letter centred at (x,y)
struct Drawn {
    // Compared exactly, including upper and lower case. Entries of the numbered list are keyed by
    // "#" and their number.
    const char* name;
    // Painted from left to right, starting in black; a colour stays until the next C.
    // "L1,5,14,5;Cr;L1,11,14,11" is a black line at y 5 and a red one at y 11.
    const char* strokes;
};
const Drawn kPictures[] = {
    // Drawing palette and Draw menu.
    {"chokusen_bmp", "L2,13,13,2"},
    {"chokusen2_bmp", "L1,11,11,1;L4,14,14,4"},
    {"polyline_bmp", "P1,13,5,4,10,11,14,2"},
    {"heikosen_bmp", "L1,5,14,5;Cr;L1,11,14,11"},
    {"suisen_bmp", "L1,12,14,12;Cr;L7,12,7,2"},
    {"chohokei_bmp", "R1,4,13,8;Cr;D1,4;D14,12"},
    {"chohokei2_bmp", "R1,4,13,8;Cr;D8,8"},
    {"chohokei3_bmp", "R1,4,13,8;Cr;L1,12,14,12"},
    {"seihokei_bmp", "R2,2,11,11;Cr;D2,2;D13,13"},
    {"seihokei2_bmp", "R2,2,11,11;Cr;D8,8"},
    {"seihokei3_bmp", "R2,2,11,11;Cr;L2,13,13,13"},
    {"en1_bmp", "E2,2,12,12;Cr;D8,8"},
    {"en2_bmp", "E2,2,12,12;Cr;L2,8,14,8"},
    {"en3_bmp", "E2,2,12,12;Cr;D8,2;D3,11;D13,11"},
    {"en4_bmp", "Cg;R1,1,14,14;Ck;E1,1,14,14"},
    {"daen1_bmp", "E1,4,14,8;Cr;D8,8"},
    {"daen2_bmp", "Cg;R1,4,14,8;Ck;E1,4,14,8"},
    {"kyu_bmp", "E2,2,12,12;Cg;A2,6,12,4,180,180"},
    {"hankyu_bmp", "A2,2,12,12,0,180;L2,8,14,8"},
    {"enko1_bmp", "A2,3,12,12,0,180;Cr;D8,9"},
    {"enko2_bmp", "A2,3,12,12,0,180;Cr;D2,9;D8,3;D14,9"},
    {"oogi_bmp", "S-6,2,20,20,0,90"},
    {"daenko_bmp", "A1,4,14,8,0,180;Cg;A1,4,14,8,180,180"},
    {"jiyukyokusen_bmp", "B1,13,4,0,11,16,14,3"},
    {"spline1_bmp", "B1,12,5,1,10,15,14,4;Cr;D1,12;D14,4"},
    {"spline2_bmp", "B3,8,3,0,13,0,13,8;B13,8,13,16,3,16,3,8;Cr;D3,8;D13,8"},
    {"sine_bmp", "B1,8,4,0,4,0,8,8;B8,8,11,16,11,16,15,8"},
    {"parabola_bmp", "B1,2,5,18,10,18,14,2"},
    {"freehand_bmp", "P1,10,3,6,5,9,7,4,9,8,11,3,14,6"},
    {"sankaku_bmp", "G8,2,14,13,2,13"},
    {"gokaku_bmp", "G8,1,15,6,12,14,4,14,1,6"},
    {"hosigata_bmp", "G8,1,10,6,15,6,11,9,13,14,8,11,3,14,5,9,1,6,6,6"},
    {"rokkaku_bmp", "G4,2,12,2,15,8,12,14,4,14,1,8"},
    {"takaku_bmp", "G4,2,12,2,15,8,12,14,4,14,1,8;Cr;D8,8"},
    {"polygon_bmp", "G2,3,12,1,14,9,8,14,1,11"},
    {"D3_bmp", "R1,5,9,9;R5,1,9,9;L1,5,5,1;L10,5,14,1;L1,14,5,10;L10,14,14,10"},
    {"sunpo1_bmp", "L1,3,1,14;L14,3,14,14;Cr;W1,8,14,8"},
    {"sunpo2_bmp", "L3,1,14,1;L3,14,14,14;Cr;W8,1,8,14"},
    {"sunpo3_bmp", "Cg;L1,11,11,1;Cr;W3,14,14,3"},
    {"chokkei_bmp", "E1,1,14,14;Cr;W4,12,12,4"},
    {"hankei_bmp", "E1,1,14,14;Cr;V8,8,13,3"},
    {"kyori_bmp", "R1,5,14,6;L4,5,4,8;L7,5,7,9;L10,5,10,8;L13,5,13,8"},
    {"menseki_bmp", "Cb;F2,2,12,12;Ck;R2,2,12,12"},
    {"kakudo_bmp", "L2,13,14,13;L2,13,12,3;Cr;A-6,5,16,16,0,45"},
    {"ten_bmp", "D8,8;L8,2,8,5;L8,11,8,14;L2,8,5,8;L11,8,14,8"},
    {"sansha_bmp", "G1,13,14,13,9,3;Cr;L9,3,9,13"},
    {"kaiko_bmp", "F1,6,4,4;F11,6,4,4;Cr;L5,8,11,8"},
    {"tatekaiko_bmp", "F6,1,4,4;F6,11,4,4;Cr;L8,5,8,11"},
    {"door_bmp", "F1,11,3,4;F12,11,3,4;L4,11,4,1;Cr;A-6,1,20,20,0,90"},
    {"hasira_bmp", "F2,2,12,3;F7,2,2,12;F2,11,12,3"},
    {"kabe_bmp", "L1,5,14,5;L1,10,14,10;Cg;L3,10,6,5;L8,10,11,5"},
    {"kaidan_bmp", "P1,14,1,11,4,11,4,8,7,8,7,5,10,5,10,2,14,2"},
    {"sugata_bmp", "R2,1,11,13;L8,1,8,14;L2,7,13,7"},
    {"yane_bmp", "P1,9,8,2,15,9;R3,9,10,5"},
    {"stamp_bmp", "E2,2,12,12;Cr;E5,5,6,6"},
    {"hikidasi_bmp", "L9,3,15,3;Cr;V9,3,2,13"},
    {"volume_bmp", "R2,6,9,9;L2,6,6,2;L10,6,14,2;L6,2,14,2;L14,2,14,10;L10,14,14,10"},
    {"nitiei_bmp", "Cr;E5,5,6,6;L8,1,8,3;L8,13,8,15;L1,8,3,8;L13,8,15,8;L3,3,4,4;L12,12,13,13;L3,13,4,12;L12,4,13,3"},
    {"densetu_bmp", "E3,3,10,10;L5,5,11,11;L11,5,5,11"},
    {"haikan_bmp", "L1,8,5,8;L11,8,14,8;Cr;T8,8,G"},
    {"denki_bmp", "L1,8,14,8;E6,6,4,4;Cr;L4,12,8,4;L7,12,11,4"},
    {"tsugite_bmp", "L1,6,8,6;L8,6,8,14;Cr;R6,4,4,4"},
    {"masu_bmp", "R2,2,11,11;Cr;L2,8,13,8"},
    {"text_bmp", "T8,8,A"},
    {"chusinsen_bmp", "L1,3,14,3;L1,13,14,13;Cr;L1,8,5,8;L7,8,8,8;L10,8,14,8"},
    {"daen3_bmp", "E1,4,14,8;Cr;D1,8;D14,8;D8,4"},
    {"daenko2_bmp", "A1,4,14,8,0,180;Cr;D1,8;D14,8;D8,4"},
    // Edit palette and Modify menu.
    {"undo_bmp", "Cb;V14,7,2,7;L14,7,14,13"},
    {"redo_bmp", "Cb;V2,7,14,7;L2,7,2,13"},
    {"trim_bmp", "L8,1,8,14;L1,8,8,8;Cg;L9,8,14,8"},
    {"tukiawase_bmp", "L1,12,8,12;L8,12,8,2;Cr;D8,12"},
    {"horaku_bmp", "L1,5,14,5;L1,10,14,10;L5,1,5,14;Cg;L5,6,5,9"},
    {"sentaku1_bmp", "Cb;R1,1,13,13;Ck;L3,12,12,3;R4,4,4,4"},
    {"sentaku2_bmp", "Cb;R1,1,13,13;Ck;T8,8,A"},
    {"sentaku3_bmp", "Cb;R1,1,13,13;Ck;L3,12,12,3"},
    {"sentaku4_bmp", "Cb;R1,1,13,13;Cg;F4,4,8,8"},
    {"sentaku5_bmp", "Cb;R1,1,13,13;Ck;E4,4,8,8"},
    {"sentaku6_bmp", "Cb;R1,1,13,13;Ck;F4,4,8,8"},
    {"gaibu_bmp", "R1,1,13,13;Cr;T8,8,X"},
    {"sakujo_bmp", "Cg;L2,13,13,2;Cr;L4,4,11,11;L11,4,4,11"},
    {"bubunsakujo_bmp", "L1,8,5,8;L11,8,14,8;Cr;L6,6,10,10;L10,6,6,10"},
    {"cut_bmp", "L1,8,14,8;Cr;L6,12,10,4"},
    {"kukeikirinuki_bmp", "Cg;L1,4,14,4;L1,11,14,11;Cr;R4,2,7,11"},
    {"enkeikirinuki_bmp", "Cg;L1,4,14,4;L1,11,14,11;Cr;E3,2,10,11"},
    {"polygonkirinuki_bmp", "Cg;L1,4,14,4;L1,11,14,11;Cr;G8,1,14,13,2,13"},
    {"Ido_bmp", "Cg;R1,1,6,6;Ck;R8,8,6,6;Cr;V4,4,11,11"},
    {"kaitenido_bmp", "R5,5,6,6;Cr;A1,1,14,14,90,180"},
    {"hantenido_bmp", "Cg;G1,3,6,8,1,13;Ck;G14,3,9,8,14,13;Cr;L8,1,8,14"},
    {"gamenido_bmp", "R1,1,13,13;Cr;W3,8,13,8;W8,3,8,13"},
    {"zumenido_bmp", "R1,1,8,10;R6,5,8,10;Cr;V3,3,11,12"},
    {"zido_bmp", "Cg;L1,14,14,14;Ck;T5,8,Z;Cr;V12,13,12,2"},
    {"zengoido_bmp", "Cg;F5,5,10,10;Ck;R1,1,9,9"},
    {"fukusha_bmp", "R1,1,6,6;R9,9,6,6;Cr;V5,5,10,10"},
    {"kaitencopy_bmp", "R2,9,5,5;R9,2,5,5;Cr;A4,4,8,8,180,90"},
    {"hantencopy_bmp", "G1,3,6,8,1,13;G14,3,9,8,14,13;Cr;L8,1,8,14"},
    {"bunkatu_bmp", "L1,2,1,13;L14,2,14,13;Cr;L5,2,5,13;L10,2,10,13"},
    {"zumencopy_bmp", "R1,1,8,10;R6,5,8,10;Cr;D5,6;D10,10"},
    {"zcopy_bmp", "T5,8,Z;R9,2,5,5;R9,9,5,5"},
    {"stretch_bmp", "Cg;R1,4,7,8;Ck;R1,4,13,8;Cr;V9,8,13,8"},
    {"fukusen_bmp", "P1,13,1,5,9,5;Cr;P4,13,4,8,12,8"},
    {"sinshuku_bmp", "L1,8,8,8;L14,3,14,13;Cr;V8,8,13,8"},
    {"kyokusenka_bmp", "Cg;P1,13,6,3,14,12;Ck;B1,13,5,0,9,0,14,12"},
    {"chotentuika_bmp", "P1,13,8,3,14,13;Cr;D8,3"},
    {"mentori1_bmp", "L1,14,1,6;L6,1,14,1;Cr;L1,6,6,1"},
    {"mentori2_bmp", "L1,14,1,6;L6,1,14,1;Cr;A-4,-4,10,10,270,90"},
    {"mentori3_bmp", "L1,14,1,6;L6,1,14,1;Cr;A1,1,10,10,90,90"},
    {"zokusei1_bmp", "Cr;L2,4,14,4;Cb;L2,8,14,8;Ck;L2,12,14,12"},
    {"zokusei2_bmp", "L2,4,14,4;Cr;F2,8,12,6"},
    {"lineget_bmp", "L1,4,14,4;L1,8,4,8;L6,8,9,8;L11,8,14,8;Cr;V8,15,8,10"},
    {"brushget_bmp", "Cb;F2,2,12,7;Cr;V8,15,8,10"},
    {"layerget_bmp", "R1,1,9,9;R3,3,9,9;R5,5,9,9"},
    {"kakuget_bmp", "L1,13,14,13;L1,13,12,2;Cr;D1,13"},
    {"Hatch_bmp", "R1,1,13,13;L1,6,6,1;L1,11,11,1;L4,14,14,4;L9,14,14,9"},
    {"paint_bmp", "R1,1,13,13;Cb;F3,3,10,10"},
    {"grid_bmp", "Cg;L1,4,14,4;L1,8,14,8;L1,12,14,12;L4,1,4,14;L8,1,8,14;L12,1,12,14"},
    {"zusinshuku_bmp", "Cg;R1,6,8,8;Ck;R1,1,13,13;Cr;V9,7,13,3"},
    // Snap palette.
    {"chokkaku_bmp", "L2,13,14,13;L2,2,2,13;Cr;R2,9,4,4"},
    {"tanten_bmp", "L1,13,10,4;Cr;R8,2,5,5"},
    {"koten_bmp", "L1,1,14,14;L1,14,14,1;Cr;R5,5,5,5"},
    {"chuten_bmp", "L1,12,14,3;Cr;R5,5,5,5"},
    {"suisensnap_bmp", "L1,12,14,12;L7,12,7,2;Cr;R7,8,4,4"},
    {"senjo_bmp", "L1,12,14,3;Cr;L4,5,8,9;L8,5,4,9"},
    {"setten_bmp", "E1,4,10,10;L1,3,15,3;Cr;D6,3"},
    // Drawing palette: the variants that only its glyph buttons carry.
    {"chusinsen_bmp", "Cg;L1,3,14,3;L1,13,14,13;Cr;L1,8,14,8"},
    {"bezier_bmp", "B1,13,3,1,12,1,14,13;Cg;L1,13,3,1;L12,1,14,13"},
    {"hensankaku_bmp", "G8,3,14,13,2,13;Cr;L2,13,14,13"},
    {"yajirusi_bmp", "V2,13,13,2"},
    {"tenku_bmp", "A1,4,14,20,0,180;Cr;L8,14,8,4"},
    // The numbered list: the 3D viewpoint and work-plane items.
    {"#268", "E2,5,12,6;F7,7,2,2;Cr;W1,14,14,14"},
    {"#269", "E2,5,12,6;F7,7,2,2;Cr;R0,0,15,15"},
    {"#270", "V2,13,2,2;V2,13,13,13;Cr;V2,13,10,5"},
    {"#271", "V2,13,2,2;V2,13,13,13;Cr;D2,13"},
};

// Stands in for a name that has no row, so callers get a visible 16 x 16 image in that case too.
constexpr const char* kNeutral = "Cg;R2,2,11,11";

// Both barbs start at the tip: the line runs from `to` back towards `from`, is cut to 4 pixels and
// is then turned 30 degrees either way. QLineF keeps its first point fixed when its length or
// angle changes, so `to` must come first. For V2,13,13,2 the line back has angle 225, and the
// barbs get 255 and 195.
void drawArrowHead(QPainter& p, QPointF from, QPointF to) {
    QLineF back(to, from);
    back.setLength(4);
    QLineF left = back, right = back;
    left.setAngle(back.angle() + 30);
    right.setAngle(back.angle() - 30);
    p.drawLine(left);
    p.drawLine(right);
}

// The first character selects the operation and the rest is its comma-separated arguments. The
// stroke must not be empty because at(0) needs a character; drawPicture ensures this by skipping
// empty parts.
void drawStroke(QPainter& p, const QString& stroke) {
    const QChar op = stroke.at(0);
    const QStringList args = stroke.mid(1).split(',');
    if (op == 'C') {
        static const QColor colours[] = {Qt::black, Qt::red, Qt::blue, Qt::darkGray};
        // The position of the letter in "krbg" is the index into colours, so the two must keep the
        // same order: b is at 2, which is blue. An unknown letter gives -1, which max raises to 0,
        // black.
        const QColor c = colours[std::max<int>(0, QStringLiteral("krbg").indexOf(stroke.mid(1, 1)))];
        p.setPen(c);
        p.setBrush(c);
        return;
    }
    // Handled ahead of the number conversion because the third argument is a letter, which toInt
    // would turn into 0.
    if (op == 'T') {
        QFont f = p.font();
        // A size in pixels keeps the letter in proportion to the 16 x 16 image whatever the
        // screen's resolution; a point size would vary with it.
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        const QPoint centre(args.value(0).toInt(), args.value(1).toInt());
        // The rectangle is as large as the whole image and centred on the given point, so
        // AlignCenter puts the letter there. T5,8,Z uses a rectangle from (-3,0), and what lies
        // outside the image is clipped.
        p.drawText(QRect(centre - QPoint(8, 8), QSize(16, 16)), Qt::AlignCenter, args.value(2));
        return;
    }
    std::vector<int> v;
    for (const QString& a : args) v.push_back(a.toInt());
    // Padded with zeros to at least eight values, since the cases below read fixed positions up to
    // v[7] whatever the stroke supplied. Longer polygon lists keep their full length.
    v.resize(std::max<size_t>(v.size(), 8), 0);
    QPolygon points;
    // Bounded by the number of arguments rather than by v, or the padding would add false points
    // at (0,0). G8,2,14,13,2,13 gives three points; an odd last number is ignored.
    for (size_t i = 0; i + 1 < static_cast<size_t>(args.size()); i += 2) points << QPoint(v[i], v[i + 1]);
    const QRect box(v[0], v[1], v[2], v[3]);
    // Outlines leave the fill of the current colour alone.
    auto outline = [&p](auto draw) {
        // Save and restore confine the missing brush to this one shape, so the colour set by the
        // last C stays in force for later strokes. Polylines and arcs are never filled by QPainter
        // and therefore do without this wrapper.
        p.save();
        p.setBrush(Qt::NoBrush);
        draw();
        p.restore();
    };
    switch (op.toLatin1()) {
        case 'L': p.drawLine(v[0], v[1], v[2], v[3]); break;
        case 'V':
        case 'W':
            p.drawLine(v[0], v[1], v[2], v[3]);
            drawArrowHead(p, QPointF(v[0], v[1]), QPointF(v[2], v[3]));
            // The same line with its ends swapped, which puts the second head at the starting
            // point.
            if (op == 'W') drawArrowHead(p, QPointF(v[2], v[3]), QPointF(v[0], v[1]));
            break;
        case 'P': p.drawPolyline(points); break;
        // Unlike the polyline, drawPolygon joins the last point to the first, so the strings don't
        // repeat the starting point.
        case 'G': outline([&] { p.drawPolygon(points); }); break;
        case 'R': outline([&] { p.drawRect(box); }); break;
        // Filled in the pen's colour and exactly w by h pixels, whereas an outline of the same
        // numbers reaches one pixel further right and down. With 2,2,12,12 the fill covers 2 to 13
        // and the outline runs from 2 to 14.
        case 'F': p.fillRect(box, p.pen().color()); break;
        case 'E': outline([&] { p.drawEllipse(box); }); break;
        // The given point is the middle of the dot: D8,8 covers pixels 7 to 9 both ways.
        case 'D': p.fillRect(v[0] - 1, v[1] - 1, 3, 3, p.pen().color()); break;
        // Qt counts arc angles in sixteenths of a degree from three o'clock, hence the factor: 180
        // degrees become 2880. The box may reach beyond the image, as in A-6,5,16,16,0,45, where
        // only the part inside shows.
        case 'A': p.drawArc(box, v[4] * 16, v[5] * 16); break;
        case 'S': outline([&] { p.drawPie(box, v[4] * 16, v[5] * 16); }); break;
        case 'B': {
            // The path starts at the first pair; the next two pairs are the control points and the
            // last one is the end.
            QPainterPath path(QPointF(v[0], v[1]));
            path.cubicTo(v[2], v[3], v[4], v[5], v[6], v[7]);
            outline([&] { p.drawPath(path); });
            break;
        }
        default: break;
    }
}

QImage drawPicture(const char* strokes) {
    QImage img(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting. Transparency lets
    // the button or menu background show through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Sets the colour for strings that draw before their first C.
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    for (const QString& s : QString::fromLatin1(strokes).split(';', Qt::SkipEmptyParts)) drawStroke(p, s);
    return img;
}

}  // namespace

QImage TBtImageDlg::PalettePicture(const std::string& name) {
    // A linear search in which the first row with the name wins, so a later row of the same name
    // would not be reached.
    for (const Drawn& d : kPictures)
        if (name == d.name) return drawPicture(d.strokes);
    return drawPicture(kNeutral);
}

// Index 268 looks up "#268"; a number without a row gets the neutral picture.
QImage TBtImageDlg::ListPicture(int index) const { return PalettePicture("#" + std::to_string(index)); }
