// The module of the Aesculap Sterimax parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/aesculap_asx/com_parser_asx.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserAsx, kCategories, kelo::com::CreateComponent<CComParserAsxObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Aesculap");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
