#include "export/pdf_writer/pdf_object_filter_flate.h"

namespace kelo::pdf {

bool CPdfObjectFilterFlate::Put(CPdfSpout* spout, const BYTE* bytes, size_t length, ULONG flags) {
  if (spout == nullptr || bytes == nullptr) return false;
  if (gathered_.size() + length > kGatheredBytes && !SqueezeGathered(spout, flags, false)) return false;
  // A large write (an image's samples) goes to the compressor as it is.
  if (length >= kGatheredBytes) return SqueezeToFile(spout, flags, bytes, length, false);
  gathered_.insert(gathered_.end(), bytes, bytes + length);
  return true;
}

bool CPdfObjectFilterFlate::Finish(CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && SqueezeGathered(spout, flags, true);
}

bool CPdfObjectFilterFlate::SqueezeGathered(CPdfSpout* spout, ULONG flags, bool finish) {
  const bool squeezed = SqueezeToFile(spout, flags, gathered_.data(), gathered_.size(), finish);
  gathered_.clear();
  return squeezed;
}

bool CPdfObjectFilterFlate::SqueezeToFile(CPdfSpout* spout, ULONG flags, const BYTE* bytes, size_t length,
                                          bool finish) {
  std::vector<BYTE>& squeezed = squeezer_.GetSqueezed();
  const bool written = squeezer_.Squeeze(bytes, length, finish) &&
                       (squeezed.empty() || spout->Write(squeezed.data(), squeezed.size(), flags | kWriteRaw));
  squeezed.clear();
  return written;
}

}  // namespace kelo::pdf
