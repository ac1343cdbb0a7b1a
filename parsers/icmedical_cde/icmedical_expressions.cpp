/*
 * Pairs regular expressions with the line ids that CTokenAssemblyIcMedicalCde::OnMatch switches
 * on. The specific rows stand before the two general ones: a date line such as "2024-03-01 10:00
 * Start" has a colon in its time and would fit the labelled row too. Request and error rows have
 * no capture group and act on the whole match. Readings, numbers and results are captured in group
 * 1, and the date row puts date, time and remainder in groups 1 to 3. Some literals are split
 * after a \x escape, because a following "d" or "c" would be read as another hex digit.
 */
#include "parsers/icmedical_cde/icmedical_expressions.h"

namespace kelo::parsers::icmedical {

namespace {

// Windows-1252 bytes; the Polish and Turkish labels use bytes the device
// prints for their letters, which are no letters in that code page.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*<\\s*GET\\s*ACT\\s*>.*$", kActualValuesRequest},
    {"^\\s*<\\s*GET\\s*LOG\\-\\d*\\s*>.*$", kLogRequest},
    {"^\\s*(\\d\\d\\d\\d\\-\\d\\d\\-\\d\\d)\\s*(\\d\\d\\:\\d\\d)(.*)$", kDateLine},
    {"^\\s*(?:Zyklusnummer|Cycle\\s*number|cyclus\\s*nummer)\\s*\\:\\s*(\\d*).*$", kCycleNumberLine},
    {"^\\s*(?:Ger\xE4te\\s*Nr\\.|Unit\\s*no\\.|Appareils\\s*n\xB0|Apparecchio\\s*n\\.|Apparaat\\s*nr\\.|"
     "Nr\\s*urz\x85" "dzenia|Cihaz\\s*numaras\x9B)\\s*\\:\\s*([0-9A-Za-z\\.]*).*$",
     kUnitNumberLine},
    {"^\\s*(?:Kammertemperatur|Chamber\\s*temperature|Temp\xE9rature\\s*de\\s*la\\s*chambre|Temperatura\\s*camera|"
     "Binnentemperatuur|Temperatura\\s*komory|Hazne\\s*s\x9B" "cakl\x9B\x99\x9B)\\s*\\:\\s*([\\d\\.,]*).*$",
     kChamberTemperatureLine},
    {"^\\s*(?:Heizungstemperatur|Heating\\s*temperature|Temp\xE9rature\\s*du\\s*chauffage|"
     "Temperatura\\s*di\\s*riscaldamento|Verwarmingstemperatuur|Temperatura\\s*podgrzewania|"
     "Is\x9Bt\x9B" "c\x9B\\s*s\x9B" "cakl\x9B\x99\x9B)\\s*\\:\\s*([\\d\\.,]*).*$",
     kHeatingTemperatureLine},
    {"^\\s*(?:Klarwasserleitwert|Conductance\\s*value\\s*of\\s*clear\\s*water|"
     "Valeur\\s*de\\s*r\xE9" "f\xE9rence\\s*eau\\s*pure|Valore\\s*acqua\\s*depurata|Richtwaarde\\s*reinwater|"
     "Przewodno\x8F\x87\\s*czystej\\s*wody|Duru\\s*su\\s*iletkenli\x99i)\\s*\\:\\s*([\\d\\.,]*).*$",
     kClearWaterLine},
    {"^\\s*(?:Leitwert\\s*nach\\s*Tab|Conductance\\s*value\\s*acc\\.\\s*to\\s*Tab|"
     "Valeur\\s*de\\s*r\xE9" "f\xE9rence\\s*apr\xE8s\\s*tablette|Valore\\s*secondo\\s*Tab|Richtwaarde\\s*na\\s*Tab|"
     "Przewodno\x8F\x87\\s*po\\s*tab\\.|Tab'\\s*a\\s*g\xF6re\\s*iletkenlik)\\s*\\:\\s*([\\d\\.,]*).*$",
     kAfterTabletLine},
    {"^\\s*(?:Leitwert\\s*nach\\s*Desi|Conductance\\s*value\\s*acc\\.\\s*to\\s*Desi|"
     "Valeur\\s*de\\s*r\xE9" "f\xE9rence\\s*apr\xE8s\\s*d\xE9sinfection|Valore\\s*secondo\\s*Desi|"
     "Richtwaarde\\s*na\\s*Desi|Przewodno\x8F\x87\\s*po\\s*dezyn\\.|Desi'\\s*ye\\s*g\xF6re\\s*iletkenlik)"
     "\\s*\\:\\s*([\\d\\.,]*).*$",
     kAfterDisinfectionLine},
    {"^\\s*(?:Ergebnis|Result|R\xE9sultat|Risultato|Resultaat|Wynik|Sonu\xE7)\\s*\\:\\s*(.*)$", kResultLine},
    {"^\\s*(?:Fehler|Error|Erreur|Errore|Fout|B\x8B\x85" "d|Hata)\\s*\\:.*$", kErrorLine},
    {"^[^\\:]*\\:.*$", kLabelledLine},
    {"(.*)$", kOtherLine},
};

}  // namespace

// The span views an array of static storage, so it stays valid for the whole run. OnMatch relies
// on the group numbers, which is why the label alternatives sit in non-capturing groups.
std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::icmedical
