#include "record_format/record_layout.h"

#include "record_format/accessories.h"
#include "record_format/calculated_values.h"
#include "record_format/counters.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "record_format/lines.h"
#include "record_format/process_data.h"
#include "record_format/runtimes.h"
#include "record_format/sensors.h"
#include "record_format/stages.h"
#include "record_format/stream_data.h"

namespace kelo::record_format {
namespace {

constexpr FieldInfo kDevice[] = {device::kDeviceGuid.Info(), device::kFolderGuid.Info(), device::kValue6.Info()};

constexpr FieldInfo kInformation[] = {
    information::kDeviceName.Info(),    information::kCompany.Info(),      information::kType.Info(),
    information::kObsoleteText.Info(),  information::kLinkState.Info(),    information::kDeviceId.Info(),
    information::kCycleCounter.Info(),  information::kActivated.Info(),    information::kCircuitId.Info(),
    information::kModelVariant.Info(),  information::kDeviceMessage.Info(), information::kModelValue.Info(),
    information::kWaitTime.Info(),      information::kMessage.Info(),
};

constexpr FieldInfo kProcessData[] = {
    process_data::kTitle.Info(),        process_data::kStart.Info(),       process_data::kEnd.Info(),
    process_data::kDuration.Info(),     process_data::kStage.Info(),       process_data::kChargeNumber.Info(),
    process_data::kProgramName.Info(),  process_data::kResult.Info(),      process_data::kFaultText.Info(),
};

constexpr FieldInfo kStreamData[] = {stream_data::kParameter.Info()};
constexpr FieldInfo kStages[] = {stages::kCount.Info()};
constexpr FieldInfo kStage[] = {stages::kCode.Info(), stages::kFirstSample.Info()};
constexpr FieldInfo kStatistics[] = {statistics::kCount.Info()};
constexpr FieldInfo kStatistic[] = {statistics::kSensorName.Info(), statistics::kStageCode.Info(),
                                    statistics::kMinimum.Info(), statistics::kMaximum.Info(),
                                    statistics::kDuration.Info()};

constexpr FieldInfo kSensors[] = {sensors::kSampleInterval.Info(), sensors::kTimeMode.Info()};
constexpr FieldInfo kSensor[] = {
    sensor::kCurrentValue.Info(), sensor::kChannelClass.Info(), sensor::kSampleSize.Info(),
    sensor::kDisplayName.Info(),  sensor::kTypeText.Info(),     sensor::kUnit.Info(),
    sensor::kFactor.Info(),       sensor::kDivisor.Info(),      sensor::kOffset.Info(),
    sensor::kShown.Info(),        sensor::kRange.Info(),        sensor::kDecimals.Info(),
};

constexpr FieldInfo kCalculatedValues[] = {calculated_values::kCaption.Info()};
constexpr FieldInfo kCalculatedValue[] = {calculated_value::kValue.Info(), calculated_value::kText.Info(),
                                          calculated_value::kDateTime.Info(), calculated_value::kFlag.Info()};

constexpr FieldInfo kCounters[] = {counters::kCaption.Info()};
constexpr FieldInfo kCounter[] = {counters::kCaption.Info(), counters::kValue.Info(), counters::kKind.Info()};

constexpr FieldInfo kAccessory[] = {accessories::kValues.first.Info(), accessories::kValues.second.Info(),
                                    accessories::kValues.third.Info()};
constexpr FieldInfo kLoad[] = {loads::kValues.first.Info(), loads::kValues.second.Info(), loads::kValues.third.Info()};
constexpr FieldInfo kLine[] = {lines::kShown.Info()};
constexpr FieldInfo kRuntime[] = {runtimes::kMeanDuration.Info()};

constexpr SectionLayout kLayout[] = {
    {device::kSection, kDevice},
    {information::kSection, kInformation},
    {process_data::kSection, kProcessData},
    {stream_data::kSection, kStreamData},
    {stages::kSection, kStages},
    {stages::kEntry, kStage},
    {statistics::kSection, kStatistics},
    {statistics::kEntry, kStatistic},
    {sensors::kSection, kSensors},
    {sensor::kSection, kSensor},
    {calculated_values::kSection, kCalculatedValues},
    {calculated_values::kEntry, kCalculatedValue},
    {counters::kSection, kCounters},
    {counters::kEntry, kCounter},
    {accessories::kEntry, kAccessory},
    {loads::kEntry, kLoad},
    {lines::kEntry, kLine},
    {runtimes::kEntry, kRuntime},
};

}  // namespace

std::span<const SectionLayout> RecordLayout() { return kLayout; }

}  // namespace kelo::record_format
