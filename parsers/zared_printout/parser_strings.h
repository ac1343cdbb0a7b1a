// The texts of the Zared packet parser module: the stage names, the
// verdicts, the counter labels and formats, the phase names of the event
// log, and the captions and formats of the record's process data.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::zared {

enum StringId : unsigned {
  kIdsFulfilled = 5000,
  kIdsNotFulfilled = 5001,
  kIdsCounterFirst = 6000,  // to 6017
  kIdsSpanFormat = 6100,
  kIdsDateFormat = 6101,
  kIdsPhaseFirst = 6200,  // to 6211
  kIdsPhaseUnknown = 6299,
  kIdsTimeFormat = 20203,
};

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

}  // namespace kelo::parsers::zared
