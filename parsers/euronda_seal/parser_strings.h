// The texts of the Euronda sealer parser module: the state names, the
// program types and results of the Euromatic's status, the captions of the
// table of sealings and of its indicator block, the units and the date
// formats, in French, with their English and German words.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::euronda_seal {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {2000, u"Type: [%lu]"},
    {2001, u"Valida 2"},
    {2002, u"Custom"},
    {2003, u"Custom Test"},
    {2004, u"Peel Test"},
    {2005, u"Seal Check"},
    {2006, u"Euro Steril"},
    {2100, u"Result: [%lu]"},
    {2101, u"OPE"},
    {20301, u"%d.%m.%y"},
    {20308, u"%H:%M:%S"},
    {20321, u"Statut"},
    {20322, u"Date"},
    {20323, u"Temps"},
    {20324, u"Temp."},
    {20325, u"Force"},
    {20326, u"Vitesse"},
    {20327, u"Dur."},
    {20328, u"Compte"},
    {20329, u"Texte"},
    {20341, u"Utilisateur"},
    {20342, u"Session"},
    {20343, u"Firmware"},
    {20344, u"Lot"},
    {30151, u"\u00B0C\n\u00B0F\n-"},
    {30176, u"s\n-"},
    {30181, u"N\nlbf\n-"},
    {30186, u"m/s\nm/min\nft/s\nft/min\ncm/s\nmm/s\ndm/min\n-"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {20321, u"Status"}, {20323, u"Time"},  {20326, u"Speed"}, {20327, u"Dur."},
    {20328, u"Count"},  {20329, u"Text"},  {20341, u"User"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {20321, u"Status"},   {20322, u"Datum"},   {20323, u"Zeit"},     {20326, u"Geschw."}, {20327, u"Dauer"},
    {20328, u"Z\u00E4hler"}, {20329, u"Text"}, {20341, u"Benutzer"}, {20342, u"Sitzung"}, {20344, u"Charge"},
};

}  // namespace kelo::parsers::euronda_seal
