// The sensor channel module: its class and its texts.
#include <iterator>

#include "channels/sensor/com_channel_sensor.h"
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"

namespace kelo::channels {

namespace {

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloChannel};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::channels::kChannelSensor, kCategories, kelo::com::CreateComponent<CComChannelSensor>)};

constexpr kelo::com::StringEntry kStrings[] = {
    {1000, u"%d.%m.%Y %H:%M:%S"},
    {1001, u"%.2f"},
    {1002, u"%.0f"},
};
KELO_STRING_TABLE(kStrings);
// The time stamp in the order of the English forms.
constexpr kelo::com::StringEntry kEnglish[] = {{1000, u"%d/%m/%Y %H:%M:%S"}};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::channels
