// The module of the TBT Medical PlusTeam parser: its class and its version
// (its texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/tbt_plusteam/com_parser_tbt.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserTbtPlusTeam, kCategories, kelo::com::CreateComponent<CComParserTbtPlusTeamObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"TBT Medical");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
