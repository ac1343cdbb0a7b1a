/*
 * Looks up fixed Italian texts, formats and patterns by number in a constant table. The returned
 * views point at string literals, so they stay valid for the whole run and need no freeing.
 */
#include "storage/filesystem/variosoft_strings.h"

namespace kelo::filesystem::vario {

namespace {

struct Entry {
  UINT id;
  std::u16string_view text;
};

constexpr std::u16string_view kDateTimeFormat = u"%d.%m.%Y %H:%M:%S";
// Takes a decimal comma and an optional exponent: "-12,5e3" matches in full, "12.5" does not.
constexpr std::u16string_view kNumberMask = u"[-]?([0-9]*\\,)?[0-9]+([eE][-]?[0-9]+)?";
// Newlines part six fields, the fifth of them empty; dropping one would shift those after it.
constexpr std::u16string_view kSignedNumberFormat = u"-1\n0\n0\n,\n\n1";

constexpr Entry kStrings[] = {
    {1000, u"Dati del processo"},
    {1001, u"Inizio"},
    {1002, u"Fine"},
    {1003, u"Durata"},
    {1006, u"Informazione"},
    {1101, kDateTimeFormat},
    {1102, kDateTimeFormat},
    {1103, u"%H:%M:%S"},
    {1200, u"Sensori"},
    {1201, u"Sensore %lu"},
    {1211, u"Nome"},
    {1212, u"Unità"},
    {1214, u"Colore"},
    {1215, u"Gradiente"},
    {1216, u"Offset"},
    {1218, u"Visualizza"},
    {1300, u"Display"},
    {1310, u"Grafico"},
    {1311, u"Colore sfondo"},
    {1312, u"Colore primo piano"},
    {1313, u"Colore griglia"},
    {2001, u"Su base oraria"},
    {2101, u"%S s"},
    {2105, u"{7B7A5953-53FF-4547-AFE9-8E799370AC24}"},
    {2151, u"°C\n°F\n-"},
    {2152, u"hPa\nkPa\nbar\nmbar\n-"},
    {2153, u"Sì\nNo\n-"},
    {2230, kSignedNumberFormat},
    {2231, u"0\n0\n0\n\n\n1"},
    {2232, kSignedNumberFormat},
    {2233, u"0\n0\n0\n,\n\n1"},
    {2240, kNumberMask},
    {2241, kNumberMask},
};

}  // namespace

// Scans in table order, so the first entry would win if an id appeared twice.
std::u16string_view StringText(UINT id) {
  for (const Entry& entry : kStrings)
    if (entry.id == id) return entry.text;
  return {};
}

}  // namespace kelo::filesystem::vario
