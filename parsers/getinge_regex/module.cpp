// The module of the Getinge parsers: its classes and its version (its texts
// are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/getinge_regex/com_parser_getinge_gede.h"
#include "parsers/getinge_regex/com_parser_getinge_pacs.h"
#include "parsers/getinge_regex/com_parser_getinge_wd.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kParserGetingeRegExWd, kCategories, kelo::com::CreateComponent<CComParserGetingeRegExWdObject>),
    kelo::Registration(kParserGetingeRegExGeDe, kCategories,
                       kelo::com::CreateComponent<CComParserGetingeRegExGeDeObject>),
    kelo::Registration(kParserGetingeRegExPacs, kCategories,
                       kelo::com::CreateComponent<CComParserGetingeRegExPacsObject>),
};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Getinge");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
