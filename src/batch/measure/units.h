// units.h - the units of coordinates, one table: each unit's name for -u,
// its words and the metres in it, with the feet's exact factors.
#pragma once

#include <cstdint>
#include <string_view>

// The unit of a file's coordinates (-u): planar ones, or degrees of
// longitude and latitude.
enum class Units : uint8_t { Metres, Feet, UsSurveyFeet, Degrees };

// The international foot and the US survey foot, in metres.
inline constexpr double metres_per_foot = 0.3048;
inline constexpr double metres_per_us_survey_foot = 1200.0 / 3937.0;

// The units in words: "metres", "feet", "US survey feet" or "degrees".
const char* units_text(Units units);

// The units -u names ("m", "ft", "us-ft", "deg"); false for none of them.
bool units_named(std::string_view name, Units* units);

// The planar unit of exactly that many metres; Metres for any other.
Units units_of(double metres_per_unit);
