// The texts of the Getinge device module; the trailing blank of a name
// prefix belongs to it (the user completes the name). The PACS channels
// are named by their number: 2300 + n is "AInn".
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::getinge {

namespace {

// The base table, French where a text was translated and English elsewhere. Text 1102 is one
// string whose line breaks separate the choices of the subtype list, so its order is part of its
// meaning. AI00 to AI31 have no gaps, although no model reads some of them, such as AI12, because
// the code computes their numbers by addition.
constexpr kelo::com::StringEntry kStrings[] = {
    {1102, u"Complete\nSmart\nInconnu"},
    {2000, u"HS - "},
    {2001, u"KS - "},
    {2002, u"Sterilisateur HS-series"},
    {2003, u"Sterilisateur K-series"},
    {2004, u"Sterilizer K-series (2017)"},
    {2005, u"Sterilizer K-series (2021)"},
    {2009, u"Getinge AB"},
    {2010, u"HSU - "},
    {2012, u"Sterilizer HS-series (USB)"},
    {2020, u"GTX - "},
    {2022, u"1345-Series"},
    {2030, u"GTD - "},
    {2032, u"Laveuse/D\u00e9sinfecteur WD-series"},
    {2033, u"Laveuse/D\u00e9sinfecteur WD-series (Smart)"},
    {2034, u"Laveuse/D\u00e9sinfecteur WD-series Claro"},
    {2035, u"Washer/Disinfector WD-series Tablo"},
    {2036, u"Washer/Disinfector WD-series 46 Turbo"},
    {2040, u"GEDE - "},
    {2042, u"GeDe 4656"},
    {2050, u"GTP - "},
    {2052, u"PACS 2000"},
    {2062, u"PACS 2000 Supervisor"},
    {2072, u"PACS 3000"},
    {2082, u"PACS 3000 Supervisor"},
    {2083, u"PACS 3000 RKI"},
    {2090, u"GTQ - "},
    {2092, u"Sterilizer Quadro-series"},
    {2203, u"Temp\u00e9rature (Ind)"},
    {2300, u"AI00"},
    {2301, u"AI01"},
    {2302, u"AI02"},
    {2303, u"AI03"},
    {2304, u"AI04"},
    {2305, u"AI05"},
    {2306, u"AI06"},
    {2307, u"AI07"},
    {2308, u"AI08"},
    {2309, u"AI09"},
    {2310, u"AI10"},
    {2311, u"AI11"},
    {2312, u"AI12"},
    {2313, u"AI13"},
    {2314, u"AI14"},
    {2315, u"AI15"},
    {2316, u"AI16"},
    {2317, u"AI17"},
    {2318, u"AI18"},
    {2319, u"AI19"},
    {2320, u"AI20"},
    {2321, u"AI21"},
    {2322, u"AI22"},
    {2323, u"AI23"},
    {2324, u"AI24"},
    {2325, u"AI25"},
    {2326, u"AI26"},
    {2327, u"AI27"},
    {2328, u"AI28"},
    {2329, u"AI29"},
    {2330, u"AI30"},
    {2331, u"AI31"},
    {16400, u"Sous-type"},
    {30890, u"A0"},
};

// Holds only texts that differ from the base table; names already in English there, such as 2035,
// are not repeated.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2002, u"Sterilizer HS-series"},
    {2003, u"Sterilizer K-series"},
    {2032, u"Washer/Disinfector WD-series"},
    {2033, u"Washer/Disinfector WD-series (Smart)"},
    {2034, u"Washer/Disinfector WD-series Claro"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2002, u"Sterilisator HS-series"},
    {2003, u"Sterilisator K-series"},
    {2032, u"Reinigungs- und Desinfektionsger\u00e4t WD-series"},
    {2033, u"Reinigungs- und Desinfektionsger\u00e4t WD-series (Smart)"},
    {2034, u"Reinigungs- und Desinfektionsger\u00e4t WD-series Claro"},
};

// The base table is not listed here; it is handed over separately below. A new language needs its
// own table and a row here.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// The tables have internal linkage, so this line is what makes them available outside the file.
KELO_DEVICE_KIT_STRING_TABLES(kStrings, kTranslations);

}  // namespace

}  // namespace kelo::devices::getinge
