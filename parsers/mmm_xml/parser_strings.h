// The texts of the Mmm parser module: the state names, the stages the
// charge markers give, the result words and the warnings about missing
// markers (the captions are the stream parsers' shared ones).
#pragma once

#include <string>

#include "platform/com/module_resources.h"

namespace kelo::parsers::mmm {

// The ids the code asks for by name; each number must agree with its entry in the tables below,
// which also hold texts that have no name here.
enum StringId : unsigned {
  // One text holds all the state names, separated by line feeds, so their order and number matter
  // when it is edited. The English and German tables have no entry for it.
  kIdsStateNames = 1104,
  // Written when both markers are missing, and also after one of the two warnings below when no
  // neighbouring stage change can stand in for the missing marker.
  kIdsMarkersMissing = 1000,
  kIdsStartMarkerMissing = 1001,
  kIdsEndMarkerMissing = 1002,
  // Goes into the log line about dropped bytes, not into a record.
  kIdsSerialisedNotRead = 1010,
  // Used as a date format for summary table values, not shown as text. It has no entry in this
  // header's tables.
  kIdsTableDateTime = 20201,
  // The stage between the markers, unless the charge has a "wartevakuum" entry, which selects the
  // vacuum test instead.
  kIdsStageSterilisation = 20406,
  kIdsStageVacuumTest = 20411,
  // Given to samples before the start marker; the post-treatment stage is for those after the end
  // marker.
  kIdsStagePreTreatment = 20415,
  kIdsStagePostTreatment = 20418,
  // Written as the result when the "res" entry is exactly "true".
  kIdsResultOk = 20601,
  kIdsResultNotOk = 20602,
};

// The text of the module's string table entry in the thread's ANSI page.
std::string Text(unsigned id);

// The base table, in French, and the fullest of the three: a new id needs its entry here first.
// Accented letters are written as escapes, which keeps the source plain ASCII.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"ParserMmmXml"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {1000, u"Erreur: strstart/strende pas sp\u00e9cifi\u00e9."},
    {1001, u"Avertissement : strstart pas sp\u00e9cifi\u00e9."},
    {1002, u"Avertissement : strende pas sp\u00e9cifi\u00e9."},
    {1010, u"Les donn\u00e9es s\u00e9rialis\u00e9es ne sont pas lues par ce module."},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {20390, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {20401, u"Inconnu"},
    {20402, u"Cycle termin\u00e9"},
    {20403, u"Annul\u00e9"},
    {20404, u"Programme en marche"},
    {20405, u"Pr\u00e9-vide"},
    {20406, u"St\u00e9rilisation"},
    {20407, u"Test"},
    {20408, u"S\u00e9chage"},
    {20409, u"Enregistrement"},
    {20410, u"Augmentation pression"},
    {20411, u"Test de vide"},
    {20412, u"Teste fuite"},
    {20413, u"Compensation pression"},
    {20414, u"D\u00e9marrer"},
    {20415, u"Pr\u00e9traitement"},
    {20416, u"Temps de mesure"},
    {20417, u"Post-vide"},
    {20418, u"Post-traitement"},
    {20419, u"Termin\u00e9"},
    {20601, u"OK"},
    {20602, u"NOK"},
    {20603, u"Inconnu"},
    {20604, u"Erreur: %lu"},
};
// Covers part of the base table: the module name, 1104, the time formats 20204 to 20206 and the
// result "OK" are left out. The "%lu" in 20604 is the place of the error number and must stay in
// every language.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1000, u"Error: strstart/strende not specified."},
    {1001, u"Warning: strstart not specified."},
    {1002, u"Warning: strende not specified."},
    {1010, u"Serialised charge data are not read by this module."},
    {20107, u"Error code"},
    {20390, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {20401, u"Unknown"},
    {20402, u"Cycle completed"},
    {20403, u"Cancelled"},
    {20404, u"Programme running"},
    {20405, u"Pre-vacuum"},
    {20406, u"Sterilisation"},
    {20407, u"Test"},
    {20408, u"Drying"},
    {20409, u"Recording"},
    {20410, u"Pressure rise"},
    {20411, u"Vacuum test"},
    {20412, u"Leak test"},
    {20413, u"Pressure equalisation"},
    {20414, u"Start"},
    {20415, u"Pre-treatment"},
    {20416, u"Measuring time"},
    {20417, u"Post-vacuum"},
    {20418, u"Post-treatment"},
    {20419, u"Finished"},
    {20602, u"NOT OK"},
    {20603, u"Unknown"},
    {20604, u"Error: %lu"},
};
// Lists the same ids as the English table; add or remove an id in both together.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1000, u"Fehler: strstart/strende nicht angegeben."},
    {1001, u"Warnung: strstart nicht angegeben."},
    {1002, u"Warnung: strende nicht angegeben."},
    {1010, u"Serialisierte Chargendaten werden von diesem Modul nicht gelesen."},
    {20107, u"Fehlercode"},
    {20390, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
    {20401, u"Unbekannt"},
    {20402, u"Zyklus beendet"},
    {20403, u"Abgebrochen"},
    {20404, u"Programm l\u00e4uft"},
    {20405, u"Vorvakuum"},
    {20406, u"Sterilisation"},
    {20407, u"Test"},
    {20408, u"Trocknung"},
    {20409, u"Aufzeichnung"},
    {20410, u"Druckaufbau"},
    {20411, u"Vakuumtest"},
    {20412, u"Lecktest"},
    {20413, u"Druckausgleich"},
    {20414, u"Start"},
    {20415, u"Vorbehandlung"},
    {20416, u"Messzeit"},
    {20417, u"Nachvakuum"},
    {20418, u"Nachbehandlung"},
    {20419, u"Beendet"},
    {20602, u"NICHT OK"},
    {20603, u"Unbekannt"},
    {20604, u"Fehler: %lu"},
};

}  // namespace kelo::parsers::mmm
