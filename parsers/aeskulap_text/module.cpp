// The Aesculap printer-text parser module: its class, its texts and its version.
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "contracts/component_categories.h"
#include "parsers/aeskulap_text/com_parser_aes.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kelo::parsers::kParserAeskulapText, kCategories, kelo::com::CreateComponent<CComParserAeskulapTextObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Quorvane");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
