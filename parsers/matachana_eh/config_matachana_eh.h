// CMatachanaEhConfig: a Matachana history file is one cycle; its samples
// are placed at the elapsed times the file gives, and its information,
// event and load-code lines go into the record's lines.
#pragma once

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::matachana {

class CMatachanaEhConfig : public CGenericConfigExt {
 public:
  // `parser` (may be null) outlives the configuration.
  explicit CMatachanaEhConfig(CComParser* parser);

  UINT GetStateNamesStringId() const override;
  // The 26 sensors of the history files' sample columns.
  bool RegisterSensors(CStoreSensors* sensors) override;
};

}  // namespace kelo::parsers::matachana
