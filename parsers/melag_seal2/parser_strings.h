// The texts of the MELAseal 200 parser module: the state names and the
// captions of the table of sealings and of its indicator block, in French,
// with their English and German words.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag_seal2 {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {1200, u"Etat"},
    {1201, u"Time"},
    {1202, u"Dur\u00E9e"},
    {1203, u"Temp"},
    {1204, u"Force"},
    {1205, u"DayCnt"},
    {1206, u"ServiceCnt"},
    {1207, u"TotalCnt"},
    {1208, u"SealCk"},
    {1300, u"Utilisateur"},
    {1301, u"Dur\u00E9e (min)"},
    {1302, u"Dur\u00E9e (max)"},
    {1303, u"Temp\u00E9rature (min)"},
    {1304, u"Temp\u00E9rature (max)"},
    {1305, u"Force (min)"},
    {1306, u"Force (max)"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1200, u"State"},  {1202, u"Duration"}, {1300, u"User"},  {1301, u"Duration (min)"}, {1302, u"Duration (max)"},
    {1303, u"Temperature (min)"}, {1304, u"Temperature (max)"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1200, u"Status"},  {1201, u"Zeit"}, {1202, u"Dauer"},        {1300, u"Benutzer"},
    {1301, u"Dauer (min)"}, {1302, u"Dauer (max)"}, {1303, u"Temperatur (min)"}, {1304, u"Temperatur (max)"},
    {1305, u"Kraft (min)"}, {1306, u"Kraft (max)"}, {1204, u"Kraft"},
};

}  // namespace kelo::parsers::melag_seal2
