// A shared holder of one stream of a store's node (the node's data stream,
// a certificate's bytes, a signature).
#pragma once

#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "store/storage_client.h"

namespace kelo::store {

class CKeloStoreStream : public kelo::corelib::CManagedObject {
 public:
  CKeloStoreStream() = default;
  explicit CKeloStoreStream(const kelo::corelib::CKeloStream& stream) : stream_(stream) {}

  bool Attach(const kelo::corelib::CKeloStream& stream);
  const kelo::corelib::CKeloStream& GetStream() const { return stream_; }
  bool IsValid() const { return stream_.IsValid(); }

  void Clear();
  void Rewind();
  // The whole stream from its beginning; false for an empty stream or a
  // read that gives fewer bytes than the stream holds.
  bool ReadAll(std::vector<BYTE>& bytes, ULONG& size);
  bool Write(const void* bytes, ULONG count);
  // An empty source truncates this stream to 0.
  bool CopyFrom(const kelo::corelib::CKeloStream& source);

 private:
  kelo::corelib::CKeloStream stream_;
};

}  // namespace kelo::store
