#include "view3d/sun_table.h"
#include <cmath>
#include <cstdio>
#include "calc/keisan.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double Radian = Pi / 180;

std::string format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

}  // namespace

int32_t SunTableLast(int32_t from, int32_t to, int32_t interval) {
    return int32_t(std::trunc(((long double)to - from) / ((long double)interval / 60)));
}

SunTable ComputeSunTable(long double latitude, long double declination, int32_t from, int32_t to,
                         int32_t interval) {
    SunTable table;
    const int32_t last = SunTableLast(from, to, interval);
    const long double phi = latitude * Radian, delta = declination * Radian;
    for (int32_t i = 0; i <= last; ++i) {
        const long double t = from + ((long double)i * interval) / 60;
        const float hourAngle = float((t - 12) * 15 * Radian);
        const float sinAlt = float(std::cos((long double)hourAngle) * std::cos(phi) * std::cos(delta) +
                                   std::sin(phi) * std::sin(delta));
        // A sun at or below the horizon casts nothing: the row says so with a
        // negative ratio and the list leaves its cells empty.
        if (!(sinAlt > 0)) {
            table.sunDown.push_back(i);
            table.ratio.push_back(-1);
            table.azimuth.push_back(0);
            continue;
        }
        // At the zenith the shadow has no length and no direction.
        if (std::fabs(sinAlt) >= 1) {
            table.ratio.push_back(0);
            table.azimuth.push_back(0);
            continue;
        }
        const float altitude =
            float(std::fabs(std::atan((long double)sinAlt / std::sqrt(1 - (long double)sinAlt * sinAlt))));
        const float ratio = float(std::cos((long double)altitude) / std::sin((long double)altitude));
        // The azimuth in its own quadrant: a sun north of east or west (summer
        // mornings and evenings, any southern latitude) lies beyond 90° from south.
        const long double west = std::sin((long double)hourAngle) * std::cos(delta) * std::cos(phi);
        const long double south = (long double)sinAlt * std::sin(phi) - std::sin(delta);
        const float azimuth = float(std::atan2(west, south) / Radian);
        table.ratio.push_back(ratio);
        table.azimuth.push_back(azimuth);
    }
    return table;
}

std::string SunTimeText(int32_t from, int32_t i, int32_t interval) {
    const long double t = from + ((long double)i * interval) / 60;
    const int64_t minutes = ((int64_t)from * 60 + (int64_t)i * interval) % 60;
    return std::to_string(int64_t(std::trunc(t))) + "時" + std::to_string(minutes) + "分";
}

std::string SunRatioText(float ratio) {
    if (ratio < 0) return "";
    return FloatToStrF(ratio, ffFixed, 5, 3);
}

std::string SunAzimuthText(float azimuth, float ratio) {
    if (ratio < 0) return "";
    const float whole = std::trunc(azimuth);
    const float minutes = std::fabs(azimuth - whole) * 60;
    std::string text = azimuth < 0 && whole == 0 ? "-0" : std::to_string(int32_t(whole));
    return text + "°" + format("%.1f", minutes) + "′";
}
