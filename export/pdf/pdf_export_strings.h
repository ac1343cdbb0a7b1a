// The PDF module's string table: the captions, formats and titles of the
// printout (French, the texts this module ships with; another language comes
// from the language resources by the same ids).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::exports::pdf {

// clang-format off
inline constexpr kelo::com::StringEntry kPdfExportStrings[] = {
    {1000, u"%d.%m.%Y %H:%M:%S"},
    {1002, u"%d.%m.%Y"},
    {1003, u"%H:%M:%S"},
    {1004, u"Date de création: "},
    {1005, u"Heure de création: "},
    {1006, u"Paramètres "},
    {1007, u"Graphique"},
    {1009, u"Page %lu"},
    {1010, u"Date/Heure"},
    {1011, u"Valeurs mesurées"},
    {1012, u"Informations"},
    {1013, u"Protocoles"},
    {1014, u"Rapport"},
    {1015, u"%O:%M:%S"},
    // After 1006 in the title of a record that nobody released.
    {1016, u"(non libéré) "},
    {2001, u"Je soussigné(e) suis nommé(e) et initié(e) pour valider la stérilisation des dispositifs médicaux. "
           u"Je m'engage à ne libérer une charge qu'après avoir vérifié que son cycle s'est déroulé conformément "
           u"aux paramètres validés."},
    {2002, u"Ma signature électronique est protégée par un mot de passe que je suis seul(e) à connaître. "
           u"Je ne le communique à personne, je le change dès qu'il pourrait être connu d'un tiers et toute "
           u"libération faite avec ce mot de passe m'est attribuée."},
    {2050, u"Informations du certificat pour"},
    {2100, u"Étape"},
    {2200, u"Statistique"},
    {2300, u"Indicateurs"},
    {2400, u"Contrôle de routine"},
    {2401, u"Enregistrements"},
    {2410, u"Nomination et initiation"},
    {2411, u"pour personnes chargées de la validation de la stérilisation"},
    {2500, u"Consigne d'entretien"},
    {2600, u"Légende"},
    {3000, u"Index"},
    {3001, u"Nom"},
    {3003, u"Durée"},
    {4000, u"min"},
    {4001, u"max"},
    {5000, u"Date, Signature"},
    {5001, u"Date, Signature (Opérateur)"},
    // The options page (its dialog 105).
    {10501, u"Afficher le graphique séparément"},
    {10502, u"Editer les valeurs de mesure"},
    {10505, u"Conserver la configuration du graphique"},
    {10506, u"Imprimer en couleur"},
    {10507, u"Nombre de valeurs mesurées"},
    {10508, u"Toutes"},
    {10509, u"S."},
};
// clang-format on

}  // namespace kelo::exports::pdf
