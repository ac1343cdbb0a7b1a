// The module of the Belimed ICS file parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/belimed_ics/com_parser_ics.h"
#include "parsers/framework/parser_ids.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kParserIcs, kCategories, kelo::com::CreateComponent<CComParserIcsObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Belimed");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
