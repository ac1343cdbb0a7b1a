// What the Melag text parsers share as data: the stage codes, the record
// layout (process data, sections, how samples are placed) and the cycle's
// constants, and the French texts of the steriliser parsers' modules.
#pragma once

#include <span>

#include "platform/com/module_resources.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::melag_stream {

// Stage codes (the stage names of the module's string table).
enum Stage : ULONG {
  kStageUnknown = 0,
  kStageCompleted = 1,
  kStageCancelled = 2,
  kStageRunning = 3,
  kStagePreTreatment = 4,
  kStageSterilisation = 5,
  kStagePostTreatment = 6,
};

// Result texts of the steriliser parsers.
inline constexpr UINT IDS_PARAMETERS_FULFILLED = 20303;
inline constexpr UINT IDS_PARAMETERS_NOT_FULFILLED = 20304;

inline constexpr ULONG kProcessData = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage |
                                      stream::kParameters | stream::kChargeNumber | stream::kProgramName |
                                      stream::kResult;
inline constexpr ULONG kSections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics;
// Samples carry their own times; the sample interval and the time mode are
// written at cycle start.
inline constexpr int kSampling =
    CStoreSensorsExt::kSamplingTimeLine | CStoreSensorsExt::kSamplingInterval | CStoreSensorsExt::kSamplingTimeMode;

constexpr stream::StreamRecordSpec RecordSpec(std::span<const stream::StreamSensor> sensors, bool cycle_counter) {
  return {.process_data = kProcessData, .device_id = true, .cycle_counter = cycle_counter, .sections = kSections,
          .sampling = kSampling, .sensors = sensors};
}

// The start date-time comes from the device's lines, never from the clock.
inline constexpr stream::StreamCycleSpec kSterilizerCycle = {
    .initial_stage = kStageRunning, .sample_interval = 1, .start_from_data = true};

// The texts of the network-box and Premium parser modules.
inline constexpr kelo::com::StringEntry kSterilizerStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\n"
           u"Post-traitement\nInconnu"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20107, u"Code anom."},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {20303, u"Param\u00e8tres du processus remplis"},
    {20304, u"Param\u00e8tres du processus ne sont pas remplis."},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// Their own words in English and German (the stage names and the other
// captions are shared).
inline constexpr kelo::com::StringEntry kSterilizerEnglish[] = {
    {20107, u"Fault code"},
    {20303, u"Process parameters fulfilled"},
    {20304, u"Process parameters not fulfilled."},
};
inline constexpr kelo::com::StringEntry kSterilizerGerman[] = {
    {20107, u"Fehlercode"},
    {20303, u"Prozessparameter erf\u00fcllt"},
    {20304, u"Prozessparameter nicht erf\u00fcllt."},
};

}  // namespace kelo::parsers::melag_stream
