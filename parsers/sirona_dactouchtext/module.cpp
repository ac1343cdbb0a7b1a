// The module of the Sirona DAC Universal touch text parser: its class and
// its version (its texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/sirona_dactouchtext/com_parser_dac_touch_text.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserSironaDacTouchText, kCategories, kelo::com::CreateComponent<CComParserSironaDacTouchTextObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Sirona");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
