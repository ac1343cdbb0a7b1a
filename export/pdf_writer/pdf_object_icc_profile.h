// CPdfObjectIccProfile: the bytes of an ICC colour profile, written raw as
// the content of a profile stream, with the description that names it as
// the output condition.
//
// CPdfObjectIccProfileResource takes its bytes from a profile built into
// the program (not copied: the bytes live as long as the program). Number
// 300 is the sRGB profile in ICC version 2 that PDF/A-1 output intents need.
#pragma once

#include <string>
#include <string_view>

#include "export/pdf_writer/pdf_object_binary.h"

namespace kelo::pdf {

// The built-in sRGB profile.
inline constexpr ULONG kIccProfileSrgb = 300;

class CPdfObjectIccProfile : public CPdfObjectBinary {
 public:
  CPdfObjectIccProfile();

  // Drops the old bytes; takes the new ones (copied when `owned`, else only
  // referred to) when they hold at least an ICC header (128 bytes) with
  // the signature "acsp" at 36. False, and an empty profile, otherwise.
  bool SetProfile(const BYTE* bytes, size_t length, bool owned);
  // The number of colour components its colour space has; 0 for an
  // empty profile or an unknown colour space.
  ULONG GetComponentCount() const;
  // The major version of the ICC format (byte 8); 0 when empty.
  ULONG GetVersion() const;
  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string_view description) { description_ = description; }
  bool IsEmpty() const { return size_ == 0; }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  const BYTE* bytes_ = nullptr;
  size_t size_ = 0;
  std::string description_;
};

class CPdfObjectIccProfileResource : public CPdfObjectIccProfile {
 public:
  // The built-in profile of that number (kIccProfileSrgb), described as
  // "sRGB IEC61966-2.1"; an empty profile for any other number.
  explicit CPdfObjectIccProfileResource(ULONG number);
  bool Load(ULONG number);
};

}  // namespace kelo::pdf
