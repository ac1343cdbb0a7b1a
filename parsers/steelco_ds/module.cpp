// The module of the SteelCo washer parsers: its two classes and its version
// (its texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/steelco_ds/com_parser_steelco_drs50.h"
#include "parsers/steelco_ds/com_parser_steelco_ds50.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kParserSteelCoDs50, kCategories, kelo::com::CreateComponent<CComParserSteelCoDs50Object>),
    kelo::Registration(kParserSteelCoDrs50, kCategories, kelo::com::CreateComponent<CComParserSteelCoDrs50Object>),
};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"SteelCo");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
