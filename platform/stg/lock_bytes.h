// Byte arrays in memory, on which compound files can be made.
#pragma once

#include "platform/stg/export.h"
#include "platform/stg/storage.h"

// A byte array over a new, empty block of memory. hGlobal must be null; the
// block lives as long as the byte array (fDeleteOnRelease is accepted either
// way, since no handle to the block can be handed out).
KELO_STG_API HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease,
                                               ILockBytes** pplkbyt);
