// read_crs: the WKT that GDAL 3.6 (gdalsrsinfo -o wkt1, wkt_esri, wkt2_2015,
// wkt2_2019) writes for well-known CRSs, each with what it must read as;
// texts of the syntax in its variations; texts that must not read; and the
// parser's limits.
#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

#include "crs.h"
#include "extended.h"

namespace {

std::optional<Crs> read(std::string_view text) {
  Extended::start();
  return read_crs(text);
}

// What a text must read as.
struct Expected {
  Crs::Kind kind;
  std::string name;
  Ellipsoid ellipsoid;  // {0, 0} for a projected CRS
  double degrees_per_unit;
  double metres_per_unit;
  bool web_mercator;
};

Expected geographic(std::string name, Ellipsoid ellipsoid, double degrees_per_unit) {
  return {Crs::Kind::Geographic, std::move(name), ellipsoid, degrees_per_unit, 1.0, false};
}
Expected projected(std::string name, double metres_per_unit, bool web_mercator = false) {
  return {Crs::Kind::Projected, std::move(name), {0, 0}, 1.0, metres_per_unit, web_mercator};
}

constexpr double us_foot = 1200.0 / 3937.0;
constexpr Ellipsoid grs80{6378137, 298.257222101};
constexpr Ellipsoid clarke1866{6378206.4, 294.978698213898};
constexpr Ellipsoid clarke1880ign{6378249.2, 293.466021293627};
constexpr Ellipsoid sphere{6370997, 0};

void expect_read(std::string_view wkt, const Expected& expected) {
  std::optional<Crs> crs = read(wkt);
  ASSERT_TRUE(crs.has_value());
  EXPECT_EQ(crs->kind, expected.kind);
  EXPECT_EQ(crs->name, expected.name);
  // The factors exactly: snapped, or as the text gives them.
  EXPECT_EQ(crs->ellipsoid.a, expected.ellipsoid.a);
  EXPECT_EQ(crs->ellipsoid.inverse_flattening, expected.ellipsoid.inverse_flattening);
  EXPECT_EQ(crs->degrees_per_unit, expected.degrees_per_unit);
  EXPECT_EQ(crs->metres_per_unit, expected.metres_per_unit);
  EXPECT_EQ(crs->web_mercator, expected.web_mercator);
}

struct Case {
  const char* what;
  std::string wkt;
  Expected expected;
};

// GDAL's texts, as it writes them on one line.
const Case gdal_cases[] = {
    {"4326, WKT 1",
     R"wkt(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4326"]])wkt",
     geographic("WGS 84", wgs84, 1.0)},
    {"4326, ESRI",
     R"wkt(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])wkt",
     geographic("GCS_WGS_1984", wgs84, 1.0)},
    {"4326, WKT 2 2015",
     R"wkt(GEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],SCOPE["Horizontal component of 3D system."],AREA["World."],BBOX[-90,-180,90,180],ID["EPSG",4326]])wkt",
     geographic("WGS 84", wgs84, 1.0)},
    {"4326, WKT 2 2019",
     R"wkt(GEOGCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],USAGE[SCOPE["Horizontal component of 3D system."],AREA["World."],BBOX[-90,-180,90,180]],ID["EPSG",4326]])wkt",
     geographic("WGS 84", wgs84, 1.0)},
    {"4267, WKT 1",
     R"wkt(GEOGCS["NAD27",DATUM["North_American_Datum_1927",SPHEROID["Clarke 1866",6378206.4,294.978698213898,AUTHORITY["EPSG","7008"]],AUTHORITY["EPSG","6267"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4267"]])wkt",
     geographic("NAD27", clarke1866, 1.0)},
    {"4267, ESRI",
     R"wkt(GEOGCS["GCS_North_American_1927",DATUM["D_North_American_1927",SPHEROID["Clarke_1866",6378206.4,294.978698213898]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])wkt",
     geographic("GCS_North_American_1927", clarke1866, 1.0)},
    {"4267, WKT 2 2015",
     R"wkt(GEODCRS["NAD27",DATUM["North American Datum 1927",ELLIPSOID["Clarke 1866",6378206.4,294.978698213898,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],SCOPE["Geodesy."],AREA["North and central America: Antigua and Barbuda - onshore. Bahamas - onshore plus offshore over internal continental shelf only. Belize - onshore. British Virgin Islands - onshore. Canada onshore - Alberta, British Columbia, Manitoba, New Brunswick, Newfoundland and Labrador, Northwest Territories, Nova Scotia, Nunavut, Ontario, Prince Edward Island, Quebec, Saskatchewan and Yukon - plus offshore east coast. Cuba - onshore and offshore. El Salvador - onshore. Guatemala - onshore. Honduras - onshore. Panama - onshore. Puerto Rico - onshore. Mexico - onshore plus offshore east coast. Nicaragua - onshore. United States (USA) onshore and offshore - Alabama, Alaska, Arizona, Arkansas, California, Colorado, Connecticut, Delaware, Florida, Georgia, Idaho, Illinois, Indiana, Iowa, Kansas, Kentucky, Louisiana, Maine, Maryland, Massachusetts, Michigan, Minnesota, Mississippi, Missouri, Montana, Nebraska, Nevada, New Hampshire, New Jersey, New Mexico, New York, North Carolina, North Dakota, Ohio, Oklahoma, Oregon, Pennsylvania, Rhode Island, South Carolina, South Dakota, Tennessee, Texas, Utah, Vermont, Virginia, Washington, West Virginia, Wisconsin and Wyoming - plus offshore . US Virgin Islands - onshore."],BBOX[7.15,167.65,83.17,-47.74],ID["EPSG",4267]])wkt",
     geographic("NAD27", clarke1866, 1.0)},
    {"4267, WKT 2 2019",
     R"wkt(GEOGCRS["NAD27",DATUM["North American Datum 1927",ELLIPSOID["Clarke 1866",6378206.4,294.978698213898,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],USAGE[SCOPE["Geodesy."],AREA["North and central America: Antigua and Barbuda - onshore. Bahamas - onshore plus offshore over internal continental shelf only. Belize - onshore. British Virgin Islands - onshore. Canada onshore - Alberta, British Columbia, Manitoba, New Brunswick, Newfoundland and Labrador, Northwest Territories, Nova Scotia, Nunavut, Ontario, Prince Edward Island, Quebec, Saskatchewan and Yukon - plus offshore east coast. Cuba - onshore and offshore. El Salvador - onshore. Guatemala - onshore. Honduras - onshore. Panama - onshore. Puerto Rico - onshore. Mexico - onshore plus offshore east coast. Nicaragua - onshore. United States (USA) onshore and offshore - Alabama, Alaska, Arizona, Arkansas, California, Colorado, Connecticut, Delaware, Florida, Georgia, Idaho, Illinois, Indiana, Iowa, Kansas, Kentucky, Louisiana, Maine, Maryland, Massachusetts, Michigan, Minnesota, Mississippi, Missouri, Montana, Nebraska, Nevada, New Hampshire, New Jersey, New Mexico, New York, North Carolina, North Dakota, Ohio, Oklahoma, Oregon, Pennsylvania, Rhode Island, South Carolina, South Dakota, Tennessee, Texas, Utah, Vermont, Virginia, Washington, West Virginia, Wisconsin and Wyoming - plus offshore . US Virgin Islands - onshore."],BBOX[7.15,167.65,83.17,-47.74]],ID["EPSG",4267]])wkt",
     geographic("NAD27", clarke1866, 1.0)},
    {"4269, WKT 1",
     R"wkt(GEOGCS["NAD83",DATUM["North_American_Datum_1983",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6269"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4269"]])wkt",
     geographic("NAD83", grs80, 1.0)},
    {"4269, ESRI",
     R"wkt(GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])wkt",
     geographic("GCS_North_American_1983", grs80, 1.0)},
    {"4269, WKT 2 2015",
     R"wkt(GEODCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],SCOPE["Geodesy."],AREA["North America - onshore and offshore: Canada - Alberta; British Columbia; Manitoba; New Brunswick; Newfoundland and Labrador; Northwest Territories; Nova Scotia; Nunavut; Ontario; Prince Edward Island; Quebec; Saskatchewan; Yukon. Puerto Rico. United States (USA) - Alabama; Alaska; Arizona; Arkansas; California; Colorado; Connecticut; Delaware; Florida; Georgia; Hawaii; Idaho; Illinois; Indiana; Iowa; Kansas; Kentucky; Louisiana; Maine; Maryland; Massachusetts; Michigan; Minnesota; Mississippi; Missouri; Montana; Nebraska; Nevada; New Hampshire; New Jersey; New Mexico; New York; North Carolina; North Dakota; Ohio; Oklahoma; Oregon; Pennsylvania; Rhode Island; South Carolina; South Dakota; Tennessee; Texas; Utah; Vermont; Virginia; Washington; West Virginia; Wisconsin; Wyoming. US Virgin Islands. British Virgin Islands."],BBOX[14.92,167.65,86.45,-40.73],ID["EPSG",4269]])wkt",
     geographic("NAD83", grs80, 1.0)},
    {"4269, WKT 2 2019",
     R"wkt(GEOGCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],USAGE[SCOPE["Geodesy."],AREA["North America - onshore and offshore: Canada - Alberta; British Columbia; Manitoba; New Brunswick; Newfoundland and Labrador; Northwest Territories; Nova Scotia; Nunavut; Ontario; Prince Edward Island; Quebec; Saskatchewan; Yukon. Puerto Rico. United States (USA) - Alabama; Alaska; Arizona; Arkansas; California; Colorado; Connecticut; Delaware; Florida; Georgia; Hawaii; Idaho; Illinois; Indiana; Iowa; Kansas; Kentucky; Louisiana; Maine; Maryland; Massachusetts; Michigan; Minnesota; Mississippi; Missouri; Montana; Nebraska; Nevada; New Hampshire; New Jersey; New Mexico; New York; North Carolina; North Dakota; Ohio; Oklahoma; Oregon; Pennsylvania; Rhode Island; South Carolina; South Dakota; Tennessee; Texas; Utah; Vermont; Virginia; Washington; West Virginia; Wisconsin; Wyoming. US Virgin Islands. British Virgin Islands."],BBOX[14.92,167.65,86.45,-40.73]],ID["EPSG",4269]])wkt",
     geographic("NAD83", grs80, 1.0)},
    {"4807, WKT 1",
     R"wkt(GEOGCS["NTF (Paris)",DATUM["Nouvelle_Triangulation_Francaise_Paris",SPHEROID["Clarke 1880 (IGN)",6378249.2,293.466021293627,AUTHORITY["EPSG","7011"]],AUTHORITY["EPSG","6807"]],PRIMEM["Paris",2.33722917,AUTHORITY["EPSG","8903"]],UNIT["grad",0.0157079632679489,AUTHORITY["EPSG","9105"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4807"]])wkt",
     geographic("NTF (Paris)", clarke1880ign, 0.9)},
    {"4807, ESRI",
     R"wkt(GEOGCS["GCS_NTF_Paris",DATUM["D_NTF",SPHEROID["Clarke_1880_IGN",6378249.2,293.466021293627]],PRIMEM["Paris",2.33722917],UNIT["Grad",0.0157079632679489]])wkt",
     geographic("GCS_NTF_Paris", clarke1880ign, 0.9)},
    {"4807, WKT 2 2015",
     R"wkt(GEODCRS["NTF (Paris)",DATUM["Nouvelle Triangulation Francaise (Paris)",ELLIPSOID["Clarke 1880 (IGN)",6378249.2,293.466021293627,LENGTHUNIT["metre",1]]],PRIMEM["Paris",2.5969213,ANGLEUNIT["grad",0.0157079632679489]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["grad",0.0157079632679489]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["grad",0.0157079632679489]],SCOPE["Geodesy."],AREA["France - onshore - mainland and Corsica."],BBOX[41.31,-4.87,51.14,9.63],ID["EPSG",4807]])wkt",
     geographic("NTF (Paris)", clarke1880ign, 0.9)},
    {"4807, WKT 2 2019",
     R"wkt(GEOGCRS["NTF (Paris)",DATUM["Nouvelle Triangulation Francaise (Paris)",ELLIPSOID["Clarke 1880 (IGN)",6378249.2,293.466021293627,LENGTHUNIT["metre",1]]],PRIMEM["Paris",2.5969213,ANGLEUNIT["grad",0.0157079632679489]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["grad",0.0157079632679489]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["grad",0.0157079632679489]],USAGE[SCOPE["Geodesy."],AREA["France - onshore - mainland and Corsica."],BBOX[41.31,-4.87,51.14,9.63]],ID["EPSG",4807]])wkt",
     geographic("NTF (Paris)", clarke1880ign, 0.9)},
    {"3857, WKT 1",
     R"wkt(PROJCS["WGS 84 / Pseudo-Mercator",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",0],PARAMETER["scale_factor",1],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],EXTENSION["PROJ4","+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext +no_defs"],AUTHORITY["EPSG","3857"]])wkt",
     projected("WGS 84 / Pseudo-Mercator", 1.0, true)},
    {"3857, ESRI",
     R"wkt(PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Mercator_Auxiliary_Sphere"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",0.0],PARAMETER["Standard_Parallel_1",0.0],PARAMETER["Auxiliary_Sphere_Type",0.0],UNIT["Meter",1.0]])wkt",
     projected("WGS_1984_Web_Mercator_Auxiliary_Sphere", 1.0, true)},
    {"3857, WKT 2 2015",
     R"wkt(PROJCRS["WGS 84 / Pseudo-Mercator",BASEGEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["Popular Visualisation Pseudo-Mercator",METHOD["Popular Visualisation Pseudo Mercator",ID["EPSG",1024]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["False easting",0,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["metre",1]],SCOPE["Web mapping and visualisation."],AREA["World between 85.06°S and 85.06°N."],BBOX[-85.06,-180,85.06,180],ID["EPSG",3857]])wkt",
     projected("WGS 84 / Pseudo-Mercator", 1.0, true)},
    {"3857, WKT 2 2019",
     R"wkt(PROJCRS["WGS 84 / Pseudo-Mercator",BASEGEOGCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4326]],CONVERSION["Popular Visualisation Pseudo-Mercator",METHOD["Popular Visualisation Pseudo Mercator",ID["EPSG",1024]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["False easting",0,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["metre",1]],USAGE[SCOPE["Web mapping and visualisation."],AREA["World between 85.06°S and 85.06°N."],BBOX[-85.06,-180,85.06,180]],ID["EPSG",3857]])wkt",
     projected("WGS 84 / Pseudo-Mercator", 1.0, true)},
    {"102100, WKT 1",
     R"wkt(PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere (deprecated)",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]],PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",0],PARAMETER["scale_factor",1],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],EXTENSION["PROJ4","+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext +no_defs"],AUTHORITY["ESRI","102100"]])wkt",
     projected("WGS_1984_Web_Mercator_Auxiliary_Sphere (deprecated)", 1.0, true)},
    {"102100, ESRI",
     R"wkt(PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Mercator_Auxiliary_Sphere"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",0.0],PARAMETER["Standard_Parallel_1",0.0],PARAMETER["Auxiliary_Sphere_Type",0.0],UNIT["Meter",1.0]])wkt",
     projected("WGS_1984_Web_Mercator_Auxiliary_Sphere", 1.0, true)},
    {"102100, WKT 2 2015",
     R"wkt(PROJCRS["WGS_1984_Web_Mercator_Auxiliary_Sphere",BASEGEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["Degree",0.0174532925199433]]],CONVERSION["WGS_1984_Web_Mercator_Auxiliary_Sphere",METHOD["Popular Visualisation Pseudo Mercator",ID["EPSG",1024]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["Degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",0,ANGLEUNIT["Degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["False easting",0,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],SCOPE["Not known."],AREA["World between 85.06°S and 85.06°N."],BBOX[-85.06,-180,85.06,180],ID["ESRI",102100]])wkt",
     projected("WGS_1984_Web_Mercator_Auxiliary_Sphere", 1.0, true)},
    {"102100, WKT 2 2019",
     R"wkt(PROJCRS["WGS_1984_Web_Mercator_Auxiliary_Sphere",BASEGEOGCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["Degree",0.0174532925199433]]],CONVERSION["WGS_1984_Web_Mercator_Auxiliary_Sphere",METHOD["Popular Visualisation Pseudo Mercator",ID["EPSG",1024]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["Degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",0,ANGLEUNIT["Degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["False easting",0,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],USAGE[SCOPE["Not known."],AREA["World between 85.06°S and 85.06°N."],BBOX[-85.06,-180,85.06,180]],ID["ESRI",102100]])wkt",
     projected("WGS_1984_Web_Mercator_Auxiliary_Sphere", 1.0, true)},
    {"102113, WKT 1",
     R"wkt(PROJCS["WGS_1984_Web_Mercator (deprecated)",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",0],PARAMETER["scale_factor",1],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],EXTENSION["PROJ4","+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext +no_defs"],AUTHORITY["ESRI","102113"]])wkt",
     projected("WGS_1984_Web_Mercator (deprecated)", 1.0, true)},
    {"102113, ESRI",
     R"wkt(PROJCS["WGS_1984_Web_Mercator",GEOGCS["GCS_WGS_1984_Major_Auxiliary_Sphere",DATUM["D_WGS_1984_Major_Auxiliary_Sphere",SPHEROID["WGS_1984_Major_Auxiliary_Sphere",6378137.0,0.0]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Mercator"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",0.0],PARAMETER["Standard_Parallel_1",0.0],UNIT["Meter",1.0]])wkt",
     projected("WGS_1984_Web_Mercator", 1.0, true)},
    {"3395, WKT 1",
     R"wkt(PROJCS["WGS 84 / World Mercator",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",0],PARAMETER["scale_factor",1],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","3395"]])wkt",
     projected("WGS 84 / World Mercator", 1.0)},
    {"3395, WKT 2 2019",
     R"wkt(PROJCRS["WGS 84 / World Mercator",BASEGEOGCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4326]],CONVERSION["World Mercator",METHOD["Mercator (variant A)",ID["EPSG",9804]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",1,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",0,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],USAGE[SCOPE["Very small scale conformal mapping."],AREA["World between 80°S and 84°N."],BBOX[-80,-180,84,180]],ID["EPSG",3395]])wkt",
     projected("WGS 84 / World Mercator", 1.0)},
    {"32633, WKT 1",
     R"wkt(PROJCS["WGS 84 / UTM zone 33N",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",15],PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500000],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","32633"]])wkt",
     projected("WGS 84 / UTM zone 33N", 1.0)},
    {"32633, ESRI",
     R"wkt(PROJCS["WGS_1984_UTM_Zone_33N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])wkt",
     projected("WGS_1984_UTM_Zone_33N", 1.0)},
    {"32633, WKT 2 2015",
     R"wkt(PROJCRS["WGS 84 / UTM zone 33N",BASEGEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["UTM zone 33N",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",15,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",500000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],SCOPE["Engineering survey, topographic mapping."],AREA["Between 12°E and 18°E, northern hemisphere between equator and 84°N, onshore and offshore. Austria. Bosnia and Herzegovina. Cameroon. Central African Republic. Chad. Congo. Croatia. Czechia. Democratic Republic of the Congo (Zaire). Gabon. Germany. Hungary. Italy. Libya. Malta. Niger. Nigeria. Norway. Poland. San Marino. Slovakia. Slovenia. Svalbard. Sweden. Vatican City State."],BBOX[0,12,84,18],ID["EPSG",32633]])wkt",
     projected("WGS 84 / UTM zone 33N", 1.0)},
    {"32633, WKT 2 2019",
     R"wkt(PROJCRS["WGS 84 / UTM zone 33N",BASEGEOGCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4326]],CONVERSION["UTM zone 33N",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",15,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",500000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],USAGE[SCOPE["Engineering survey, topographic mapping."],AREA["Between 12°E and 18°E, northern hemisphere between equator and 84°N, onshore and offshore. Austria. Bosnia and Herzegovina. Cameroon. Central African Republic. Chad. Congo. Croatia. Czechia. Democratic Republic of the Congo (Zaire). Gabon. Germany. Hungary. Italy. Libya. Malta. Niger. Nigeria. Norway. Poland. San Marino. Slovakia. Slovenia. Svalbard. Sweden. Vatican City State."],BBOX[0,12,84,18]],ID["EPSG",32633]])wkt",
     projected("WGS 84 / UTM zone 33N", 1.0)},
    {"2263, WKT 1",
     R"wkt(PROJCS["NAD83 / New York Long Island (ftUS)",GEOGCS["NAD83",DATUM["North_American_Datum_1983",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6269"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4269"]],PROJECTION["Lambert_Conformal_Conic_2SP"],PARAMETER["latitude_of_origin",40.1666666666667],PARAMETER["central_meridian",-74],PARAMETER["standard_parallel_1",41.0333333333333],PARAMETER["standard_parallel_2",40.6666666666667],PARAMETER["false_easting",984250],PARAMETER["false_northing",0],UNIT["US survey foot",0.304800609601219,AUTHORITY["EPSG","9003"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","2263"]])wkt",
     projected("NAD83 / New York Long Island (ftUS)", us_foot)},
    {"2263, ESRI",
     R"wkt(PROJCS["NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet",GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Lambert_Conformal_Conic"],PARAMETER["False_Easting",984250.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",-74.0],PARAMETER["Standard_Parallel_1",41.0333333333333],PARAMETER["Standard_Parallel_2",40.6666666666667],PARAMETER["Latitude_Of_Origin",40.1666666666667],UNIT["US survey foot",0.304800609601219]])wkt",
     projected("NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet", us_foot)},
    {"2263, WKT 2 2015",
     R"wkt(PROJCRS["NAD83 / New York Long Island (ftUS)",BASEGEODCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["SPCS83 New York Long Island zone (US Survey feet)",METHOD["Lambert Conic Conformal (2SP)",ID["EPSG",9802]],PARAMETER["Latitude of false origin",40.1666666666667,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8821]],PARAMETER["Longitude of false origin",-74,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8822]],PARAMETER["Latitude of 1st standard parallel",41.0333333333333,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8823]],PARAMETER["Latitude of 2nd standard parallel",40.6666666666667,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8824]],PARAMETER["Easting at false origin",984250,LENGTHUNIT["US survey foot",0.304800609601219],ID["EPSG",8826]],PARAMETER["Northing at false origin",0,LENGTHUNIT["US survey foot",0.304800609601219],ID["EPSG",8827]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["US survey foot",0.304800609601219]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["US survey foot",0.304800609601219]],SCOPE["Engineering survey, topographic mapping."],AREA["United States (USA) - New York - counties of Bronx; Kings; Nassau; New York; Queens; Richmond; Suffolk."],BBOX[40.47,-74.26,41.3,-71.8],ID["EPSG",2263]])wkt",
     projected("NAD83 / New York Long Island (ftUS)", us_foot)},
    {"2263, WKT 2 2019",
     R"wkt(PROJCRS["NAD83 / New York Long Island (ftUS)",BASEGEOGCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4269]],CONVERSION["SPCS83 New York Long Island zone (US Survey feet)",METHOD["Lambert Conic Conformal (2SP)",ID["EPSG",9802]],PARAMETER["Latitude of false origin",40.1666666666667,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8821]],PARAMETER["Longitude of false origin",-74,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8822]],PARAMETER["Latitude of 1st standard parallel",41.0333333333333,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8823]],PARAMETER["Latitude of 2nd standard parallel",40.6666666666667,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8824]],PARAMETER["Easting at false origin",984250,LENGTHUNIT["US survey foot",0.304800609601219],ID["EPSG",8826]],PARAMETER["Northing at false origin",0,LENGTHUNIT["US survey foot",0.304800609601219],ID["EPSG",8827]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["US survey foot",0.304800609601219]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["US survey foot",0.304800609601219]],USAGE[SCOPE["Engineering survey, topographic mapping."],AREA["United States (USA) - New York - counties of Bronx; Kings; Nassau; New York; Queens; Richmond; Suffolk."],BBOX[40.47,-74.26,41.3,-71.8]],ID["EPSG",2263]])wkt",
     projected("NAD83 / New York Long Island (ftUS)", us_foot)},
    {"2222, WKT 1",
     R"wkt(PROJCS["NAD83 / Arizona East (ft)",GEOGCS["NAD83",DATUM["North_American_Datum_1983",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6269"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4269"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",31],PARAMETER["central_meridian",-110.166666666667],PARAMETER["scale_factor",0.9999],PARAMETER["false_easting",700000],PARAMETER["false_northing",0],UNIT["foot",0.3048,AUTHORITY["EPSG","9002"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","2222"]])wkt",
     projected("NAD83 / Arizona East (ft)", 0.3048)},
    {"2222, ESRI",
     R"wkt(PROJCS["NAD_1983_StatePlane_Arizona_East_FIPS_0201_Feet_Intl",GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",700000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",-110.166666666667],PARAMETER["Scale_Factor",0.9999],PARAMETER["Latitude_Of_Origin",31.0],UNIT["foot",0.3048]])wkt",
     projected("NAD_1983_StatePlane_Arizona_East_FIPS_0201_Feet_Intl", 0.3048)},
    {"2222, WKT 2 2015",
     R"wkt(PROJCRS["NAD83 / Arizona East (ft)",BASEGEODCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["SPCS83 Arizona East zone (International feet)",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",31,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",-110.166666666667,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9999,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",700000,LENGTHUNIT["foot",0.3048],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["foot",0.3048],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["foot",0.3048]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["foot",0.3048]],SCOPE["Engineering survey, topographic mapping."],AREA["United States (USA) - Arizona - counties Apache; Cochise; Gila; Graham; Greenlee; Navajo."],BBOX[31.33,-111.71,37.01,-109.04],ID["EPSG",2222]])wkt",
     projected("NAD83 / Arizona East (ft)", 0.3048)},
    {"2222, WKT 2 2019",
     R"wkt(PROJCRS["NAD83 / Arizona East (ft)",BASEGEOGCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4269]],CONVERSION["SPCS83 Arizona East zone (International feet)",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",31,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",-110.166666666667,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9999,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",700000,LENGTHUNIT["foot",0.3048],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["foot",0.3048],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["foot",0.3048]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["foot",0.3048]],USAGE[SCOPE["Engineering survey, topographic mapping."],AREA["United States (USA) - Arizona - counties Apache; Cochise; Gila; Graham; Greenlee; Navajo."],BBOX[31.33,-111.71,37.01,-109.04]],ID["EPSG",2222]])wkt",
     projected("NAD83 / Arizona East (ft)", 0.3048)},
    {"5070, WKT 1",
     R"wkt(PROJCS["NAD83 / Conus Albers",GEOGCS["NAD83",DATUM["North_American_Datum_1983",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6269"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4269"]],PROJECTION["Albers_Conic_Equal_Area"],PARAMETER["latitude_of_center",23],PARAMETER["longitude_of_center",-96],PARAMETER["standard_parallel_1",29.5],PARAMETER["standard_parallel_2",45.5],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","5070"]])wkt",
     projected("NAD83 / Conus Albers", 1.0)},
    {"5070, ESRI",
     R"wkt(PROJCS["NAD_1983_Contiguous_USA_Albers",GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Albers"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",-96.0],PARAMETER["Standard_Parallel_1",29.5],PARAMETER["Standard_Parallel_2",45.5],PARAMETER["Latitude_Of_Origin",23.0],UNIT["Meter",1.0]])wkt",
     projected("NAD_1983_Contiguous_USA_Albers", 1.0)},
    {"5070, WKT 2 2015",
     R"wkt(PROJCRS["NAD83 / Conus Albers",BASEGEODCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["Conus Albers",METHOD["Albers Equal Area",ID["EPSG",9822]],PARAMETER["Latitude of false origin",23,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8821]],PARAMETER["Longitude of false origin",-96,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8822]],PARAMETER["Latitude of 1st standard parallel",29.5,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8823]],PARAMETER["Latitude of 2nd standard parallel",45.5,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8824]],PARAMETER["Easting at false origin",0,LENGTHUNIT["metre",1],ID["EPSG",8826]],PARAMETER["Northing at false origin",0,LENGTHUNIT["metre",1],ID["EPSG",8827]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["metre",1]],SCOPE["Data analysis and small scale data presentation for contiguous lower 48 states."],AREA["United States (USA) - CONUS onshore - Alabama; Arizona; Arkansas; California; Colorado; Connecticut; Delaware; Florida; Georgia; Idaho; Illinois; Indiana; Iowa; Kansas; Kentucky; Louisiana; Maine; Maryland; Massachusetts; Michigan; Minnesota; Mississippi; Missouri; Montana; Nebraska; Nevada; New Hampshire; New Jersey; New Mexico; New York; North Carolina; North Dakota; Ohio; Oklahoma; Oregon; Pennsylvania; Rhode Island; South Carolina; South Dakota; Tennessee; Texas; Utah; Vermont; Virginia; Washington; West Virginia; Wisconsin; Wyoming."],BBOX[24.41,-124.79,49.38,-66.91],ID["EPSG",5070]])wkt",
     projected("NAD83 / Conus Albers", 1.0)},
    {"5070, WKT 2 2019",
     R"wkt(PROJCRS["NAD83 / Conus Albers",BASEGEOGCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,298.257222101,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4269]],CONVERSION["Conus Albers",METHOD["Albers Equal Area",ID["EPSG",9822]],PARAMETER["Latitude of false origin",23,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8821]],PARAMETER["Longitude of false origin",-96,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8822]],PARAMETER["Latitude of 1st standard parallel",29.5,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8823]],PARAMETER["Latitude of 2nd standard parallel",45.5,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8824]],PARAMETER["Easting at false origin",0,LENGTHUNIT["metre",1],ID["EPSG",8826]],PARAMETER["Northing at false origin",0,LENGTHUNIT["metre",1],ID["EPSG",8827]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["northing (Y)",north,ORDER[2],LENGTHUNIT["metre",1]],USAGE[SCOPE["Data analysis and small scale data presentation for contiguous lower 48 states."],AREA["United States (USA) - CONUS onshore - Alabama; Arizona; Arkansas; California; Colorado; Connecticut; Delaware; Florida; Georgia; Idaho; Illinois; Indiana; Iowa; Kansas; Kentucky; Louisiana; Maine; Maryland; Massachusetts; Michigan; Minnesota; Mississippi; Missouri; Montana; Nebraska; Nevada; New Hampshire; New Jersey; New Mexico; New York; North Carolina; North Dakota; Ohio; Oklahoma; Oregon; Pennsylvania; Rhode Island; South Carolina; South Dakota; Tennessee; Texas; Utah; Vermont; Virginia; Washington; West Virginia; Wisconsin; Wyoming."],BBOX[24.41,-124.79,49.38,-66.91]],ID["EPSG",5070]])wkt",
     projected("NAD83 / Conus Albers", 1.0)},
    {"7405, WKT 1",
     R"wkt(COMPD_CS["OSGB36 / British National Grid + ODN height",PROJCS["OSGB36 / British National Grid",GEOGCS["OSGB36",DATUM["Ordnance_Survey_of_Great_Britain_1936",SPHEROID["Airy 1830",6377563.396,299.3249646,AUTHORITY["EPSG","7001"]],AUTHORITY["EPSG","6277"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4277"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",49],PARAMETER["central_meridian",-2],PARAMETER["scale_factor",0.9996012717],PARAMETER["false_easting",400000],PARAMETER["false_northing",-100000],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","27700"]],VERT_CS["ODN height",VERT_DATUM["Ordnance Datum Newlyn",2005,AUTHORITY["EPSG","5101"]],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Gravity-related height",UP],AUTHORITY["EPSG","5701"]],AUTHORITY["EPSG","7405"]])wkt",
     projected("OSGB36 / British National Grid + ODN height", 1.0)},
    {"7405, ESRI",
     R"wkt(PROJCS["British_National_Grid",GEOGCS["GCS_OSGB_1936",DATUM["D_OSGB_1936",SPHEROID["Airy_1830",6377563.396,299.3249646]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",400000.0],PARAMETER["False_Northing",-100000.0],PARAMETER["Central_Meridian",-2.0],PARAMETER["Scale_Factor",0.9996012717],PARAMETER["Latitude_Of_Origin",49.0],UNIT["Meter",1.0]],VERTCS["Newlyn",VDATUM["Ordnance_Datum_Newlyn"],PARAMETER["Vertical_Shift",0.0],PARAMETER["Direction",1.0],UNIT["Meter",1.0]])wkt",
     projected("British_National_Grid", 1.0)},
    {"7405, WKT 2 2015",
     R"wkt(COMPOUNDCRS["OSGB36 / British National Grid + ODN height",PROJCRS["OSGB36 / British National Grid",BASEGEODCRS["OSGB36",DATUM["Ordnance Survey of Great Britain 1936",ELLIPSOID["Airy 1830",6377563.396,299.3249646,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["British National Grid",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",49,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",-2,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996012717,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",400000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",-100000,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]]],VERTCRS["ODN height",VDATUM["Ordnance Datum Newlyn"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]]],SCOPE["Engineering survey, topographic mapping."],AREA["United Kingdom (UK) - Great Britain onshore - England and Wales - mainland; Scotland - mainland and Inner Hebrides."],BBOX[49.93,-7.06,58.71,1.8],ID["EPSG",7405]])wkt",
     projected("OSGB36 / British National Grid + ODN height", 1.0)},
    {"7405, WKT 2 2019",
     R"wkt(COMPOUNDCRS["OSGB36 / British National Grid + ODN height",PROJCRS["OSGB36 / British National Grid",BASEGEOGCRS["OSGB36",DATUM["Ordnance Survey of Great Britain 1936",ELLIPSOID["Airy 1830",6377563.396,299.3249646,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4277]],CONVERSION["British National Grid",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",49,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",-2,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996012717,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",400000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",-100000,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]]],VERTCRS["ODN height",VDATUM["Ordnance Datum Newlyn"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]]],USAGE[SCOPE["Engineering survey, topographic mapping."],AREA["United Kingdom (UK) - Great Britain onshore - England and Wales - mainland; Scotland - mainland and Inner Hebrides."],BBOX[49.93,-7.06,58.71,1.8]],ID["EPSG",7405]])wkt",
     projected("OSGB36 / British National Grid + ODN height", 1.0)},
    {"32633+5773, WKT 1",
     R"wkt(COMPD_CS["WGS 84 / UTM zone 33N + EGM96 height",PROJCS["WGS 84 / UTM zone 33N",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",15],PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500000],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","32633"]],VERT_CS["EGM96 height",VERT_DATUM["EGM96 geoid",2005,AUTHORITY["EPSG","5171"]],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Gravity-related height",UP],AUTHORITY["EPSG","5773"]]])wkt",
     projected("WGS 84 / UTM zone 33N + EGM96 height", 1.0)},
    {"32633+5773, ESRI",
     R"wkt(PROJCS["WGS_1984_UTM_Zone_33N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]],VERTCS["EGM96_Geoid",VDATUM["EGM96_Geoid"],PARAMETER["Vertical_Shift",0.0],PARAMETER["Direction",1.0],UNIT["Meter",1.0]])wkt",
     projected("WGS_1984_UTM_Zone_33N", 1.0)},
    {"32633+5773, WKT 2 2015",
     R"wkt(COMPOUNDCRS["WGS 84 / UTM zone 33N + EGM96 height",PROJCRS["WGS 84 / UTM zone 33N",BASEGEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]]],CONVERSION["UTM zone 33N",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",15,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",500000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],SCOPE["Engineering survey, topographic mapping."],AREA["Between 12°E and 18°E, northern hemisphere between equator and 84°N, onshore and offshore. Austria. Bosnia and Herzegovina. Cameroon. Central African Republic. Chad. Congo. Croatia. Czechia. Democratic Republic of the Congo (Zaire). Gabon. Germany. Hungary. Italy. Libya. Malta. Niger. Nigeria. Norway. Poland. San Marino. Slovakia. Slovenia. Svalbard. Sweden. Vatican City State."],BBOX[0,12,84,18],ID["EPSG",32633]],VERTCRS["EGM96 height",VDATUM["EGM96 geoid"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]],SCOPE["Geodesy."],AREA["World."],BBOX[-90,-180,90,180],ID["EPSG",5773]]])wkt",
     projected("WGS 84 / UTM zone 33N + EGM96 height", 1.0)},
    {"32633+5773, WKT 2 2019",
     R"wkt(COMPOUNDCRS["WGS 84 / UTM zone 33N + EGM96 height",PROJCRS["WGS 84 / UTM zone 33N",BASEGEOGCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4326]],CONVERSION["UTM zone 33N",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",15,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",500000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["metre",1]],USAGE[SCOPE["Engineering survey, topographic mapping."],AREA["Between 12°E and 18°E, northern hemisphere between equator and 84°N, onshore and offshore. Austria. Bosnia and Herzegovina. Cameroon. Central African Republic. Chad. Congo. Croatia. Czechia. Democratic Republic of the Congo (Zaire). Gabon. Germany. Hungary. Italy. Libya. Malta. Niger. Nigeria. Norway. Poland. San Marino. Slovakia. Slovenia. Svalbard. Sweden. Vatican City State."],BBOX[0,12,84,18]],ID["EPSG",32633]],VERTCRS["EGM96 height",VDATUM["EGM96 geoid"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]],USAGE[SCOPE["Geodesy."],AREA["World."],BBOX[-90,-180,90,180]],ID["EPSG",5773]]])wkt",
     projected("WGS 84 / UTM zone 33N + EGM96 height", 1.0)},
    {"9705, WKT 1",
     R"wkt(COMPD_CS["WGS 84 + MSL height",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4326"]],VERT_CS["MSL height",VERT_DATUM["Mean Sea Level",2005,AUTHORITY["EPSG","5100"]],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Gravity-related height",UP],AUTHORITY["EPSG","5714"]],AUTHORITY["EPSG","9705"]])wkt",
     geographic("WGS 84 + MSL height", wgs84, 1.0)},
    {"9705, WKT 2 2019",
     R"wkt(COMPOUNDCRS["WGS 84 + MSL height",GEOGCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]]],VERTCRS["MSL height",VDATUM["Mean Sea Level"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]]],USAGE[SCOPE["Spatial referencing."],AREA["World."],BBOX[-90,-180,90,180]],ID["EPSG",9705]])wkt",
     geographic("WGS 84 + MSL height", wgs84, 1.0)},
    {"+proj=utm +zone=18 +ellps=clrk66 +towgs84 +units=us-ft, WKT 1",
     R"wkt(PROJCS["unknown",GEOGCS["unknown",DATUM["Unknown based on Clarke 1866 ellipsoid using towgs84=-8,160,176,0,0,0,0",SPHEROID["Clarke 1866",6378206.4,294.978698213898],TOWGS84[-8,160,176,0,0,0,0]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",-75],PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",1640416.66666667],PARAMETER["false_northing",0],UNIT["US survey foot",0.304800609601219,AUTHORITY["EPSG","9003"]],AXIS["Easting",EAST],AXIS["Northing",NORTH]])wkt",
     projected("unknown", us_foot)},
    {"+proj=utm +zone=18 +ellps=clrk66 +towgs84 +units=us-ft, WKT 2 2015 (BOUNDCRS)",
     R"wkt(BOUNDCRS[SOURCECRS[PROJCRS["unknown",BASEGEODCRS["unknown",DATUM["Unknown based on Clarke 1866 ellipsoid using towgs84=-8,160,176,0,0,0,0",ELLIPSOID["Clarke 1866",6378206.4,294.978698213898,LENGTHUNIT["metre",1,ID["EPSG",9001]]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8901]]],CONVERSION["UTM zone 18N",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",-75,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",500000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]],ID["EPSG",16018]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["US survey foot",0.304800609601219,ID["EPSG",9003]]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["US survey foot",0.304800609601219,ID["EPSG",9003]]]]],TARGETCRS[GEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["latitude",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["longitude",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4326]]],ABRIDGEDTRANSFORMATION["Transformation from unknown to WGS84",METHOD["Position Vector transformation (geog2D domain)",ID["EPSG",9606]],PARAMETER["X-axis translation",-8,ID["EPSG",8605]],PARAMETER["Y-axis translation",160,ID["EPSG",8606]],PARAMETER["Z-axis translation",176,ID["EPSG",8607]],PARAMETER["X-axis rotation",0,ID["EPSG",8608]],PARAMETER["Y-axis rotation",0,ID["EPSG",8609]],PARAMETER["Z-axis rotation",0,ID["EPSG",8610]],PARAMETER["Scale difference",1,ID["EPSG",8611]]]])wkt",
     projected("unknown", us_foot)},
    {"+proj=utm +zone=18 +ellps=clrk66 +towgs84 +units=us-ft, WKT 2 2019 (BOUNDCRS)",
     R"wkt(BOUNDCRS[SOURCECRS[PROJCRS["unknown",BASEGEOGCRS["unknown",DATUM["Unknown based on Clarke 1866 ellipsoid using towgs84=-8,160,176,0,0,0,0",ELLIPSOID["Clarke 1866",6378206.4,294.978698213898,LENGTHUNIT["metre",1,ID["EPSG",9001]]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8901]]],CONVERSION["UTM zone 18N",METHOD["Transverse Mercator",ID["EPSG",9807]],PARAMETER["Latitude of natural origin",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8801]],PARAMETER["Longitude of natural origin",-75,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8802]],PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]],PARAMETER["False easting",500000,LENGTHUNIT["metre",1],ID["EPSG",8806]],PARAMETER["False northing",0,LENGTHUNIT["metre",1],ID["EPSG",8807]],ID["EPSG",16018]],CS[Cartesian,2],AXIS["(E)",east,ORDER[1],LENGTHUNIT["US survey foot",0.304800609601219,ID["EPSG",9003]]],AXIS["(N)",north,ORDER[2],LENGTHUNIT["US survey foot",0.304800609601219,ID["EPSG",9003]]]]],TARGETCRS[GEOGCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],AXIS["latitude",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],AXIS["longitude",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",4326]]],ABRIDGEDTRANSFORMATION["Transformation from unknown to WGS84",METHOD["Position Vector transformation (geog2D domain)",ID["EPSG",9606]],PARAMETER["X-axis translation",-8,ID["EPSG",8605]],PARAMETER["Y-axis translation",160,ID["EPSG",8606]],PARAMETER["Z-axis translation",176,ID["EPSG",8607]],PARAMETER["X-axis rotation",0,ID["EPSG",8608]],PARAMETER["Y-axis rotation",0,ID["EPSG",8609]],PARAMETER["Z-axis rotation",0,ID["EPSG",8610]],PARAMETER["Scale difference",1,ID["EPSG",8611]]]])wkt",
     projected("unknown", us_foot)},
    {"+proj=longlat +ellps=clrk66 +towgs84, WKT 1",
     R"wkt(GEOGCS["unknown",DATUM["Unknown based on Clarke 1866 ellipsoid using towgs84=-8,160,176",SPHEROID["Clarke 1866",6378206.4,294.978698213898],TOWGS84[-8,160,176,0,0,0,0]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Longitude",EAST],AXIS["Latitude",NORTH]])wkt",
     geographic("unknown", clarke1866, 1.0)},
    {"+proj=longlat +R=6370997, WKT 1",
     R"wkt(GEOGCS["unknown",DATUM["unknown",SPHEROID["unknown",6370997,0]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Longitude",EAST],AXIS["Latitude",NORTH]])wkt",
     geographic("unknown", sphere, 1.0)},
    {"+proj=longlat +R=6370997, WKT 2 2019",
     R"wkt(GEOGCRS["unknown",DATUM["unknown",ELLIPSOID["unknown",6370997,0,LENGTHUNIT["metre",1,ID["EPSG",9001]]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",8901]],CS[ellipsoidal,2],AXIS["longitude",east,ORDER[1],ANGLEUNIT["degree",0.0174532925199433,ID["EPSG",9122]]],AXIS["latitude",north,ORDER[2],ANGLEUNIT["degree",0.0174532925199433,ID["EPSG",9122]]]])wkt",
     geographic("unknown", sphere, 1.0)},
};

