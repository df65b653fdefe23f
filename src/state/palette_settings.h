// Settings of the palettes, their fly-outs and option dialogs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline uint8_t PointKind = 3;             // stored in every new point
inline float SunpoOff = 0.0f, SunpoKankaku = 5.0f;   // dimension offset and spacing
inline int32_t FSSize = 15;
inline int32_t DensetuFont = 25;          // text size of the equipment symbols
inline float OrthoSnapCount = 4.0f;
inline uint8_t SnapGrid = 0, SnapEndpoint = 0, SnapIntersection = 0, SnapOnLine = 0, SnapMidpoint = 0, SnapTangent = 0;
inline float ChamferSide1 = 20.0f, ChamferSide2 = 20.0f, ChamferSlant = 20.0f;
inline int32_t ChamferCommand = 16;
inline uint8_t ChamferByHypotenuse = 0;   // the square chamfer is given by its slanted side
KEEP_START_VALUE(ChamferByHypotenuse);
inline float ArrowLength = 2.0f, ArrowWidth = 1.0f;
inline float SectionOpeningDefault = 75.0f;
inline uint8_t ToolLeft = 1;              // palettes stacked at the left edge
inline uint8_t UseToolBox4 = 0;           // the launcher strip instead of the four palettes
inline uint8_t ToolBox3 = 0;              // automatic palettes
inline int32_t CaptionHeight = 0, MenuHeight = 0;   // system metrics for placing palettes
inline uint8_t UserToolEnable = 0;
inline std::string UserToolTitle = "User";
inline TColor UserToolTitleColor = 0xFF, UserToolTitleFontColor = 0xFFFFFF;
inline uint8_t ToolBox = 0, ToolBox2 = 0;  // palettes joined vertically, horizontally
inline uint8_t hikidasisen = 0;           // dimensions with extension lines
inline uint8_t DensetuSenshu = 0;         // symbols take the current line colour and type
inline uint8_t DensetuLayer = 0;          // symbols go to the current layer
inline std::array<int32_t, 25> UserToolCommands{};   // [1..24] commands of the user toolbox
inline int32_t UserToolCount = 0;

// Palettes and their fly-outs: heights of the four stacked palettes in pixels
// ([1..4], 0 while closed) and the open flags of the fly-outs, one each (the
// delete, copy, move and undo fly-outs' flags are in render/renderstate.h).
inline std::array<uint8_t, 5> PaletteHeights{};
inline uint8_t LineFlyoutOpen = 0, ArcFlyoutOpen = 0, CircleFlyoutOpen = 0, RectangleFlyoutOpen = 0;
inline uint8_t CurveFlyoutOpen = 0, PolygonFlyoutOpen = 0, DimensionFlyoutOpen = 0, ArchitectureFlyoutOpen = 0;
inline uint8_t D3FlyoutOpen = 0, SelectionFlyoutOpen = 0, AttributeFlyoutOpen = 0, MentoriDlgOpen = 0;
inline uint8_t StretchFlyoutOpen = 0;
inline uint8_t PenStyleChanged = 0;       // the colour palette changed line style or width: the next move repaints
inline uint8_t MakeToolOpen = 0, UserToolLive = 0, UserToolCommandActive = 0;
inline uint8_t SnapPerpendicular = 0, SnapTangentMenu = 0;
inline std::array<uint8_t, 5> PaletteWidths{};   // [1..4] widths as PaletteHeights, 0 while closed

KEEP_START_VALUE(PointKind, SunpoOff, SunpoKankaku, FSSize, DensetuFont, OrthoSnapCount, SnapGrid,
                 SnapEndpoint, SnapIntersection, SnapOnLine, SnapMidpoint, SnapTangent, ChamferSide1,
                 ChamferSide2, ChamferSlant, ChamferCommand, ArrowLength, ArrowWidth, SectionOpeningDefault,
                 ToolLeft, UseToolBox4, ToolBox3, CaptionHeight, MenuHeight, UserToolEnable, UserToolTitle,
                 UserToolTitleColor, UserToolTitleFontColor, ToolBox, ToolBox2, hikidasisen, DensetuSenshu,
                 DensetuLayer, UserToolCommands, UserToolCount, PaletteHeights, LineFlyoutOpen,
                 ArcFlyoutOpen, CircleFlyoutOpen, RectangleFlyoutOpen, CurveFlyoutOpen, PolygonFlyoutOpen,
                 DimensionFlyoutOpen, ArchitectureFlyoutOpen, D3FlyoutOpen, SelectionFlyoutOpen, AttributeFlyoutOpen,
                 MentoriDlgOpen, StretchFlyoutOpen, PenStyleChanged, MakeToolOpen, UserToolLive,
                 UserToolCommandActive, SnapPerpendicular, SnapTangentMenu, PaletteWidths);

// Marks at the ends of straight lines (0 none, 1 dot, 2 arrow) and the double
// line's options; the option dialogs set them, no file keeps them.
inline uint8_t LineStartMark = 0, LineEndMark = 0;
inline uint8_t WLineShowBaseLine = 0;    // the double line also draws its base line
inline uint8_t WLineCloseEnds = 0;       // double lines and double polylines close their ends
// Option dialogs of the snap and modify palettes: 1 while one exists.
inline uint8_t ChutenDlgOpen = 0, HorakuDlgOpen = 0, KakuMenDlgOpen = 0;

// The equipment symbols: the item of the piping list (0..12) and of the wire
// list (0..13) of their dialog, not kept between runs, and whether the
// dialog is open.
inline uint8_t PipeSymbolKind = 0, ElectricSymbolKind = 0;
inline uint8_t DensetuNDlgOpen = 0;

KEEP_START_VALUE(PipeSymbolKind, ElectricSymbolKind, DensetuNDlgOpen);
KEEP_START_VALUE(LineStartMark, LineEndMark, WLineShowBaseLine, WLineCloseEnds, ChutenDlgOpen, HorakuDlgOpen,
                 KakuMenDlgOpen);
