// The module's texts (Danish): the names of a steriliser's stages and the
// captions and formats of its process data. No code of the module reads
// them; they are the family's texts for a parser built on this class.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::promotion_generic {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {1104, u"Ubekendt\nCyklus komplet\nAfbrudt\nStart\nProgramforl\u00f8b\nLuft l\u00e6kagetestest\nSterilisering\nHold\n"
           u"F\u00e6rdigg\u00f8r\nUbekendt"},
    {3000, u"System l\u00e6kagetest"},
    {20100, u"Procesdata"},
    {20101, u"Start"},
    {20102, u"Slut"},
    {20103, u"Tid"},
    {20104, u"Status"},
    {20105, u"Program"},
    {20106, u"Resultat"},
    {20107, u"Fejlkode"},
    {20201, u"%d/%m/%Y %H:%M:%S"},
    {20202, u"%d/%m/%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {30101, u"Tidsbasis"},
    {30102, u"%S s"},
};

}  // namespace kelo::parsers::promotion_generic
