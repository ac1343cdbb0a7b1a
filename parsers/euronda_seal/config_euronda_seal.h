// CConfigEurondaSeal: a Euronda sealer's record is a batch of sealings (one
// user, one lot or session), laid out by the sealing recording state: one
// row of the text table per sealing under the user, lot or session and
// firmware; a change of user, lot or session starts the next batch. The
// rows' dates and times give the batch's start and end.
//
// The table's columns, indicator and limits follow the model the device
// module chose at the moment a batch starts (euronda_seal_layout.h).
#pragma once

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::euronda_seal {

class CConfigEurondaSeal : public CGenericConfigExt {
 public:
  // `parser` (may be null) outlives the configuration.
  explicit CConfigEurondaSeal(CComParser* parser);

  UINT GetStateNamesStringId() const override;
  bool RegisterSensors(CStoreSensors* sensors) override;
  kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState() override;
  void DefineTextColumns(text_table::CTextColumns* columns) override;
  void DefineRecordIndicator(text_table::CRecordIndicator* indicator) override;
  void DefineRecordLimits(text_table::CRecordLimits* limits) override;
};

}  // namespace kelo::parsers::euronda_seal
