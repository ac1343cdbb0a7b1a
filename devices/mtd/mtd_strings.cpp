// The MTD module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::mtd {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kMtdStrings[] = {
    {100, u"DeviceMtdGeneric"},
    {2001, u"MTD GmbH"},
    {2010, u"MTS - "},
    {2012, u"Stoma 30/40 B"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kMtdStrings);

}  // namespace kelo::devices::mtd
