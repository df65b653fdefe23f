// A drawing window for the edit drags: one pixel a drawing unit in every
// group, every layer shown and editable, generation 1, no crosshair. Held
// entities go into CopyBuffer as the commit would leave them; what a drag
// draws can be recorded on a metafile canvas.
#pragma once
#include <gtest/gtest.h>
#include <QImage>
#include <functional>
#include <string>
#include <vector>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "platform/metafile.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

struct Held {
    uint8_t kind;
    float x1, y1, x2, y2, z1 = 0, z2 = 0;
    int32_t pattern = 0;
    int32_t lineType = 1;
    int32_t step = 1;
    TColor savedColour = 0;
};

class EditDragFixture : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(600, 400);
        ToolMode = tmEditCommand;
        // The screen starts out showing the view just set, as after a zoom.
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
    }

    // CopyBuffer holds exactly these entities.
    static void hold(const std::vector<Held>& pieces) {
        EmptyBuffer(CopyBuffer);
        for (const Held& p : pieces) {
            TFigureEntity f;
            f.Kind = p.kind;
            f.X1 = p.x1, f.Y1 = p.y1, f.X2 = p.x2, f.Y2 = p.y2, f.Z1 = p.z1, f.Z2 = p.z2;
            f.Pattern = p.pattern;
            f.LineType = p.lineType;
            f.Step = p.step;
            f.SavedColour = p.savedColour;
            CopyBuffer->Add(TFigureEntity::Init(nullptr, f));
        }
    }
    static TFigureEntity& firstHeld() { return *RecordsOf<TFigureEntity>(CopyBuffer).begin(); }

    // The calls `draw` makes on a recording canvas.
    static std::vector<TMetaRecord> recorded(const std::function<void(TCanvas&)>& draw) {
        TMetafile mf;
        {
            TMetafileCanvas c(mf);
            draw(c);
        }
        return mf.Records();
    }
    static std::vector<TMetaRecord> only(const std::vector<TMetaRecord>& records, TMetaOp op) {
        std::vector<TMetaRecord> out;
        for (const TMetaRecord& r : records)
            if (r.Op == op) out.push_back(r);
        return out;
    }

    QImage shown() const { return w->image1->Image().copy(); }
    QImage freshRepaint() {
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
        return shown();
    }

    // The pointer through the window's own handlers.
    void press(Qt::MouseButton b, int x, int y) { w->Image1MouseDown(b, b == Qt::LeftButton ? ssLeft : ssRight, x, y); }
    void release(Qt::MouseButton b, int x, int y) { w->Image1MouseUp(b, {}, x, y); }
    void click(Qt::MouseButton b, int x, int y) {
        press(b, x, y);
        release(b, x, y);
    }
    void moveTo(int x, int y) { w->Image1MouseMove({}, x, y); }

    // Entities of the drawing, drawn.
    struct Piece {
        uint8_t kind;
        float x1, y1, x2, y2, z1 = 0, z2 = 0;
        int32_t shape = 0;
        int32_t pattern = 0;
        std::string text = "";
        int32_t polyIndex = 0;
    };
    std::vector<TDrawEntity*> add(const std::vector<Piece>& pieces) {
        std::vector<TDrawEntity*> made;
        for (const Piece& p : pieces) {
            TDrawEntity& t = entityTemplate(p.kind, 1);
            t.X1 = p.x1, t.Y1 = p.y1, t.X2 = p.x2, t.Y2 = p.y2, t.Z1 = p.z1, t.Z2 = p.z2;
            t.ShapeNo = p.shape;
            t.Pattern = p.pattern;
            t.Text = p.text;
            t.PolyIndex = p.polyIndex;
            t.LineType = p.kind == ekText ? 100 : 1;
            t.FillColour = p.kind == ekText ? 50 : 0;
            t.Width = 1;
            t.Colour = 0x0000FF;
            t.DrawState = -1;
            made.push_back(AddEntityFromTemplate());
        }
        w->ImageDraw2();
        return made;
    }
    // The entities selected and the command waiting for its base point, as
    // the selection and its right press leave them.
    void selectFor(int32_t command, const std::vector<TDrawEntity*>& picked) {
        ToolMode = tmEditCommand;
        EditCommand = command;
        for (TDrawEntity* e : picked) SelectEntity(*e);
        w->ImageDraw2();
        SelectionDone = ToolBusyFlag = SelectionStepTaken = 1;
        EditPicked = 0;
    }
    std::vector<TDrawEntity*> live() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(&e);
        return out;
    }
};
