// CPdfObjectBinary: a run of bytes written raw and unescaped, between "("
// and ")" unless a derived class clears the enclose flag (an embedded
// profile). The object owns a copy of its bytes.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectBinary : public CPdfObject {
 public:
  CPdfObjectBinary() = default;
  CPdfObjectBinary(const BYTE* bytes, size_t length) { SetData(bytes, length); }

  // Replaces the bytes with a copy of the given ones (none for null).
  void SetData(const BYTE* bytes, size_t length);
  void SetData(std::vector<BYTE> bytes) { bytes_ = std::move(bytes); }
  const std::vector<BYTE>& GetData() const { return bytes_; }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 protected:
  void SetEnclose(bool enclose) { enclose_ = enclose; }

 private:
  std::vector<BYTE> bytes_;
  bool enclose_ = true;
};

// The whole content of a storage stream; empty when it cannot be read.
class CPdfObjectBinaryFromStream : public CPdfObjectBinary {
 public:
  explicit CPdfObjectBinaryFromStream(const kelo::corelib::CKeloStream& stream);
};

}  // namespace kelo::pdf
