// CConfigDuerrGeneric: the configuration of the Dürr sealer. Its records
// are batches of seals (the sealing recording state), each seal a row of
// result, time, temperature, force, speed and batch number.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::duerr {

// Temperature, force and speed of a seal.
inline constexpr regex::RegexSensor kSealerSensors[] = {
    {"Sensor01", "{89A9A610-1685-460E-BCEA-DA465943F39F}"},
    {"Sensor02", "{89A9A611-1685-460E-BCEA-DA465943F39F}"},
    {"Sensor03", "{89A9A612-1685-460E-BCEA-DA465943F39F}"},
};

class CConfigDuerrGeneric : public CRegexModuleConfig {
 public:
  explicit CConfigDuerrGeneric(CComParser* parser);

  // A new sealing recording state for every record (the framework owns it).
  kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState() override;
  void DefineTextColumns(text_table::CTextColumns* columns) override;
};

}  // namespace kelo::parsers::duerr
