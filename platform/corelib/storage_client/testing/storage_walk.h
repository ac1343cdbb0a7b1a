// WalkStorage: reads a whole storage tree as a reader of records does,
// for the fuzz targets of the file formats behind storages: every
// property's value and name, every stream read through to its end in
// blocks, every child storage, within the caps given. Header-only: fuzz
// targets link no test libraries.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"

namespace kelo::storage_client::testing {

struct WalkCaps {
  int depth = 16;             // levels below the root
  std::size_t items = 4096;   // properties, streams and storages in all
  ULONG stream_bytes = 1u << 20;  // read of one stream
};

// What the walk met; a stream never gives more bytes than its size.
struct WalkCount {
  std::size_t items = 0;
  std::size_t stream_bytes = 0;
};

inline void WalkStorage(const kelo::corelib::CKeloStorage& storage, const WalkCaps& caps, WalkCount& count, int depth = 0) {
  kelo::corelib::CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  for (kelo::corelib::CKeloProperty property = properties.GetFirst(); property.IsValid() && count.items < caps.items;
       property = properties.GetNext(), ++count.items) {
    property.GetValue();
    property.GetName();
  }
  kelo::corelib::CKeloStreamEnumerator streams(storage.GetStreamEnumerator());
  for (kelo::corelib::CKeloStream stream = streams.GetFirst(); stream.IsValid() && count.items < caps.items;
       stream = streams.GetNext(), ++count.items) {
    const ULONG size = stream.GetSize();
    BYTE block[4096];
    ULONG at = 0;
    while (at < size && at < caps.stream_bytes) {
      ULONG read = 0;
      if (!stream.Read(block, sizeof block, at, &read) || read == 0) break;
      if (read > sizeof block || read > size - at) std::abort();
      at += read;
    }
    count.stream_bytes += at;
  }
  if (depth >= caps.depth) return;
  kelo::corelib::CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid() && count.items < caps.items;
       child = children.GetNext()) {
    ++count.items;
    child.GetClass();
    WalkStorage(child, caps, count, depth + 1);
  }
}

}  // namespace kelo::storage_client::testing
