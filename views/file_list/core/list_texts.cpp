/*
 * Holds the list's own wording in French, English and German and hands out a text by its id. The
 * macros pass the tables on to the string resources, the translations under their language.
 * ListText asks there for the id and converts the UTF-16 answer to UTF-8. A new text needs its id
 * in the header and its entry here.
 */
#include "views/file_list/core/list_texts.h"

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::views::file_list {
namespace {

// clang-format off
constexpr kelo::com::StringEntry kLabels[] = {
    {list_text::kDeviceName, u"Nom de l'appareil"}, {list_text::kType, u"Type"},
    {list_text::kDeviceId, u"Num\u00e9ro de fabricant"}, {list_text::kCycleCounter, u"Compteur de cycles"},
    {list_text::kReleasedBy, u"Lib\u00e9r\u00e9 par"}, {list_text::kPassed, u"Lib\u00e9ration du produit"},
    {list_text::kStart, u"D\u00e9but"}, {list_text::kEnd, u"Fin"}, {list_text::kDuration, u"Dur\u00e9e"},
    {list_text::kStage, u"Statut"}, {list_text::kProgram, u"Programme"}, {list_text::kCharge, u"Num\u00e9ro de Charge."},
    {list_text::kRoutineCheck, u"Contr\u00f4le de routine"}, {list_text::kDateTimeFormat, u"%d.%m.%Y %H:%M:%S"},
    {list_text::kSpanFormat, u"%H:%M:%S"},
    {list_text::kDamagedRecord, u"Fichier endommag\u00e9"},
};
// Has no entry for kType, kProgram and kSpanFormat, which kLabels does hold. Its date format
// differs from the one in kLabels by the slashes.
constexpr kelo::com::StringEntry kLabelsEnglish[] = {
    {list_text::kDeviceName, u"Device name"}, {list_text::kDeviceId, u"Serial number"},
    {list_text::kCycleCounter, u"Cycle counter"}, {list_text::kReleasedBy, u"Released by"},
    {list_text::kPassed, u"Product release"}, {list_text::kStart, u"Start"}, {list_text::kEnd, u"End"},
    {list_text::kDuration, u"Duration"}, {list_text::kStage, u"State"}, {list_text::kCharge, u"Batch number"},
    {list_text::kRoutineCheck, u"Routine test"}, {list_text::kDateTimeFormat, u"%d/%m/%Y %H:%M:%S"},
    {list_text::kDamagedRecord, u"Damaged record file"},
};
// Words every label, but has no entry for kDateTimeFormat or kSpanFormat.
constexpr kelo::com::StringEntry kLabelsGerman[] = {
    {list_text::kDeviceName, u"Ger\u00e4tename"}, {list_text::kType, u"Typ"}, {list_text::kDeviceId, u"Seriennummer"},
    {list_text::kCycleCounter, u"Zyklusz\u00e4hler"}, {list_text::kReleasedBy, u"Freigegeben von"},
    {list_text::kPassed, u"Produktfreigabe"}, {list_text::kStart, u"Beginn"}, {list_text::kEnd, u"Ende"},
    {list_text::kDuration, u"Dauer"}, {list_text::kStage, u"Zustand"}, {list_text::kProgram, u"Programm"},
    {list_text::kCharge, u"Chargennummer"}, {list_text::kRoutineCheck, u"Routinepr\u00fcfung"},
    {list_text::kDamagedRecord, u"Besch\u00e4digte Datei"},
};
// clang-format on
KELO_STRING_TABLE(kLabels);
// The tables are local to this source and named nowhere else in it, so a new language needs its
// line here as well as its table.
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kLabelsEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kLabelsGerman);

}  // namespace

// The length in bytes can exceed the length in characters: the French label for kStart has 5
// UTF-16 units but takes 6 bytes.
std::string ListText(UINT id) { return kelo::text::Utf16ToUtf8(kelo::com::LoadString(id)); }

}  // namespace kelo::views::file_list
