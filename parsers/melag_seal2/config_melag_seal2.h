// CConfigMelagSeal2: a MELAseal 200 record is a batch of sealings of one
// user under one set of programmed limits, laid out by the sealing
// recording state: one row per sealing under the user and the six limits;
// a change of the user or of any limit starts the next batch. The rows'
// dates and times give the batch's start and end.
#pragma once

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::melag_seal2 {

class CConfigMelagSeal2 : public CGenericConfigExt {
 public:
  explicit CConfigMelagSeal2(CComParser* parser);

  UINT GetStateNamesStringId() const override;
  bool RegisterSensors(CStoreSensors* sensors) override;
  kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState() override;
  void DefineTextColumns(text_table::CTextColumns* columns) override;
  void DefineRecordIndicator(text_table::CRecordIndicator* indicator) override;
  void DefineRecordLimits(text_table::CRecordLimits* limits) override;
};

}  // namespace kelo::parsers::melag_seal2
