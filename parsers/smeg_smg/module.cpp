// The module of the Smeg steriliser parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/smeg_smg/com_parser_smg.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserSmg, kCategories, kelo::com::CreateComponent<CComParserSmgObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Smeg");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
