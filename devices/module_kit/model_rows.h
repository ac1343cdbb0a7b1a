// A device module as data: the maker, its families and its models. A model
// row names its family; the family names the maker and the class that
// writes its models (CKitDevice, or a family class on it for the few real
// hooks). MakeModelTable turns a module's rows into the framework's model
// table, so that a module's model list is one array.
//
//   constexpr kit::MakerSpec kMaker = {.module = &CLSID_..., .device_id_read_only = true};
//   constexpr kit::FamilySpec kFamily = {.create = kit::Create<CKitDevice>, .maker = &kMaker, ...};
//   constexpr kit::ModelSpec kModels[] = {{.id = "{...}", .family = &kFamily, .prefix = 2010, .type = 2011}};
//   constexpr auto kTable = kit::MakeModelTable<kModels>();
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "devices/framework/device_model_table.h"
#include "devices/module_kit/measurement_writers.h"
#include "devices/module_kit/sensor_rows.h"
#include "platform/base/guid.h"

namespace kelo::devices::kit {

struct ModelSpec;

struct MakerSpec {
  const CLSID* module;  // written into "Components"
  UINT company = 2000;
  bool device_id_read_only = false;  // the manufacturer's number cannot be edited
  // The user types company, type, manufacturer's number and cycle counter
  // (as in a demonstration): edit controls, never read-only.
  bool information_editable = false;
};

enum Transports : ULONG {
  kSerial = 1,
  kSocket = 2,
  kFile = 4,
  kDot = 8,
  kFtpClient = 16,
};

// One value a family forces into a parameter store that exists.
struct ParameterValue {
  ULONG id;
  ULONG value;
  bool clear_read_only = false;  // lets the user change it
  bool create = false;           // also where the transport left it out (and reads it when present)
};

// Connection defaults that replace the framework's per-kind hooks: the
// protocol class of the connection, and serial parameters.
struct ReplacedConnectionDefaults {
  const char* protocol = nullptr;  // connection property 6
  bool create_protocol = false;    // else set only where it exists
  std::span<const ParameterValue> serial;
};

inline constexpr LONG kNoVariant = std::numeric_limits<LONG>::min();
inline constexpr ULONG kFamilyCategory = 0xFFFFFFFF;

struct FamilySpec {
  std::unique_ptr<CDeviceBase> (*create)(const ModelSpec& model);
  const MakerSpec* maker;
  const char* parser;  // braced class id of the default parser
  ULONG transports;    // Transports bits; the trace transport always
  ULONG category;
  bool display = true;  // display section and chart
  bool cycle_counter = true;
  bool model_value = false;  // information property 17 without label, value 1
  SensorSet sensors;
  const EvaluationSpec* evaluation = nullptr;
  const ZeroValueSpec* zero_value = nullptr;
  bool zero_value_on_update = false;  // an update adds a missing value
  const ReplacedConnectionDefaults* connection_defaults = nullptr;
};

struct ModelSpec {
  const char* id;  // braced, upper-case; compared exactly
  const FamilySpec* family;
  UINT prefix;  // default device name
  UINT type;    // default type text
  LONG variant = kNoVariant;  // information property 15
  ULONG flags = 0;            // DeviceModelEntry::kHidden
  ULONG category = kFamilyCategory;
  double scale = std::numeric_limits<double>::quiet_NaN();  // the family's temperature scale
  const char16_t* sensor_key = nullptr;  // source of the evaluation or calculated value
  const SensorSet* sensors = nullptr;    // instead of the family's
  bool cycle_counter = true;             // false hides it even where the family shows it
};

// The factory of a family class: it is constructed from the model's row.
template <class TFamily>
std::unique_ptr<CDeviceBase> Create(const ModelSpec& model) {
  return std::make_unique<TFamily>(model);
}

namespace detail {
template <const auto& kModels, std::size_t I>
std::unique_ptr<CDeviceBase> CreateRow() {
  return kModels[I].family->create(kModels[I]);
}
template <const auto& kModels, std::size_t... I>
constexpr std::array<DeviceModelEntry, sizeof...(I) + 1> MakeModelTable(std::index_sequence<I...>) {
  return {{DeviceModelEntry{kModels[I].id, &CreateRow<kModels, I>, kModels[I].flags}..., {nullptr, nullptr, 0}}};
}
}  // namespace detail

// The framework's table of the rows, in their order, ending with the row
// without factory.
template <const auto& kModels>
constexpr auto MakeModelTable() {
  return detail::MakeModelTable<kModels>(std::make_index_sequence<std::size(kModels)>());
}

}  // namespace kelo::devices::kit
