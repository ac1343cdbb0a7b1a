// The module of the Johnson & Johnson NX100 parser: its class and its
// version (its texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/jnj_nx100/com_parser_nx100.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserJnjNx100, kCategories, kelo::com::CreateComponent<CComParserJnjNx100Object>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Johnson & Johnson");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
