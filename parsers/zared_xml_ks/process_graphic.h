// CProcessGraphic: the curve pages of a Zared KS cycle. Each record of a
// page's table becomes one sample of up to seven channels at interval ×
// index seconds from the cycle's first sample; a sample already sent (pages
// that repeat) is not sent again, and one in which every measuring channel
// is 0 is left out and counted. Offsets and intervals are read in 64 bits; a
// sample whose time the record cannot hold (negative, or beyond what its
// hundredths of a second reach) is refused and logged.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "parsers/zared_xml_ks/ks_channels.h"
#include "parsers/zared_xml_ks/ks_process.h"

namespace kelo::parsers::zared_ks {

// The device variant that keeps the records whose channels are all 0 and
// counts them.
inline constexpr LONG kModeKeepZeroRecords = 666;

class CProcessGraphic final : public CProcessBase {
 public:
  using CProcessBase::CProcessBase;

  void Finish() override;
  void Reset() override;
  void OnElementStart(const std::string& path, const Attributes& attributes) override;
  void OnElementEnd(const std::string& path) override;
  void OnElementText(const std::string& path, const std::string& text) override;
  bool IsFinished() const override;

  // The device variant (device information 15; -1 when absent).
  void SetMode(LONG mode) { mode_ = mode; }

 private:
  void EndRecord();
  // The sample's time in seconds, or false when the record cannot hold it.
  bool SampleSeconds(std::int64_t index, std::int64_t& seconds) const;

  std::int64_t offset_ = 0;
  std::int64_t length_ = 0;
  std::int64_t total_ = 0;
  std::int64_t interval_ = 0;
  std::int64_t record_index_ = 0;
  int value_index_ = 0;
  std::int64_t last_emitted_ = -1;
  std::int64_t zero_count_ = 0;
  LONG mode_ = -1;
  CXmlValuesMap record_;
};

}  // namespace kelo::parsers::zared_ks
