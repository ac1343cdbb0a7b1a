// The module of the Faro Vapoorize parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/faro_vapoorize/com_parser_faro_vapoorize.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserFaroVapoorize, kCategories, kelo::com::CreateComponent<CComParserFaroVapoorizeObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Faro");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
