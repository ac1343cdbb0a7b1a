// The texts of the Zared packet parser module: the stage names, the
// verdicts, the counter labels and formats, the phase names of the event
// log, and the captions and formats of the record's process data.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::zared {

// Ids that the code names directly. Each must stay equal to the id of its entry in kStrings, and
// the counter and phase ranges must stay without gaps, because only their first id is named here.
enum StringId : unsigned {
  kIdsFulfilled = 5000,
  kIdsNotFulfilled = 5001,
  // The order of the ids is not quite that of the printed rows: the eighth row carries 6008, the
  // total programme run time.
  kIdsCounterFirst = 6000,  // to 6017
  // Days lead the format, so a span beyond 24 hours keeps its full length: 90061 s prints as
  // 1:01:01:01.
  kIdsSpanFormat = 6100,
  // The English table replaces the dots by slashes.
  kIdsDateFormat = 6101,
  kIdsPhaseFirst = 6200,  // to 6211
  // Printed for a phase message that has no name of its own, such as type 16, the first one after
  // drying.
  kIdsPhaseUnknown = 6299,
  // This entry sits among the captions at the end of kStrings, away from the module's other
  // ranges.
  kIdsTimeFormat = 20203,
};

// The fullest of the three tables, in French. Entry 1104 packs the stage names into one text, one
// per line, and the position counted from 0 is the stage code: 3 is running, 6 cleaning, 15
// drying. Inserting or dropping a line shifts the codes after it, so the stage codes of the data
// tokens, kStageDrying and entry 1104 of the other two tables must change with it. Accents are
// written as universal character names, which keeps the texts independent of the source file's
// encoding.
inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Zared"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nPr\u00e9-rin\u00e7age I\nPr\u00e9-rin\u00e7age II\n"
           u"Nettoyage\nD\u00e9sinfection thermique\nD\u00e9sinfection chimique\nRin\u00e7age I\nNeutralisation\n"
           u"Rin\u00e7age II\nRin\u00e7age III\nRin\u00e7age IV\nPost-rin\u00e7age\nS\u00e9chage\nInconnu"},
    {5000, u"Param\u00e8tre du processus rempli"},
    {5001, u"Param\u00e8tre du processus non rempli"},
    {6000, u"R\u00e9glage par d\u00e9faut tamis TA"},
    {6001, u"Temps restant tamis TA"},
    {6002, u"R\u00e9glage par d\u00e9faut filtre fin TA"},
    {6003, u"Temps restant filtre fin TA"},
    {6004, u"Derni\u00e8re maintenance"},
    {6005, u"Prochaine maintenance"},
    {6006, u"Dur\u00e9e de fonctionnement TA"},
    {6007, u"Contr\u00f4le de la dur\u00e9e de fonctionnement"},
    {6008, u"Temps total d'ex\u00e9cution du programme"},
    {6009, u"Date de mise en service"},
    {6010, u"Froid (ml)"},
    {6011, u"Chaud (ml)"},
    {6012, u"Froid AD (ml)"},
    {6013, u"AD chaude (ml)"},
    {6014, u"DOS1 (ml)"},
    {6015, u"DOS2 (ml)"},
    {6016, u"DOS3 (ml)"},
    {6017, u"DOS4 (ml)"},
    {6100, u"%D:%H:%M:%S"},
    {6101, u"%d.%m.%y"},
    {6200, u"Pr\u00e9-rin\u00e7age I"},
    {6201, u"Pr\u00e9-rin\u00e7age II"},
    {6202, u"Nettoyage"},
    {6203, u"D\u00e9sinfection thermique"},
    {6204, u"D\u00e9sinfection chimique"},
    {6205, u"Rin\u00e7age I"},
    {6206, u"Neutralisation"},
    {6207, u"Rin\u00e7age II"},
    {6208, u"Rin\u00e7age III"},
    {6209, u"Rin\u00e7age IV"},
    {6210, u"Post-rin\u00e7age"},
    {6211, u"S\u00e9chage"},
    {6299, u"Inconnu"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise
// (the captions are shared).
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nPre-rinse I\nPre-rinse II\nCleaning\n"
           u"Thermal disinfection\nChemical disinfection\nRinse I\nNeutralisation\nRinse II\nRinse III\nRinse IV\n"
           u"Post-rinse\nDrying\nUnknown"},
    {5000, u"Process parameter fulfilled"},
    {5001, u"Process parameter not fulfilled"},
    {6000, u"Default setting TA sieve"},
    {6001, u"Time left TA sieve"},
    {6002, u"Default setting TA fine filter"},
    {6003, u"Time left TA fine filter"},
    {6004, u"Last maintenance"},
    {6005, u"Next maintenance"},
    {6006, u"TA operating time"},
    {6007, u"Operating time check"},
    {6008, u"Total programme run time"},
    {6009, u"Date of commissioning"},
    {6010, u"Cold (ml)"},
    {6011, u"Hot (ml)"},
    {6012, u"Cold DI (ml)"},
    {6013, u"Hot DI (ml)"},
    {6101, u"%d/%m/%y"},
    {6200, u"Pre-rinse I"},
    {6201, u"Pre-rinse II"},
    {6202, u"Cleaning"},
    {6203, u"Thermal disinfection"},
    {6204, u"Chemical disinfection"},
    {6205, u"Rinse I"},
    {6206, u"Neutralisation"},
    {6207, u"Rinse II"},
    {6208, u"Rinse III"},
    {6209, u"Rinse IV"},
    {6210, u"Post-rinse"},
    {6211, u"Drying"},
    {6299, u"Unknown"},
};
// Has the same ids as kEnglish except 6101, since the dotted date of kStrings already suits
// German. The 17 lines of entry 1104 must keep the order of the French ones.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nVorsp\u00fclen I\nVorsp\u00fclen II\nReinigen\n"
           u"Thermische Desinfektion\nChemische Desinfektion\nSp\u00fclen I\nNeutralisieren\nSp\u00fclen II\n"
           u"Sp\u00fclen III\nSp\u00fclen IV\nNachsp\u00fclen\nTrocknen\nUnbekannt"},
    {5000, u"Prozessparameter erf\u00fcllt"},
    {5001, u"Prozessparameter nicht erf\u00fcllt"},
    {6000, u"Voreinstellung Sieb TA"},
    {6001, u"Restzeit Sieb TA"},
    {6002, u"Voreinstellung Feinfilter TA"},
    {6003, u"Restzeit Feinfilter TA"},
    {6004, u"Letzte Wartung"},
    {6005, u"N\u00e4chste Wartung"},
    {6006, u"Betriebsdauer TA"},
    {6007, u"Kontrolle der Betriebsdauer"},
    {6008, u"Gesamtlaufzeit der Programme"},
    {6009, u"Datum der Inbetriebnahme"},
    {6010, u"Kalt (ml)"},
    {6011, u"Warm (ml)"},
    {6012, u"Kalt VE (ml)"},
    {6013, u"Warm VE (ml)"},
    {6200, u"Vorsp\u00fclen I"},
    {6201, u"Vorsp\u00fclen II"},
    {6202, u"Reinigen"},
    {6203, u"Thermische Desinfektion"},
    {6204, u"Chemische Desinfektion"},
    {6205, u"Sp\u00fclen I"},
    {6206, u"Neutralisieren"},
    {6207, u"Sp\u00fclen II"},
    {6208, u"Sp\u00fclen III"},
    {6209, u"Sp\u00fclen IV"},
    {6210, u"Nachsp\u00fclen"},
    {6211, u"Trocknen"},
    {6299, u"Unbekannt"},
};

}  // namespace kelo::parsers::zared
