// The Dentares module's own texts (French build), with the sensor texts of its
// family.
#include <vector>

#include "devices/module_kit/kit_strings.h"
#include "devices/module_shell/shell_strings.h"
#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::dentares {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kDentaresStrings[] = {
    {100, u"DeviceDentaresGeneric"},
    {2000, u"Dentares GmbH"},
    {2010, u"DB - "},
    {2011, u"Dentaclave B"},
    {2040, u"DM - "},
    {2041, u"Dentaclave B mini"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts =
    kelo::devices::kit::JoinTextLayers(kDentaresStrings, kelo::devices::sirona::kSensorTexts);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::dentares
