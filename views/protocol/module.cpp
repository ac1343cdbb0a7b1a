// The protocol view module: the protocol view control, registered under the
// view components' category, and the captions of its columns (the shipped
// build's texts; a language bundle may give others).
#include "platform/com/module.h"

#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "platform/com/module_resources.h"
#include "views/protocol/protocol_view.h"

namespace kelo::views::protocol {

namespace {

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiProtocolView,
     .prog_id = kelo::views::kProtocolView.prog_id,
     .version_independent_prog_id = kelo::views::kProtocolView.version_independent_prog_id,
     .description = kelo::views::kProtocolView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewProtocol,
     .create = kelo::com::CreateComponent<kelo::views::protocol::CComGuiProtocolView>},
};

constexpr kelo::com::StringEntry kStrings[] = {
    {1000, u"Data"}, {1001, u"Tipo"}, {1002, u"Descrizione"}, {1003, u"Nota"}, {1004, u"Utente"}, {1005, u"Azione"},
};
// The column headers in English and German.
constexpr kelo::com::StringEntry kEnglish[] = {
    {1000, u"Date"}, {1001, u"Type"}, {1002, u"Description"}, {1003, u"Remark"}, {1004, u"User"}, {1005, u"Action"},
};
constexpr kelo::com::StringEntry kGerman[] = {
    {1000, u"Datum"}, {1001, u"Typ"},      {1002, u"Beschreibung"},
    {1003, u"Bemerkung"}, {1004, u"Benutzer"}, {1005, u"Aktion"},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
KELO_STRING_TABLE(kStrings);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

}  // namespace kelo::views::protocol
