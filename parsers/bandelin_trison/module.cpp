// The module of the Bandelin Trison log parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/bandelin_trison/com_parser_bandelin.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserBandelinTrison, kCategories, kelo::com::CreateComponent<CComParserBandelinTrisonObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Bandelin");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
