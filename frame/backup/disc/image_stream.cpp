#include "frame/backup/disc/image_stream.h"

#include <stdint.h>
#include <stdlib.h>

#include <libisofs/libisofs.h>

#include <memory>

#include "platform/base/make_unique_nothrow.h"

// The writer's stream record, which its header shows only to C: the class,
// the count the writer keeps, and the state of the stream.
struct iso_stream {
  IsoStreamIface* iface;
  int refcount;
  void* data;
};

namespace kelo::backup {
namespace {

struct SourceState {
  SourceState(CComPtr<IStream> stream, ImageStreamEvents stream_events, ULONGLONG stream_size, ino_t id)
      : source(std::move(stream)), events(std::move(stream_events)), size(stream_size), serial(id) {}

  CComPtr<IStream> source;
  ImageStreamEvents events;
  ULONGLONG size = 0;
  ULONGLONG delivered = 0;
  ino_t serial = 0;
};

SourceState& StateOf(IsoStream* stream) { return *static_cast<SourceState*>(stream->data); }

int OpenSource(IsoStream* stream) {
  SourceState& state = StateOf(stream);
  LARGE_INTEGER start{};
  if (FAILED(state.source->Seek(start, STREAM_SEEK_SET, nullptr))) {
    state.events.failed();
    return static_cast<int>(ISO_FILE_ERROR);
  }
  state.delivered = 0;
  return ISO_SUCCESS;
}

int CloseSource(IsoStream*) { return ISO_SUCCESS; }

off_t SizeOfSource(IsoStream* stream) { return static_cast<off_t>(StateOf(stream).size); }

// Whole blocks until the end: the writer takes a short count as the end of
// the content. A stream that ends before its size is an error, as is one
// that goes on beyond it, since the image has room for the size only.
int ReadSource(IsoStream* stream, void* buffer, size_t count) {
  SourceState& state = StateOf(stream);
  if (state.events.cancelled()) return static_cast<int>(ISO_CANCELED);
  const ULONGLONG left = state.size - state.delivered;
  if (count > left) count = static_cast<size_t>(left);
  size_t done = 0;
  while (done < count) {
    ULONG read = 0;
    const HRESULT hr = state.source->Read(static_cast<char*>(buffer) + done, static_cast<ULONG>(count - done), &read);
    if (FAILED(hr) || read == 0) {
      state.events.failed();
      return static_cast<int>(ISO_FILE_READ_ERROR);
    }
    done += read;
  }
  state.delivered += done;
  return static_cast<int>(done);
}

int SourceIsRepeatable(IsoStream*) { return 1; }

// Ids of their own for every staged file, so that the writer never takes two
// of them for one content.
void IdOfSource(IsoStream* stream, unsigned int* fs_id, dev_t* dev_id, ino_t* ino_id) {
  *fs_id = 0;
  *dev_id = 0;
  *ino_id = StateOf(stream).serial;
}

// The state was handed to the writer by MakeImageStream and comes back here.
void FreeSource(IsoStream* stream) { std::unique_ptr<SourceState> state(static_cast<SourceState*>(stream->data)); }

IsoStreamIface kSourceClass = {
    0, {'k', 'e', 'l', 'o'}, OpenSource, CloseSource, SizeOfSource, ReadSource, SourceIsRepeatable, IdOfSource,
    FreeSource, nullptr, nullptr, nullptr, nullptr};

}  // namespace

iso_stream* MakeImageStream(CComPtr<IStream> source, ULONGLONG size, ImageStreamEvents events) {
  std::unique_ptr<SourceState> state =
      MakeUniqueNoThrow<SourceState>(std::move(source), std::move(events), size, serial_id++);
  if (!state) return nullptr;
  // The writer frees the record itself once its count drops to 0.
  auto* stream = static_cast<iso_stream*>(::malloc(sizeof(iso_stream)));
  if (stream == nullptr) return nullptr;
  stream->iface = &kSourceClass;
  stream->refcount = 1;
  stream->data = state.release();
  return stream;
}

}  // namespace kelo::backup
