/*
 * Copies bytes in and writes them out unchanged, adding the parentheses only while the enclose
 * flag is set.
 */
#include "export/pdf_writer/pdf_object_binary.h"

#include "export/pdf_writer/pdf_stream_bytes.h"

namespace kelo::pdf {

using kelo::corelib::CKeloStream;

void CPdfObjectBinary::SetData(const BYTE* bytes, size_t length) {
  if (bytes == nullptr) length = 0;
  bytes_.assign(bytes, bytes + length);
}

bool CPdfObjectBinary::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  if (enclose_ && !spout->WriteString("(")) return false;
  if (!bytes_.empty() && !spout->Write(bytes_.data(), bytes_.size())) return false;
  return !enclose_ || spout->WriteString(")");
}

CPdfObjectBinaryFromStream::CPdfObjectBinaryFromStream(const CKeloStream& stream) {
  std::vector<BYTE> bytes;
  // A failed read leaves the bytes empty, and the object then still writes successfully, as "()".
  if (ReadWholeStream(stream, bytes)) SetData(std::move(bytes));
}

}  // namespace kelo::pdf
