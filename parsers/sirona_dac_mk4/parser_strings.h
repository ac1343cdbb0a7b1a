// The texts of the DAC Mk4 parser module: the state names, programs,
// stages, lid colours, service states, results and line labels.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::dac_mk4 {

// The assembly reaches many of these ids by arithmetic, so the ids of a block must follow the
// device's own numbers without a gap. Stage 23 is kIdsFirstStage + 23 = 1324, "Confirmation"; lids
// count from 1, so lid 5 is 1401 + 5 - 1 = 1405, "C&C". A block that grows also needs its last
// named number raised in the assembly, since a number above that takes the block's "%lu" text.
enum StringId : unsigned {
  kIdsStateNames = 1104,
  kIdsProgramOther = 1200,  // "%lu"
  kIdsFirstProgram = 1201,  // programs 0 to 2
  kIdsStageOther = 1300,    // "%lu"
  kIdsFirstStage = 1301,    // stages 0 to 24
  kIdsLidOther = 1400,      // "%lu"
  kIdsFirstLid = 1401,      // lid types 1 to 7
  kIdsLidSerial = 1500,     // "%lu"
  kIdsErrorCode = 1600,     // "%lu"
  kIdsServiceDue = 1650,
  kIdsServiceOk = 1651,
  kIdsResultOk = 1700,
  kIdsResultCancelled = 1701,
  // The column where values start is measured over the ids from kIdsFirstLabel to kIdsLastLabel. A
  // label added after 1815 has to move kIdsLastLabel too, or its length would not count towards
  // that width.
  kIdsFirstLabel = 1800,    // the line labels, to 1815
  kIdsPuSoftware = 1800,
  kIdsIuSoftware = 1801,
  kIdsHeaterCalibration = 1802,
  kIdsLastCycleEnd = 1803,
  // The status label is reached as the counter's id + 1 and the last performance as + 2, for the
  // maintenance 1808 and 1809, so the order within a group must stay.
  kIdsCcCounter = 1804,     // counter, status, last performance of C&C,
  kIdsMaintenanceCounter = 1807,  // of the maintenance,
  kIdsServiceCounter = 1810,      // of the service
  kIdsLid = 1813,
  kIdsLidSerialLabel = 1814,
  kIdsError = 1815,
  kIdsLastLabel = 1815,
  kIdsDateFormat = 20302,
  kIdsDateTimeFormat = 20305,
};

// A text with "%lu" is formatted with one unsigned long and must keep exactly that placeholder.
// The two date texts are patterns for COleDateTime::Format instead.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Sirona DAC Mk4"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {1200, u"P%lu"},
    {1201, u"D\u00e9sinfection"},
    {1202, u"Sterilization 5 min"},
    {1203, u"Sterilization Prion 18 min"},
    {1300, u"Stage(%lu)"},
    {1301, u"Inactif"},
    {1302, u"Fermer le couvercle"},
    {1303, u"Couvercle d\u00e9tect\u00e9"},
    {1304, u"Pr\u00e9purge"},
    {1305, u"Purge externe"},
    {1306, u"Test de fuite"},
    {1307, u"Leak test steri"},
    {1308, u"Lavage canal vaporisation"},
    {1309, u"Lavage canal moteur"},
    {1310, u"Lubrification"},
    {1311, u"Lavage externe"},
    {1312, u"Rin\u00e7age externe"},
    {1313, u"Chauffage en cours"},
    {1314, u"Pr\u00e9chauffage"},
    {1315, u"Chauffage"},
    {1316, u"Backflush"},
    {1317, u"Purge"},
    {1318, u"Stabilisation"},
    {1319, u"Temps de maintien"},
    {1320, u"D\u00e9pressurisation"},
    {1321, u"Depressurize steri"},
    {1322, u"Refroidissement"},
    {1323, u"Drying"},
    {1324, u"Confirmation"},
    {1325, u"Ouvrir le couvercle"},
    {1400, u"%lu"},
    {1401, u"Bleu"},
    {1402, u"Vert"},
    {1403, u"Orange"},
    {1404, u"Yellow"},
    {1405, u"C&C"},
    {1406, u"Pink"},
    {1407, u"White"},
    {1500, u"%lu"},
    {1600, u"%lu"},
    {1650, u"Due"},
    {1651, u"OK"},
    {1700, u"OK"},
    {1701, u"Annuler"},
    {1800, u"PU SW"},
    {1801, u"IU SW"},
    {1802, u"Heater calibration value"},
    {1803, u"Last cycle end"},
    {1804, u"C&C - counter"},
    {1805, u"C&C - status"},
    {1806, u"C&C - last performance"},
    {1807, u"Maintenance - counter"},
    {1808, u"Maintenance - status"},
    {1809, u"Maintenance - last performance"},
    {1810, u"Service - counter"},
    {1811, u"Service - status"},
    {1812, u"Service - last performance"},
    {1813, u"Couvercle"},
    {1814, u"Num\u00e9ro de s\u00e9rie du couvercle actuel"},
    {1815, u"Erreur"},
    {20302, u"%d.%m.%Y"},
    {20305, u"%d.%m.%Y %H:%M:%S"},
};

// Id 1104 packs five state names into one text, parted by line feeds; a translation keeps their
// number and order.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
    {1201, u"Disinfection"},
    {1701, u"Cancel"},
    {1813, u"Lid"},
    {1814, u"Serial number of the current lid"},
    {1815, u"Error"},
};
// Covers the same six ids as kEnglish.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {1201, u"Desinfektion"},
    {1701, u"Abbrechen"},
    {1813, u"Deckel"},
    {1814, u"Seriennummer des aktuellen Deckels"},
    {1815, u"Fehler"},
};

}  // namespace kelo::parsers::dac_mk4
