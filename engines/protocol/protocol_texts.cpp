/*
 * Supplies the module's texts in a default table with English and German translations, and the
 * table that ties properties 4 to 9 of an audit entry to their captions and date format. The two
 * are joined by the IDS_ ids alone: a row of kTable names a text by its id, so the language is not
 * fixed there. InstallProtocolStoreManager puts a manager serving kTable into the module, and a
 * repeated call does nothing more.
 */
#include "engines/protocol/protocol_texts.h"

#include <iterator>

#include "platform/com/module_resources.h"
#include "engines/protocol/protocol_ids.h"
#include "store/kelo_store_manager.h"

namespace kelo::protocol {

using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::corelib::MakeManaged;

using kelo::store::KeloStoreManagerEntry;
namespace {

// The one table of the three that holds a text for every StringId. English leaves out the four
// captions that already read the same here, German leaves out the date format, and both leave out
// the error texts. A new id therefore belongs here first.
constexpr kelo::com::StringEntry kStrings[] = {
    {IDS_CAPTION_TYPE, u"Type"},
    {IDS_CAPTION_ACTION, u"Action"},
    {IDS_CAPTION_DESCRIPTION, u"Description"},
    {IDS_CAPTION_DATE, u"Date"},
    {IDS_CAPTION_REMARK, u"Commentaires"},
    {IDS_CAPTION_USER, u"Utilisateur"},
    {IDS_FORMAT_DATE, u"%d.%m.%Y %H:%M:%S"},
    {IDS_ADDED, u"Nouveau : "},
    {IDS_CHANGED, u"Changé : "},
    {IDS_DELETED, u"Effacé : "},
    {IDS_SUCCEEDED, u"Réussi"},
    {IDS_FAILED, u"Echoué"},
    {IDS_ERROR_DAMAGED_FILE, u"The audit file is damaged or is no audit file; it was left as it is."},
    {IDS_ERROR_FOREIGN_FILE, u"The file holds something other than an audit trail; it was left as it is."},
    {IDS_ERROR_UNREADABLE_SECTION, u"The audit file is damaged: its section \"%1\" cannot be read; it was left as it is."},
    {IDS_ERROR_SECTION_CLASS_TWICE,
     u"The audit file is damaged: its sections \"%1\" and \"%2\" are of one kind; it was left as it is."},
};
KELO_STRING_TABLE(kStrings);

// The date format differs from the default in its separators: 31 March 2024, 14:05 reads
// 31/03/2024 14:05:00 here and 31.03.2024 14:05:00 there.
constexpr kelo::com::StringEntry kEnglish[] = {
    {IDS_CAPTION_REMARK, u"Remark"},
    {IDS_CAPTION_USER, u"User"},
    {IDS_FORMAT_DATE, u"%d/%m/%Y %H:%M:%S"},
    {IDS_ADDED, u"New: "},
    {IDS_CHANGED, u"Changed: "},
    {IDS_DELETED, u"Deleted: "},
    {IDS_SUCCEEDED, u"Succeeded"},
    {IDS_FAILED, u"Failed"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

constexpr kelo::com::StringEntry kGerman[] = {
    {IDS_CAPTION_TYPE, u"Typ"},
    {IDS_CAPTION_ACTION, u"Aktion"},
    {IDS_CAPTION_DESCRIPTION, u"Beschreibung"},
    {IDS_CAPTION_DATE, u"Datum"},
    {IDS_CAPTION_REMARK, u"Bemerkung"},
    {IDS_CAPTION_USER, u"Benutzer"},
    {IDS_ADDED, u"Neu: "},
    {IDS_CHANGED, u"Geändert: "},
    {IDS_DELETED, u"Gelöscht: "},
    {IDS_SUCCEEDED, u"Erfolgreich"},
    {IDS_FAILED, u"Fehlgeschlagen"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

// Property 4 takes two rows, a caption and a format, since it is the date.
constexpr KeloStoreManagerEntry kTable[] = {
    {kEntryClass, 4, STORE_TEXT_CAPTION, IDS_CAPTION_DATE},
    {kEntryClass, 4, STORE_TEXT_FORMAT, IDS_FORMAT_DATE},
    {kEntryClass, 5, STORE_TEXT_CAPTION, IDS_CAPTION_ACTION},
    {kEntryClass, 6, STORE_TEXT_CAPTION, IDS_CAPTION_TYPE},
    {kEntryClass, 7, STORE_TEXT_CAPTION, IDS_CAPTION_DESCRIPTION},
    {kEntryClass, 8, STORE_TEXT_CAPTION, IDS_CAPTION_USER},
    {kEntryClass, 9, STORE_TEXT_CAPTION, IDS_CAPTION_REMARK},
};

class CKeloStoreManagerProtocolEngine : public kelo::store::CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    // With either pointer null, neither output is written.
    if (entries == nullptr || count == nullptr) return false;
    *entries = kTable;
    *count = static_cast<int>(std::size(kTable));
    return true;
  }
};

}  // namespace

bool InstallProtocolStoreManager() {
  // A manager already in place counts as success, whichever class it is of.
  if (kelo::store::GetModuleStoreManager() != nullptr) return true;
  return kelo::store::InstallModuleStoreManager(MakeManaged<CKeloStoreManagerProtocolEngine>());
}

}  // namespace kelo::protocol
