// Pieces of the PDF writer's tests: a slot on A3 at 1/100 with a print table
// of black pens 0.13 mm wide, its page content, and the parts of a written file.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>
#include <QProcess>
#include <QStandardPaths>
#include "output/pdf.h"
#include "platform/files.h"
#include "store/qls_support_test.h"
#include "support/probe_run.h"

class PdfTest : public QlsFileTest {
protected:
    void SetUp() override {
        QlsFileTest::SetUp();
        d = newDrawing();
        context.Scale = 100;
        context.PaperWidth = 420;
        context.PaperHeight = 297;
        context.Write.GroupScales.fill(1.0f);
        for (size_t i = 1; i <= 17; ++i) {
            context.Values.PrtColor[i] = 0;
            context.Values.PrtThick[i] = 13;
            context.PrtSenshu[i] = {0, 1, 1, 10};
        }
        context.Values.PrtColor[17] = TColor(-1);
        context.PointPrintRadius = 5;
    }
    // A fresh empty drawing in place of the last one.
    void clearDrawing() {
        ResetDrawingSlotsAtStart();
        d = newDrawing();
    }
    TDrawEntity& entity(uint8_t kind, float x1, float y1, float x2 = 0, float y2 = 0, float z1 = 0, float z2 = 0) {
        TDrawEntity e;
        e.Kind = kind;
        e.Step = 1;
        e.LineType = 1;
        e.BrushStyle = 2;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2;
        return add(d, e);
    }
    TDrawEntity& text(const std::string& s, float x, float y, int32_t angle = 0, bool vertical = false) {
        TDrawEntity& e = entity(ekText, x, y);
        e.Text = s;
        e.LineType = 3500;   // 350 drawing units: 3.5 mm at 1/100
        e.Pattern = angle;
        e.PolyIndex = vertical ? -1 : 0;
        return e;
    }
    // The faces the rectangle, ellipse and circle tools keep beside their
    // outlines: no pen, line type 6, filled red with brush 1, unfilled with 2.
    void facesWithNoPen(uint16_t brush) {
        for (int i = 0; i < 4; ++i) {
            const float x[] = {1000, 5000, 5000, 1000};
            const float y[] = {1000, 1000, 3000, 3000};
            TDrawEntity& e = entity(ekLine, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
            e.PolyIndex = i < 3 ? -(i + 1) : 4;
        }
        entity(ekCircle, 6000, 1000, 8000, 3000);
        entity(ekEllipse, 10000, 2000, 1500, 0.5f, 30);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            e.Colour = 0x1FFFFFFF, e.LineType = 6, e.BrushStyle = brush, e.FillColour = 0x0000FF;
    }
    // The content after its first line "1 J".
    std::string body() {
        const std::string c = PdfPageContent(d, context);
        EXPECT_EQ(c.substr(0, 5), "1 J\r\n");
        return c.size() >= 5 ? c.substr(5) : c;
    }
    std::string written(const std::string& name) {
        const std::string p = path(name);
        const FileResult r = FormatRow(FileFormat::Pdf).Write(d, p, context);
        EXPECT_TRUE(r.Ok) << r.Message;
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(p, bytes));
        return bytes;
    }

    // A plan at 1/100 on A3 with 1 mm black pens, saved as a drawing and
    // converted by the probe to name.
    std::string convertedPlanAs(const std::string& name) {
        entity(ekLine, 5000, 10000, 30000, 10000);
        entity(ekCircle, 32000, 8000, 36000, 12000);
        entity(ekArc, 20000, 20000, 3000, 0, 30, 250);
        TDrawEntity& ellipse = entity(ekEllipse, 10000, 20000, 3000, 0.5f, 30);
        ellipse.BrushStyle = 1, ellipse.FillColour = 0xC0C0C0;
        entity(ekPoint, 25000, 25000);
        entity(ekDimension, 5000, 26000, 15000, 26000, 9000, 25500).LineType = 300;
        text("平面図", 5000, 5000);
        text("寝室", 38000, 15000, 0, true);
        QlsProgramValues values;
        for (size_t i = 1; i <= 17; ++i) values.PrtThick[i] = 100, values.PrtColor[i] = 0;
        values.PrtColor[17] = TColor(-1);
        const std::string in = path("plan.qls"), out = path(name);
        EXPECT_TRUE(SaveQlsFile(in, d, QlsWriteOptions{}, values));
        const ProbeRun r = runProbe({"convert", QString::fromStdString(in), QString::fromStdString(out)});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return out;
    }

    uint8_t d = 0;
    FileContext context;
};

// Lines joined with CR LF, the last one without.
inline std::string crlfJoined(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view l : lines) (out.empty() ? out : out += "\r\n") += l;
    return out;
}

inline std::vector<std::string> splitCrlf(const std::string& s) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (;;) {
        const size_t end = s.find("\r\n", pos);
        out.push_back(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos) return out;
        pos = end + 2;
    }
}

inline std::string inflated(std::string_view z) {
    std::string out(1 << 20, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.data()),
                   uLong(z.size())) != Z_OK) {
        ADD_FAILURE() << "the stream does not inflate";
        return {};
    }
    out.resize(size);
    return out;
}

// One gzip member: zlib's gzip mode inflates it and stops at the file's end.
inline std::string gunzipped(const std::string& z) {
    z_stream s{};
    EXPECT_EQ(inflateInit2(&s, 15 + 16), Z_OK);
    std::string out(1 << 20, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = uInt(z.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(s.avail_in, 0u) << "more than one member";
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

// The bytes between "stream" CR LF and CR LF "endstream", which /Length counts.
inline std::string streamOf(const std::string& file) {
    const size_t length = file.find("/Length ");
    const size_t start = file.find("stream\r\n");
    const size_t end = file.find("\r\nendstream");
    if (length == std::string::npos || start == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "no content stream";
        return {};
    }
    EXPECT_EQ(std::stoul(file.substr(length + 8)), end - start - 8) << "/Length counts the stream";
    return file.substr(start + 8, end - start - 8);
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

// An independent reader's run; a missing one fails the test.
inline ToolRun runTool(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: run scripts/setup";
        return {};
    }
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(int(std::chrono::milliseconds(HangLimit).count())));
    return {p.exitCode(), p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString()};
}
