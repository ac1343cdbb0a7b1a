// The texts of the H+P parser module: the module's name, the stage names,
// the captions of the sensor module's identity in the device information,
// and the shared captions and formats of the process data and sensors.
#pragma once

#include "parsers/stream/store_device_information_sensor_module.h"
#include "parsers/stream/stream_texts.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::hpp {

inline constexpr UINT kCaptionSerialNumber = stream::kSensorModuleSerialNumberCaption;
inline constexpr UINT kCaptionLastCalibration = stream::kSensorModuleLastCalibrationCaption;
inline constexpr UINT kFormatLastCalibration = stream::kSensorModuleLastCalibrationFormat;

inline constexpr kelo::com::StringEntry kHpOwnStrings[] = {
    {100, u"parser_hpp_generic"},
    {kCaptionSerialNumber, u"Zovev S/N"},
    {kCaptionLastCalibration, u"Dernier \u00e9talonnage"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nD\u00e9marrer\nPurger\nChauffer\nSt\u00e9riliser\nRefroidir\n"
           u"Equilibrer la pression\nReconnaissance\nInconnu"},
    {kFormatLastCalibration, u"%d.%m.%Y"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};
inline constexpr auto kHpStrings = kelo::parsers::stream::WithStreamCaptions(kHpOwnStrings);

inline constexpr kelo::com::StringEntry kHpEnglish[] = {
    {kCaptionSerialNumber, u"Sensor module S/N"},
    {kCaptionLastCalibration, u"Last calibration"},
    {kFormatLastCalibration, u"%d/%m/%Y"},
    {1104, u"Unknown\nCycle completed\nCancelled\nStart\nPurge\nHeating\nSterilisation\nCooling\n"
           u"Pressure equalisation\nReconnaissance\nUnknown"},
    {20107, u"Error code"},
};
inline constexpr kelo::com::StringEntry kHpGerman[] = {
    {kCaptionSerialNumber, u"Sensormodul S/N"},
    {kCaptionLastCalibration, u"Letzte Kalibrierung"},
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nStart\nEntl\u00fcften\nAufheizen\nSterilisieren\nAbk\u00fchlen\n"
           u"Druckausgleich\nWiedererkennung\nUnbekannt"},
    {20107, u"Fehlercode"},
};

}  // namespace kelo::parsers::hpp
