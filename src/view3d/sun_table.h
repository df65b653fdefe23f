// The sun's place at each measuring time of one day, as the sun-shadow
// diagram reads it: how long a shadow is and where it points.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SunTable {
    std::vector<float> ratio;     // shadow length per unit of height: the cotangent of the altitude
    std::vector<float> azimuth;   // degrees from south, negative before noon
    // Times with the sun at or below the horizon; their rows have ratio -1.
    std::vector<int32_t> sunDown;
};

// The index of the last measuring time from hour `from` to hour `to` every
// `interval` minutes; counted in extended precision, as the table is.
int32_t SunTableLast(int32_t from, int32_t to, int32_t interval);

// Latitude and declination in degrees; each step kept in single precision.
SunTable ComputeSunTable(long double latitude, long double declination, int32_t from, int32_t to,
                         int32_t interval);

// The three columns of row i as the dialog lists them: "8時30分", "1.673", "-53°21.9′";
// a row with the sun down has empty ratio and azimuth cells.
std::string SunTimeText(int32_t from, int32_t i, int32_t interval);
std::string SunRatioText(float ratio);
std::string SunAzimuthText(float azimuth, float ratio);
