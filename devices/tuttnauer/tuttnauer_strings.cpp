// The texts of the Tuttnauer device module; the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::tuttnauer {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceTuttnauerGeneric"},
    {2000, u"Tuttnauer Co. Ltd."},
    {2002, u"TUC- "},
    {2003, u"Nova"},
    {2004, u"TUP - "},
    {2005, u"EL/EL V Serie"},
    {2006, u"EA Serie"},
    {2007, u"TUB - "},
    {2008, u"2540B Serie"},
    {2009, u"TUL - "},
    {2010, u"Lava 50 DRS"},
    {2011, u"Lava 50 DS"},
    {2012, u"TUE- "},
    {2013, u"ELARA 11"},
    {2014, u"TUE- "},
    {2015, u"ELARA 10"},
    {2016, u"EHS Serie"},
    {2017, u"EVB Serie"},
    {2030, u"DTE - "},
    {2031, u"TIVA 500/600/610 C/D/Basic"},
    {2032, u"TIVA 500/600/610 C/D/Basic - Graphic"},
    {2040, u"TUT - "},
    {2041, u"T-EDGE (10/11)"},
    {2042, u"T-LAB (Eco)"},
    {2043, u"T-TOP"},
    {2051, u"TU8 - "},
    {2053, u"Tiva 8"},
};

KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::tuttnauer
