// The module of the Belimed steriliser parser: its class and its version
// (its texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/belimed_regex/com_parser_belimed_regex.h"
#include "parsers/framework/parser_ids.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserBelimedRegEx, kCategories, kelo::com::CreateComponent<CComParserBelimedRegExObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Belimed");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
