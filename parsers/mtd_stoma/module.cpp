// The module of the MTD Stoma printout parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/mtd_stoma/com_parser_stoma.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kParserMtdStoma, kCategories, kelo::com::CreateComponent<CComParserMtdStomaObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Quorvane");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
