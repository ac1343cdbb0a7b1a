// The texts of the Melag packet parser module: the stage names, the
// program names and result texts, and the captions and formats of the
// record's process data and sensors.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag {

enum StringId : unsigned {
  kIdsResultOk = 5000,
  kIdsResultError = 5001,   // "%u": the device's error code
  kIdsProgramFirst = 7000,  // + the program number, where the table has one
  kIdsProgramOther = 7020,  // "%u": the program number
};

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Melag"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nPr\u00e9-vide\n1 Fractionnement\n2 Fractionnement\n"
           u"3 Fractionnement\n4 Fractionnement\n5 Fractionnement\nMont\u00e9e de pression\nSt\u00e9rilisation\n"
           u"St\u00e9rilisation termin\u00e9e\nD\u00e9charge de pression\nS\u00e9chage-Ecoulement\nS\u00e9chage-Vide\n"
           u"Fin\nInconnu"},
    {5000, u"OK"},
    {5001, u"Erreur: %u"},
    {7000, u"Programme Universel"},
    {7001, u"Programme Rapide"},
    {7002, u"Programme 'Objets fragiles'"},
    {7003, u"Programme Prions"},
    {7004, u"Test de Bowie & Dick"},
    {7005, u"Test de vide"},
    {7008, u"Programme Rapide B"},
    {7020, u"Programme %u"},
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

}  // namespace kelo::parsers::melag
