#include "parsers/stream/process_stream.h"

#include <memory>

#include "parsers/framework/store_sensors.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::stream {

CProcessStream::CProcessStream(CComParser* parser, const StreamRecordSpec& record, const StreamCycleSpec& cycle)
    : CProcessExt(parser, cycle.succeeded), record_spec_(record), cycle_(cycle), sample_interval_(cycle.sample_interval) {
  if (cycle_.start_from_data) flags_ |= kDatesFromMarks;
}

CProcessStream::~CProcessStream() {
  // A cycle dropped without its end (a parser reset) still closes its record.
  try {
    End(false, false);
  } catch (...) {
  }
}

void CProcessStream::SetSampleInterval(ULONG seconds) {
  sample_interval_ = seconds;
  CStoreDevice* device = GetRecordDevice();
  if (CStoreSensors* sensors = device != nullptr ? device->GetSensors() : nullptr) sensors->SetSampleInterval(seconds);
}

bool CProcessStream::CreateRecordWriter() {
  if (!record_) record_ = std::make_unique<CStoreRecordStream>(record_spec_);
  return static_cast<bool>(record_);
}

}  // namespace kelo::parsers::stream
