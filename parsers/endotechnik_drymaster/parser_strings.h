// The texts of the DryMaster parser module: state names, the tables'
// labels and column titles, the word for a missing cell and the date
// formats, with their English and German words.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::drymaster {

// One string holds all five state names, parted by newlines, so a name is known only by its
// position. Every language's entry keeps the same five places, the first and the last both for the
// unknown state.
inline constexpr UINT kIdsStateNames = 1104;
// EmitIdentity adds the cell's index to this id (cell 4 gives 1204, the endoscope), so the seven
// ids must stay consecutive and in cell order.
inline constexpr UINT kIdsFirstIdentityLabel = 1200;  // 1200..1206: cells 0..6
inline constexpr UINT kIdsStart = 1300;
inline constexpr UINT kIdsStop = 1301;
inline constexpr UINT kIdsDate = 1302;
inline constexpr UINT kIdsTime = 1303;
inline constexpr UINT kIdsDuration = 1304;
inline constexpr UINT kIdsState = 1400;
inline constexpr UINT kIdsDateTime = 1401;
inline constexpr UINT kIdsCompressorFilter = 1402;
inline constexpr UINT kIdsHoseFilter = 1403;
// Shown for a cell the line lacks and also for a date or duration that could not be built.
inline constexpr UINT kIdsInvalidRecord = 1500;
inline constexpr UINT kIdsSpanFormat = 20205;
inline constexpr UINT kIdsDateFormat = 20302;
inline constexpr UINT kIdsDateTimeFormat = 20305;
inline constexpr UINT kIdsTimeFormat = 20308;

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nInconnu"},
    {1200, u"Cabinet"},
    {1201, u"Serial number"},
    {1202, u"Channel"},
    {1203, u"User"},
    {1204, u"Endoscope"},
    {1205, u"Patient"},
    {1206, u"Manuel or auto mode"},
    {1300, u"Start"},
    {1301, u"Stop"},
    {1302, u"Date"},
    {1303, u"Time"},
    {1304, u"Duration"},
    {1400, u"State"},
    {1401, u"Date-Time"},
    {1402, u"Compressor filter"},
    {1403, u"Hose filter"},
    {1500, u"Invalid record"},
    {20302, u"%d.%m.%Y"},
    {20305, u"%d.%m.%Y %H:%M:%S"},
    {20308, u"%H:%M:%S"},
};

// Holds just the entries whose text in kOwnStrings is not English; the others, such as 1403, read
// the same already.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle finished\nCancelled\nRecording\nUnknown"},
    {1206, u"Manual or auto mode"},
};
// The date patterns have no entry here, as those in kOwnStrings already put day before month: 3
// February 2021 gives 03.02.2021.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {1200, u"Schrank"},
    {1201, u"Seriennummer"},
    {1202, u"Kanal"},
    {1203, u"Benutzer"},
    {1204, u"Endoskop"},
    {1205, u"Patient"},
    {1206, u"Manueller oder automatischer Modus"},
    {1300, u"Start"},
    {1301, u"Ende"},
    {1302, u"Datum"},
    {1303, u"Zeit"},
    {1304, u"Dauer"},
    {1400, u"Zustand"},
    {1401, u"Datum und Zeit"},
    {1402, u"Kompressorfilter"},
    {1403, u"Schlauchfilter"},
    {1500, u"Ung\u00FCltiger Datensatz"},
};

}  // namespace kelo::parsers::drymaster
