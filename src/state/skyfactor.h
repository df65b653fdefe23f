// The sky-factor study: the picture and result of the last measurement, which
// the point tool writes and the sky-factor dialog shows.
#pragma once
#include <string>
#include <QImage>
#include "platform/programstate.h"

inline constexpr int SkyPictureSize = 201;
inline QImage SkyFactorPicture;          // made at the first measurement
inline std::string SkyFactorResult;      // "85.3%"; empty before any measurement
// A measurement since the dialog was last shown: the diagram has a point to stand on.
inline uint8_t SkyFactorMeasured = 0;

KEEP_START_VALUE(SkyFactorPicture, SkyFactorResult, SkyFactorMeasured);
