// The page writer shared by the content walk and its curve blocks: the
// buffer, the page mapping, the caches of colour and width lines and the
// line end owed before the next entity's block.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "exchange/formats.h"
#include "output/export_common.h"
#include "output/pdf.h"
#include "store/entities.h"

// A page point before the flip: page units from the paper's top left, v down.
struct PdfPoint {
    double u = 0, v = 0;
};

// Figures, circles and ellipses of pattern 0 and the solid brush are filled.
inline bool PdfFilled(const TDrawEntity& e) { return e.Pattern == 0 && e.BrushStyle == 1; }

class PdfPageWriter {
public:
    PdfPageWriter(uint8_t d, const FileContext& context);
    std::string Run();

private:
    void entity(const TDrawEntity& e, int pass);
    bool passesFilters(const TDrawEntity& e) const;
    void setUp(const TDrawEntity& e);
    void dashLine(const TDrawEntity& e);

    // pdf_content.cpp
    void standaloneLine(const TDrawEntity& e);
    void figureElement(const TDrawEntity& e);
    void circle(const TDrawEntity& e);
    void text(const TDrawEntity& e);
    // pdf_curves.cpp
    void arc(const TDrawEntity& e);
    void point(const TDrawEntity& e);
    void dimension(const TDrawEntity& e);
    void ellipticalArc(const TDrawEntity& e);
    void ellipse(const TDrawEntity& e);
    // A unit circle's sweep taken through centre + m * (cos a, -sin a), one
    // "c" line per piece of at most 90 degrees; the move to its start before
    // the first piece written.
    void curve(PdfPoint centre, const double m[4], ArcSweep sweep);
    void disc(PdfPoint centre);
    // "c s -s c x y Tm" of a text turned by degrees, and "<hex> Tj" of its CP932 bytes.
    void textMatrix(double degrees, float x, float y);
    void hexText(std::string_view sjis);

    void put(std::string_view s) { out_.append(s); }
    void line(std::string_view s) {
        out_.append(s);
        out_.append("\r\n");
    }
    void number(double v) { AppendPdfNumber(out_, v); }
    // "x y" of a page point, flipped to the page's upward y.
    void xy(PdfPoint p);
    void pointLine(PdfPoint p, std::string_view op);
    PdfPoint page(float x, float y) const;
    void strokeColour();
    void fillColourCached(TColor colour);
    void fillColour(TColor colour);
    void width();
    void colourLine(TColor colour, std::string_view op, std::string& into) const;
    void ended() { lineEndPending_ = true; }

    uint8_t d_;
    const FileContext& c_;
    std::string out_;
    bool lineEndPending_ = false;
    std::string lastColourOp_, lastWidthOp_, scratch_;
    bool pathOpen_ = false;   // a closed figure's path has begun and not ended
    // The current entity's set-up.
    float div_ = 1, paperHeight_ = 0, paperWidth_ = 0;   // page units of the paper
    TColor stroke_ = 0;
    float width_ = 0, dashA_ = 0, dashB_ = 0, dashC_ = 0;
};
