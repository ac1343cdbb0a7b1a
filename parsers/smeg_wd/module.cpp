// The module of the Smeg washer-disinfector parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/smeg_wd/com_parser_smeg_wd.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserSmegWd, kCategories, kelo::com::CreateComponent<CComParserSmegWdObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Smeg");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
