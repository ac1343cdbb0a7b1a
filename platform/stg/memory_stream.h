// Streams over a block of memory.
#pragma once

#include "platform/stg/export.h"
#include "platform/stg/storage.h"

// A stream over a new, empty block of memory. hGlobal must be null; the block
// is freed with the last stream (the stream and its clones) when
// fDeleteOnRelease is set, and is never handed out otherwise either, since
// this platform has no global memory handles.
KELO_STG_API HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease,
                                           IStream** ppstm);
