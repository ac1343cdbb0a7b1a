// The evaluation and calculated-value sections a model describes as data:
// one saturated-steam evaluation ("0201.Evaluations") and one A0 or F0
// value ("0202.CalculatedValues").
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/maths/zero_value.h"

namespace kelo::devices::kit {

struct EvaluationSpec {
  ULONG type_index;  // 0 "EN 13060", 1 "IAPWS"
  ULONG colour;
  double minimum;
  double maximum;
  const char16_t* source = nullptr;  // the pressure sensor's key; none: the model's
};

// The "Evaluation" "01" entry of the section, created with its caption when
// missing. Answers E_FAIL when the section or the entry cannot be written.
HRESULT WriteSaturatedSteam(const kelo::corelib::CKeloStorage& device, const EvaluationSpec& spec, const char16_t* source);

struct ZeroValueSpec {
  UINT name;  // "Valeur A0" or "Valeur F0"
  double heat_resistance;
  double reference;
  double start;
  double tolerance;
  double spread;
  const char16_t* source = nullptr;  // the temperature sensor's key; none: the model's
};

// The parameters of a value's defaults, as the record writers start from.
ZeroValueSpec ZeroValueSpecOf(const maths::CZeroValue& defaults, UINT name);

// Writes the section with its "CalculatedValue" "01" entry only when the
// device has no such section, so that an edited definition survives.
// Answers S_OK also then; E_FAIL when a new section could not be written.
HRESULT WriteZeroValue(const kelo::corelib::CKeloStorage& device, const ZeroValueSpec& spec, const char16_t* source);

}  // namespace kelo::devices::kit
