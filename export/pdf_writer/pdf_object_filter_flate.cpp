#include "export/pdf_writer/pdf_object_filter_flate.h"

namespace kelo::pdf {

bool CPdfObjectFilterFlate::Put(CPdfSpout* spout, const BYTE* bytes, size_t length, ULONG flags) {
  if (spout == nullptr || bytes == nullptr || !squeezer_.Squeeze(bytes, length, false)) return false;
  return Drain(spout, flags);
}

bool CPdfObjectFilterFlate::Finish(CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && squeezer_.Squeeze(nullptr, 0, true) && Drain(spout, flags);
}

bool CPdfObjectFilterFlate::Drain(CPdfSpout* spout, ULONG flags) {
  std::vector<BYTE>& squeezed = squeezer_.GetSqueezed();
  const bool written = squeezed.empty() || spout->Write(squeezed.data(), squeezed.size(), flags | kWriteRaw);
  squeezed.clear();
  return written;
}

}  // namespace kelo::pdf
