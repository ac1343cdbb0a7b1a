// The Tuttnauer Edge parser module: its class, its texts and its version.
#include <iterator>

#include "platform/com/module.h"
#include "contracts/class_registration.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/tuttnauer_edge/com_parser_tuttnauer_edge.h"

namespace {

using namespace kelo::parsers;

constexpr CATID kCategories[] = {CATID_KeloComponent, CATID_KeloParser};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kParserTuttnauerEdge, kCategories, kelo::com::CreateComponent<CComParserTuttnauerEdgeObject>)};

KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", u"Quorvane");

}  // namespace

KELO_DECLARE_MODULE(kClasses);
