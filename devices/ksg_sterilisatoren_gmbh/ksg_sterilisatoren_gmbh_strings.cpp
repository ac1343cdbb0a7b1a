// The KSG module's own texts (French build), with the sensor texts of its
// Sirona model.
#include <vector>

#include "devices/module_kit/kit_strings.h"
#include "devices/module_shell/shell_strings.h"
#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::ksg {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kKsgStrings[] = {
    {100, u"DeviceKsgGeneric"},
    {2000, u"KSG Sterilisatoren GmbH"},
    {2010, u"KSG - "},
    {2011, u"KSG 116"},
    {2020, u"KSG - "},
    {2021, u"KSG 125"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts =
    kelo::devices::kit::JoinTextLayers(kKsgStrings, kelo::devices::sirona::kSensorTexts);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::ksg