TEST(CrsRead, GdalTexts) {
  for (const Case& c : gdal_cases) {
    SCOPED_TRACE(c.what);
    expect_read(c.wkt, c.expected);
  }
}

// A text of WKT 1 with the unit and the ellipsoid given, and WKT 2's likewise.
const char* const wgs84_wkt1 =
    R"wkt(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]])wkt";

TEST(CrsRead, SyntaxVariations) {
  const Case cases[] = {
      {"keywords in lower case, parentheses, whitespace everywhere",
       "\r\n geogcs ( \"WGS 84\" ,\n\tdatum( \"WGS_1984\" , Spheroid(\"WGS 84\",\t6378137 ,298.257223563 ) ) ,"
       "\r\n  primem(\"Greenwich\",0),unit ( \"degree\" , 0.0174532925199433 ) ) \r\n",
       geographic("WGS 84", wgs84, 1.0)},
      {"a byte-order mark first", "\xEF\xBB\xBF" "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\","
       "6378137,298.257223563]],UNIT[\"degree\",0.0174532925199433]]",
       geographic("WGS 84", wgs84, 1.0)},
      {"quotes doubled in the name",
       R"wkt(GEOGCS["The ""quoted"" one ""","",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])wkt",
       geographic("The \"quoted\" one \"", wgs84, 1.0)},
      {"a name not in ASCII, and bytes of no encoding",
       "GEOGCS[\"R\xC3\xA9seau g\xC3\xA9od\xC3\xA9sique \xE5\x8C\x97\xE4\xBA\xAC \xFF\xFE\",DATUM[\"d\","
       "SPHEROID[\"s\",6378137,298.257223563]],UNIT[\"degree\",0.0174532925199433]]",
       geographic("R\xC3\xA9seau g\xC3\xA9od\xC3\xA9sique \xE5\x8C\x97\xE4\xBA\xAC \xFF\xFE", wgs84, 1.0)},
      {"WKT 2's long keywords, and the CS's unit after its axes",
       R"wkt(GEOGRAPHICCRS["long",GEODETICDATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east],ANGLEUNIT["degree",0.0174532925199433]])wkt",
       geographic("long", grs80, 1.0)},
      {"GEODETICCRS",
       R"wkt(GEODETICCRS["geodetic",TRF["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],CS[ELLIPSOIDAL,2],AXIS["latitude",north,ANGLEUNIT["grad",0.015707963267949]],AXIS["longitude",east,ANGLEUNIT["grad",0.015707963267949]]])wkt",
       geographic("geodetic", grs80, 0.9)},
      {"PROJECTEDCRS, the CS's unit after its axes",
       R"wkt(PROJECTEDCRS["projected",BASEGEOGCRS["b",DATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],ANGLEUNIT["degree",0.0174532925199433]],CONVERSION["c",METHOD["Transverse Mercator"],PARAMETER["False easting",500000,LENGTHUNIT["metre",1]]],CS[Cartesian,2],AXIS["easting",east],AXIS["northing",north],UNIT["US survey foot",0.304800609601219]])wkt",
       projected("projected", us_foot)},
      {"WKT 2 with no angular unit at all: the degree",
       R"wkt(GEOGCRS["no unit",DATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east]])wkt",
       geographic("no unit", grs80, 1.0)},
      {"a GEOGCRS with no CS",
       R"wkt(GEOGCRS["no CS",DATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],ANGLEUNIT["grad",0.0157079632679489]])wkt",
       geographic("no CS", grs80, 0.9)},
      {"a compound of a compound",
       R"wkt(COMPD_CS["outer",VERT_CS["h",VERT_DATUM["v",2005],UNIT["metre",1]],COMPD_CS["inner",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]]]])wkt",
       geographic("outer", wgs84, 1.0)},
      {"a compound of a BOUNDCRS",
       R"wkt(COMPOUNDCRS["bound + height",BOUNDCRS[SOURCECRS[GEOGCRS["unknown",DATUM["d",ELLIPSOID["Clarke 1866",6378206.4,294.978698213898]],CS[ellipsoidal,2],AXIS["longitude",east],AXIS["latitude",north],ANGLEUNIT["degree",0.0174532925199433]]],TARGETCRS[GEOGCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east],ANGLEUNIT["degree",0.0174532925199433]]],ABRIDGEDTRANSFORMATION["t",METHOD["Geocentric translations"],PARAMETER["X-axis translation",-8]]],VERTCRS["h",VDATUM["v"],CS[vertical,1],AXIS["up",up],LENGTHUNIT["metre",1]]])wkt",
       geographic("bound + height", clarke1866, 1.0)},
      {"whitespace after the text", std::string(wgs84_wkt1) + " \t\r\n\n", geographic("WGS 84", wgs84, 1.0)},
      {"ESRI's compound: a comma and VERTCS nodes after the CRS",
       std::string(wgs84_wkt1) + " ,VERTCS[\"a\",VDATUM[\"v\"],UNIT[\"Meter\",1.0]], vertcs(\"b\")\n",
       geographic("WGS 84", wgs84, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_read(c.wkt, c.expected);
  }
}

// A geographic CRS of WKT 1 in the unit, on GRS 1980.
std::string geogcs(const std::string& unit) {
  return R"wkt(GEOGCS["g",DATUM["d",SPHEROID["GRS 1980",6378137,298.257222101]],)wkt" + unit + "]";
}
// A projected CRS of WKT 1 in the unit.
std::string projcs(const std::string& unit) {
  return R"wkt(PROJCS["p",GEOGCS["g",DATUM["d",SPHEROID["GRS 1980",6378137,298.257222101]],UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)wkt" +
         unit + "]";
}

TEST(CrsRead, Units) {
  const Case cases[] = {
      {"ESRI's US survey foot", projcs(R"(UNIT["Foot_US",0.3048006096012192])"), projected("p", us_foot)},
      {"the US survey foot as a fraction's digits", projcs(R"(UNIT["ftUS",0.30480060960121924])"),
       projected("p", us_foot)},
      {"the foot", projcs(R"(UNIT["Foot",0.3048])"), projected("p", 0.3048)},
      {"the metre off by less than one part in 10^12", projcs(R"(UNIT["m",1.0000000000009])"),
       projected("p", 1.0)},
      {"the metre off by less than one part in 10^12, below", projcs(R"(UNIT["m",0.9999999999991])"),
       projected("p", 1.0)},
      {"the foot off by less than one part in 10^12", projcs(R"(UNIT["ft",0.3048000000003])"),
       projected("p", 0.3048)},
      {"Clarke's foot, as given", projcs(R"(UNIT["Clarke's foot",0.3047972654])"), projected("p", 0.3047972654)},
      {"the kilometre, with an exponent", projcs(R"(UNIT["km",1E3])"), projected("p", 1000.0)},
      {"the degree off by less than one part in 10^12", geogcs(R"(UNIT["degree",0.01745329251995])"),
       geographic("g", grs80, 1.0)},
      {"the grad", geogcs(R"(UNIT["grad",0.015707963267948967])"), geographic("g", grs80, 0.9)},
      {"the radian", geogcs(R"(UNIT["radian",1])"), geographic("g", grs80, 180 / std::numbers::pi)},
      {"a WKT 2 ellipsoid's axis in US survey feet",
       R"wkt(GEOGCRS["feet",DATUM["d",ELLIPSOID["Clarke 1866 in feet",20925832.16,294.978698213898,LENGTHUNIT["US survey foot",0.304800609601219]]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east],ANGLEUNIT["degree",0.0174532925199433]])wkt",
       geographic("feet", {20925832.16 * us_foot, 294.978698213898}, 1.0)},
      {"a WKT 2 ellipsoid's axis in kilometres",
       R"wkt(GEOGCRS["km",DATUM["d",ELLIPSOID["GRS 1980",6378.137,298.257222101,LENGTHUNIT["kilometre",1000]]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east],ANGLEUNIT["degree",0.0174532925199433]])wkt",
       geographic("km", {6378.137 * 1000, 298.257222101}, 1.0)},
      {"the first axis's unit when the CS has none",
       R"wkt(GEOGCRS["axes",DATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],CS[ellipsoidal,2],AXIS["latitude",north,ANGLEUNIT["grad",0.0157079632679489]],AXIS["longitude",east,ANGLEUNIT["degree",0.0174532925199433]]])wkt",
       geographic("axes", grs80, 0.9)},
      {"the CS's unit before the axes'",
       R"wkt(GEOGCRS["cs",DATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],CS[ellipsoidal,2],AXIS["latitude",north,ANGLEUNIT["degree",0.0174532925199433]],AXIS["longitude",east,ANGLEUNIT["degree",0.0174532925199433]],ANGLEUNIT["grad",0.0157079632679489]])wkt",
       geographic("cs", grs80, 0.9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_read(c.wkt, c.expected);
  }
  // A unit near none of the snapped ones: its factor over pi/180.
  std::optional<Crs> seconds = read(geogcs(R"(UNIT["arc-second",4.84813681109536E-06])"));
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(seconds->degrees_per_unit, 1.0 / 3600, 1e-15);
  std::optional<Crs> metre = read(projcs(R"(UNIT["m",1.000000000002])"));
  ASSERT_TRUE(metre.has_value());
  EXPECT_NE(metre->metres_per_unit, 1.0);
  EXPECT_NEAR(metre->metres_per_unit, 1.000000000002, 1e-15);
}

// A projected CRS of WKT 1 with its own children after its GEOGCS: a
// projection, its name and the rest.
std::string projcs_named(const std::string& name, const std::string& rest) {
  return "PROJCS[\"" + name +
         R"wkt(",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","3857"]]],)wkt" +
         rest + R"(,UNIT["metre",1]])";
}

TEST(CrsRead, WebMercator) {
  struct Told {
    std::string wkt;
    bool web_mercator;
  };
  const Told texts[] = {
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],AUTHORITY["EPSG","3857"])"), true},
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],AUTHORITY["epsg","3785"])"), true},
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],AUTHORITY["ESRI","102113"])"), true},
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],ID["EPSG",900913])"), true},
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],AUTHORITY["EPSG","3395"])"), false},
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],AUTHORITY["XYZ","3857"])"), false},
      {projcs_named("x", R"(PROJECTION["Mercator_1SP"],PARAMETER["p",0,AUTHORITY["EPSG","3857"]])"), false},
      {projcs_named("x", R"(PROJECTION["Mercator_Auxiliary_Sphere"])"), true},
      {projcs_named("x", R"(PROJECTION["Popular_Visualisation_Pseudo_Mercator"])"), true},
      {projcs_named("x", R"(PROJECTION["Mercator"])"), false},
      {projcs_named("my web mercator", R"(PROJECTION["Mercator"])"), true},
      {projcs_named("WEB_MERCATOR", R"(PROJECTION["Mercator"])"), true},
      {projcs_named("Some PSEUDO-mercator", R"(PROJECTION["Mercator"])"), true},
      {projcs_named("google maps global mercator", R"(PROJECTION["Mercator"])"), true},
      {projcs_named("Mercator", R"(PROJECTION["Mercator"])"), false},
      {R"wkt(PROJCRS["x",BASEGEOGCRS["b",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563]]],CONVERSION["c",METHOD["Popular Visualisation Pseudo Mercator"]],CS[Cartesian,2],AXIS["x",east],AXIS["y",north],LENGTHUNIT["metre",1]])wkt",
       true},
      {R"wkt(PROJCRS["x",BASEGEOGCRS["b",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563]]],CONVERSION["Popular Visualisation Pseudo-Mercator",METHOD["m"]],CS[Cartesian,2],AXIS["x",east],AXIS["y",north],LENGTHUNIT["metre",1]])wkt",
       true},
      {R"wkt(PROJCRS["x",BASEGEOGCRS["b",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563]],ID["EPSG",3857]],CONVERSION["c",METHOD["m"]],CS[Cartesian,2],AXIS["x",east],AXIS["y",north],LENGTHUNIT["metre",1],ID["EPSG",32633]])wkt",
       false},
      // A geographic CRS is never Web Mercator, whatever its name.
      {R"wkt(GEOGCS["Web Mercator's base",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433],AUTHORITY["EPSG","3857"]])wkt",
       false},
  };
  for (const Told& told : texts) {
    SCOPED_TRACE(told.wkt);
    std::optional<Crs> crs = read(told.wkt);
    ASSERT_TRUE(crs.has_value());
    EXPECT_EQ(crs->web_mercator, told.web_mercator);
  }
}

TEST(CrsReject, NotACrsOfAreas) {
  const char* const texts[] = {
      "",
      " \r\n\t",
      "\xEF\xBB\xBF",
      "garbage",
      "GEOGCS",
      "GEOGCS[",
      "GEOGCS[]",
      R"(GEOGCS["WGS 84")",
      "[\"WGS 84\"]",
      R"(GEOGCSX["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      // Unbalanced, mismatched or unterminated.
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]]])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]))",
      R"(GEOGCS["WGS 84",DATUM("WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["WGS 84,DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["WGS 84",,DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433],])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]];UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["WGS 84" DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]] x)",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]],)",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]],GEOGCS["x"])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]]GEOGCS["x"])",
      R"(GEOGCS[WGS84,DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEO-GCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433],EXTENSION.X["x"]])",
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433],1 2["x"]])",
      // Engineering, vertical, geocentric.
      R"(LOCAL_CS["Unknown",LOCAL_DATUM["Unknown",32767],UNIT["metre",1],AXIS["Easting",EAST],AXIS["Northing",NORTH]])",
      R"(ENGCRS["A construction site CRS",EDATUM["P1",ANCHOR["Peg in south corner"]],CS[Cartesian,2],AXIS["site east",southWest,ORDER[1]],AXIS["site north",southEast,ORDER[2]],LENGTHUNIT["metre",1.0]])",
      R"(VERT_CS["EGM96 height",VERT_DATUM["EGM96 geoid",2005],UNIT["metre",1],AXIS["Gravity-related height",UP]])",
      R"(VERTCS["EGM96_Geoid",VDATUM["EGM96_Geoid"],PARAMETER["Vertical_Shift",0.0],PARAMETER["Direction",1.0],UNIT["Meter",1.0]])",
      R"wkt(VERTCRS["EGM96 height",VDATUM["EGM96 geoid"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]]])wkt",
      R"(COMPD_CS["height only",VERT_CS["EGM96 height",VERT_DATUM["EGM96 geoid",2005],UNIT["metre",1]]])",
      R"(BOUNDCRS[TARGETCRS[GEOGCRS["WGS 84",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563]],CS[ellipsoidal,2],ANGLEUNIT["degree",0.0174532925199433]]]])",
      R"(BOUNDCRS[SOURCECRS[]])",
      R"(GEODCRS["no CS",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563]],ANGLEUNIT["degree",0.0174532925199433]])",
      R"(GEOGCRS["Cartesian",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563]],CS[Cartesian,2],AXIS["x",east],AXIS["y",north],LENGTHUNIT["metre",1]])",
      // Missing units.
      R"(GEOGCS["no unit",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0]])",
      R"(PROJCS["only the GEOGCS's unit",GEOGCS["g",DATUM["d",SPHEROID["GRS 1980",6378137,298.257222101]],UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["false_easting",500000]])",
      R"(PROJCRS["only parameters' units",BASEGEOGCRS["b",DATUM["d",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],ANGLEUNIT["degree",0.0174532925199433]],CONVERSION["c",METHOD["m"],PARAMETER["False easting",0,LENGTHUNIT["metre",1]]],CS[Cartesian,2],AXIS["x",east],AXIS["y",north]])",
      // Units and ellipsoids of no use.
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",0]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",-0.0174532925199433]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree","0.0174532925199433"]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree"]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",0.01745x]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",1e-400]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",1e400]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",1e308]])",
      R"(PROJCS["p",UNIT["metre",0]])",
      R"(PROJCS["p",UNIT["metre",nan]])",
      R"(PROJCS["p",UNIT["metre",inf]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",0,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",-6378137,298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,49.9]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,-298.257223563]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137]],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["g",DATUM["d"],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCS["g",SPHEROID["s",6378137,298.257223563],UNIT["degree",0.0174532925199433]])",
      R"(GEOGCRS["g",DATUM["d",ELLIPSOID["s",6378137,298.257223563,LENGTHUNIT["metre",0]]],CS[ellipsoidal,2],ANGLEUNIT["degree",0.0174532925199433]])",
      R"(GEOGCRS["g",DATUM["d",ELLIPSOID["s",1e300,298.257223563,LENGTHUNIT["metre",1e300]]],CS[ellipsoidal,2],ANGLEUNIT["degree",0.0174532925199433]])",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(read(text).has_value());
  }
  // GDAL's geocentric CRSs.
  const char* const geocentric[] = {
      R"wkt(GEOCCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Geocentric X",OTHER],AXIS["Geocentric Y",OTHER],AXIS["Geocentric Z",NORTH],AUTHORITY["EPSG","4978"]])wkt",
      R"wkt(GEODCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[Cartesian,3],AXIS["(X)",geocentricX,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(Y)",geocentricY,ORDER[2],LENGTHUNIT["metre",1]],AXIS["(Z)",geocentricZ,ORDER[3],LENGTHUNIT["metre",1]],SCOPE["Geodesy. Navigation and positioning using GPS satellite system."],AREA["World."],BBOX[-90,-180,90,180],ID["EPSG",4978]])wkt",
      R"wkt(GEODCRS["WGS 84",ENSEMBLE["World Geodetic System 1984 ensemble",MEMBER["World Geodetic System 1984 (Transit)"],MEMBER["World Geodetic System 1984 (G730)"],MEMBER["World Geodetic System 1984 (G873)"],MEMBER["World Geodetic System 1984 (G1150)"],MEMBER["World Geodetic System 1984 (G1674)"],MEMBER["World Geodetic System 1984 (G1762)"],MEMBER["World Geodetic System 1984 (G2139)"],ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]],ENSEMBLEACCURACY[2.0]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[Cartesian,3],AXIS["(X)",geocentricX,ORDER[1],LENGTHUNIT["metre",1]],AXIS["(Y)",geocentricY,ORDER[2],LENGTHUNIT["metre",1]],AXIS["(Z)",geocentricZ,ORDER[3],LENGTHUNIT["metre",1]],USAGE[SCOPE["Geodesy. Navigation and positioning using GPS satellite system."],AREA["World."],BBOX[-90,-180,90,180]],ID["EPSG",4978]])wkt",
  };
  for (const char* text : geocentric) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(read(text).has_value());
  }
}

// Nodes n deep within a CRS that reads: X[X[...]] after its unit.
std::string nested_in_crs(size_t n) {
  std::string text = R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],UNIT["degree",0.0174532925199433])";
  for (size_t i = 0; i < n; ++i) text += ",X[\"x\"";
  text += std::string(n, ']');
  return text + "]";
}

TEST(CrsLimits, Depth) {
  // The CRS's node and 63 below it read; one more is too deep.
  EXPECT_TRUE(read(nested_in_crs(63)).has_value());
  EXPECT_FALSE(read(nested_in_crs(64)).has_value());
  // Far too deep: no overflow of the stack.
  const size_t deep = 100000;
  EXPECT_FALSE(read(std::string(deep, '[')).has_value());
  EXPECT_FALSE(read(nested_in_crs(deep)).has_value());
  std::string brackets, parentheses;
  for (size_t i = 0; i < deep; ++i) brackets += "A[", parentheses += "b (";
  EXPECT_FALSE(read(brackets + std::string(deep, ']')).has_value());
  EXPECT_FALSE(read(parentheses + std::string(deep, ')')).has_value());
  EXPECT_FALSE(read(brackets).has_value());
}

TEST(CrsLimits, LongTexts) {
  // A long name, and a long list of children, read whole.
  std::string name(100000, 'n');
  std::optional<Crs> crs = read(R"(GEOGCS[")" + name + R"(",DATUM["d",SPHEROID["s",6378137,298.257223563]],UNIT["degree",0.0174532925199433]])");
  ASSERT_TRUE(crs.has_value());
  EXPECT_EQ(crs->name, name);
  std::string many = R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]])";
  for (int i = 0; i < 20000; ++i) many += ",EXTENSION[\"e\",1]";
  crs = read(many + R"(,UNIT["degree",0.0174532925199433]])");
  ASSERT_TRUE(crs.has_value());
  EXPECT_EQ(crs->degrees_per_unit, 1.0);
}

// The items of a text are counted, the vertical CRS's after a .prj's comma
// too: 100000 are read, one more is no CRS, and a megabyte of them is not
// made into a node each.
TEST(CrsLimits, Items) {
  const std::string head = R"(GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],)"
                           R"(UNIT["degree",0.0174532925199433])";
  // GEOGCS, its name, DATUM, its name, SPHEROID and its 3 leaves, UNIT and its 2.
  const size_t head_items = 11;
  auto with = [&](size_t extra) {
    std::string text = head;
    for (size_t i = 0; i < extra; ++i) text += ",1";
    return text + "]";
  };
  EXPECT_TRUE(read(with(100000 - head_items)).has_value());
  EXPECT_FALSE(read(with(100000 - head_items + 1)).has_value());
  EXPECT_FALSE(read(with(500000)).has_value());
  std::string vertical = with(100000 - head_items - 3) + R"(,VERTCS["v",1])";
  EXPECT_TRUE(read(vertical).has_value());
  EXPECT_FALSE(read(vertical + R"(,VERTCS["v"])").has_value());
}

}  // namespace
