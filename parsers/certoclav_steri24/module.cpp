// The module of the CertoClav Steri24 parser: its class and its version (its
// texts are in parser_strings.cpp).
#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/certoclav_steri24/com_parser_certoclav.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {kelo::Registration(
    kParserCertoClavSteri24, kCategories, kelo::com::CreateComponent<CComParserCertoClavSteri24Object>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"CertoClav");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
