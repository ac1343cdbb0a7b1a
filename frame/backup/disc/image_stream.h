// The content of a staged file as the image writer reads it: a stream of the
// storage tree, read from its start each time the writer opens it.
#pragma once

#include <functional>

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"

struct iso_stream;

namespace kelo::backup {

// What a stream asks and tells its burner while the writer reads it, on the
// writer's thread.
struct ImageStreamEvents {
  // Once true, reading fails, so that a cancelled write ends before it is
  // complete.
  std::function<bool()> cancelled;
  // The stream could not be opened or gave less than its size.
  std::function<void()> failed;
};

// A new stream of the image writer over the storage stream, holding one
// reference to it until the writer lets the stream go; null when there is
// no memory for it.
iso_stream* MakeImageStream(CComPtr<IStream> source, ULONGLONG size, ImageStreamEvents events);

}  // namespace kelo::backup
