// The texts of the sensor module's parser: the stage names, the captions
// and formats of the record's device information, and the plateau summary
// written into the record's text.
#pragma once

#include "platform/com/module_resources.h"
#include "parsers/stream/process_sensor_module.h"
#include "parsers/stream/store_device_information_sensor_module.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::sm {

// These four ids come from the stream's sensor module code, so texts and users agree on the
// number. The summary ids below are this module's own; a new one must not collide with an id in
// the table.
inline constexpr UINT kCaptionSerialNumber = stream::kSensorModuleSerialNumberCaption;
inline constexpr UINT kCaptionLastCalibration = stream::kSensorModuleLastCalibrationCaption;
inline constexpr UINT kFormatLastCalibration = stream::kSensorModuleLastCalibrationFormat;
inline constexpr UINT kCaptionCycleCounter = stream::kSensorModuleCycleCounterCaption;
inline constexpr UINT kSummaryTitle = 4000;
inline constexpr UINT kSummaryTemperature = 4001;
inline constexpr UINT kSummaryStart = 4002;
inline constexpr UINT kSummaryEnd = 4003;
inline constexpr UINT kSummaryDuration = 4004;
inline constexpr UINT kSummaryError = 4100;

// The base table is French. Entry 1104 packs eight names into one text, parted by line feeds, so a
// name is found by its position: keep count and order when editing. The %lu in the temperature
// text needs an unsigned long argument.
inline constexpr kelo::com::StringEntry kSmOwnStrings[] = {
    {100, u"parser_quorvane_sensor_module"},
    {kCaptionSerialNumber, u"Zovev S/N"},
    {kCaptionLastCalibration, u"Dernier \u00e9talonnage"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\n"
           u"Post-traitement\nInconnu"},
    {kFormatLastCalibration, u"%d.%m.%Y"},
    {kSummaryTitle, u"St\u00e9rilisation :"},
    {kSummaryTemperature, u"Temp\u00e9rature: %lu \u00b0C"},
    {kSummaryStart, u"D\u00e9but: "},
    {kSummaryEnd, u"Fin: "},
    {kSummaryDuration, u"Dur\u00e9e: "},
    {kSummaryError, u"Erreur survenue"},
    {kCaptionCycleCounter, u"Compteur de cycles"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

// The own entries joined with the stream's captions; this combined table is the one that gets
// registered, not kSmOwnStrings.
inline constexpr auto kSmStrings = kelo::parsers::stream::WithStreamCaptions(kSmOwnStrings);

// Its own words in English and German (the stage names are shared).
inline constexpr kelo::com::StringEntry kSmEnglish[] = {
    {kCaptionLastCalibration, u"Last calibration"},
    {kFormatLastCalibration, u"%d/%m/%Y"},
    {kCaptionCycleCounter, u"Cycle counter"},
    {kSummaryTitle, u"Sterilisation:"},
    {kSummaryTemperature, u"Temperature: %lu \u00b0C"},
    {kSummaryStart, u"Start: "},
    {kSummaryEnd, u"End: "},
    {kSummaryDuration, u"Duration: "},
    {kSummaryError, u"An error occurred"},
};
// Unlike the English table, this one has no entry for kFormatLastCalibration; the base format
// %d.%m.%Y already puts day, month and year in the German way.
inline constexpr kelo::com::StringEntry kSmGerman[] = {
    {kCaptionLastCalibration, u"Letzte Kalibrierung"},
    {kCaptionCycleCounter, u"Zyklusz\u00e4hler"},
    {kSummaryTitle, u"Sterilisation:"},
    {kSummaryTemperature, u"Temperatur: %lu \u00b0C"},
    {kSummaryStart, u"Beginn: "},
    {kSummaryEnd, u"Ende: "},
    {kSummaryDuration, u"Dauer: "},
    {kSummaryError, u"Fehler aufgetreten"},
};

}  // namespace kelo::parsers::sm
