// The texts of the HMC HV parser module: the stage names, the captions and
// formats of the record's device information, process data and sensors.
#pragma once

#include "platform/com/module_resources.h"
#include "parsers/stream/process_sensor_module.h"
#include "parsers/stream/store_device_information_sensor_module.h"

namespace kelo::parsers::hmc {

inline constexpr UINT kCaptionSerialNumber = stream::kSensorModuleSerialNumberCaption;
inline constexpr UINT kCaptionLastCalibration = stream::kSensorModuleLastCalibrationCaption;
inline constexpr UINT kFormatLastCalibration = stream::kSensorModuleLastCalibrationFormat;
inline constexpr UINT kCaptionCycleCounter = stream::kSensorModuleCycleCounterCaption;

inline constexpr kelo::com::StringEntry kHvStrings[] = {
    {kCaptionSerialNumber, u"Zovev S/N"},
    {kCaptionLastCalibration, u"Dernier \u00e9talonnage"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {kFormatLastCalibration, u"%d.%m.%Y"},
    {kCaptionCycleCounter, u"Compteur de cycles"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// Its own words in English and German (the stage names are shared).
inline constexpr kelo::com::StringEntry kHvEnglish[] = {
    {kCaptionLastCalibration, u"Last calibration"},
    {kFormatLastCalibration, u"%d/%m/%Y"},
    {kCaptionCycleCounter, u"Cycle counter"},
};
inline constexpr kelo::com::StringEntry kHvGerman[] = {
    {kCaptionLastCalibration, u"Letzte Kalibrierung"},
    {kCaptionCycleCounter, u"Zyklusz\u00e4hler"},
};

}  // namespace kelo::parsers::hmc
