// The module of the IC Medical CDE parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/icmedical_cde/com_parser_icmedical.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserIcMedicalCde, kCategories, kelo::com::CreateComponent<CComParserIcMedicalCdeObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"IC Medical");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
