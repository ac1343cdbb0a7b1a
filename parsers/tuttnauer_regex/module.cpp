// The module of the Tuttnauer report parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/tuttnauer_regex/com_parser_tuttnauer_regex.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserTuttnauerRegEx, kCategories, kelo::com::CreateComponent<CComParserTuttnauerRegExObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Tuttnauer");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
