// The Ulrich module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::ulrich {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kUlrichStrings[] = {
    {100, u"DeviceUlrichGeneric"},
    {2001, u"ulrich GmbH & Co. KG"},
    {2010, u"ULR - "},
    {2012, u"KARIBA ut1210-00"},
    {2022, u"ASSUAN ut1230-00"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kUlrichStrings);

}  // namespace kelo::devices::ulrich
