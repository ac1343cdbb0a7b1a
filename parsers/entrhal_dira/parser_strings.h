// The texts of the Entrhal Dira parser module: the state names, the
// captions of the table of measurements, its date format and unit, in
// French, with their English and German words.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::entrhal_dira {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {1200, u"Err"},       {1201, u"Temp/Act"},  {1202, u"Temp/Ref"},
    {1203, u"Temp/Diff"}, {1204, u"Svc. Cnt."}, {1205, u"Op. Time"},
    {20304, u"%d.%m.%y %H:%M:%S"}, {20323, u"Temps"}, {30151, u"\u00B0C\n\u00B0F\n-"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {{20323, u"Time"}};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1200, u"Fehl."}, {1201, u"Temp/Ist"}, {1202, u"Temp/Ref"}, {1203, u"Temp/Diff"},
    {1204, u"Serv.Z."}, {1205, u"Betr.Z."}, {20323, u"Zeit"},
};

}  // namespace kelo::parsers::entrhal_dira
