// units.cpp - the table of the units of coordinates.
#include "units.h"

namespace {

const struct {
  Units units;
  const char* name;   // for -u
  const char* words;
  double metres;      // in one unit; 0 for degrees
} table[] = {
    {Units::Metres, "m", "metres", 1.0},
    {Units::Feet, "ft", "feet", metres_per_foot},
    {Units::UsSurveyFeet, "us-ft", "US survey feet", metres_per_us_survey_foot},
    {Units::Degrees, "deg", "degrees", 0.0},
};

}  // namespace

const char* units_text(Units units) {
  for (const auto& row : table)
    if (row.units == units) return row.words;
  return "";
}

bool units_named(std::string_view name, Units* units) {
  for (const auto& row : table)
    if (name == row.name) {
      *units = row.units;
      return true;
    }
  return false;
}

Units units_of(double metres_per_unit) {
  for (const auto& row : table)
    if (row.metres == metres_per_unit && row.units != Units::Degrees) return row.units;
  return Units::Metres;
}
