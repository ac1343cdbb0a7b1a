// The module of the AtOs AWD parser: its class and its version (its texts
// are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/atos_awd/com_parser_atos_awd.h"
#include "parsers/framework/parser_ids.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kParserAtOsAwd, kCategories, kelo::com::CreateComponent<CComParserAtOsAwdObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"AtOs");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
