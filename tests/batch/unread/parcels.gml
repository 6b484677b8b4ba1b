<?xml version="1.0" encoding="utf-8" ?>
<ogr:FeatureCollection
     gml:id="aFeatureCollection"
     xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
     xsi:schemaLocation="http://ogr.maptools.org/ parcels.xsd"
     xmlns:ogr="http://ogr.maptools.org/"
     xmlns:gml="http://www.opengis.net/gml/3.2">
  <gml:boundedBy><gml:Envelope srsName="urn:ogc:def:crs:EPSG::32633"><gml:lowerCorner>500000 5540000</gml:lowerCorner><gml:upperCorner>500300 5540100</gml:upperCorner></gml:Envelope></gml:boundedBy>
                                                                                                                                                       
  <ogr:featureMember>
    <ogr:parcels gml:id="parcels.0">
      <gml:boundedBy><gml:Envelope srsName="urn:ogc:def:crs:EPSG::32633"><gml:lowerCorner>500000 5540000</gml:lowerCorner><gml:upperCorner>500100 5540100</gml:upperCorner></gml:Envelope></gml:boundedBy>
      <ogr:geometryProperty><gml:Polygon srsName="urn:ogc:def:crs:EPSG::32633" gml:id="parcels.geom.0"><gml:exterior><gml:LinearRing><gml:posList>500000 5540000 500100 5540000 500100 5540100 500000 5540100 500000 5540000</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></ogr:geometryProperty>
      <ogr:id>a</ogr:id>
    </ogr:parcels>
  </ogr:featureMember>
  <ogr:featureMember>
    <ogr:parcels gml:id="parcels.1">
      <gml:boundedBy><gml:Envelope srsName="urn:ogc:def:crs:EPSG::32633"><gml:lowerCorner>500200 5540000</gml:lowerCorner><gml:upperCorner>500300 5540080</gml:upperCorner></gml:Envelope></gml:boundedBy>
      <ogr:geometryProperty><gml:Polygon srsName="urn:ogc:def:crs:EPSG::32633" gml:id="parcels.geom.1"><gml:exterior><gml:LinearRing><gml:posList>500200 5540000 500300 5540000 500250 5540080 500200 5540000</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></ogr:geometryProperty>
      <ogr:id>b</ogr:id>
    </ogr:parcels>
  </ogr:featureMember>
</ogr:FeatureCollection>
