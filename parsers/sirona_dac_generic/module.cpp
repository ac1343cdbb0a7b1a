// The Sirona DAC printer-text parser module: its class, its texts and its version.
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "contracts/component_categories.h"
#include "parsers/sirona_dac_generic/com_parser_dac.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kelo::parsers::kParserDacGeneric, kCategories, kelo::com::CreateComponent<CComParserDacGenericObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Quorvane");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
