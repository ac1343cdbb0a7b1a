// The Melag Premium parser module: its class, its texts and its version.
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "contracts/component_categories.h"
#include "parsers/melag_premium/com_parser_melag_premium.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kelo::parsers::kParserMelagPremium, kCategories, kelo::com::CreateComponent<CComParserMelagPremiumObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Quorvane");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
