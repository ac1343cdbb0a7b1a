// Copying bytes from one stream to another, as IStream::CopyTo does.
#pragma once

#include "platform/stg/storage.h"

namespace kelo::stg {

// Reads up to cb bytes from source at its position and writes them to dest at
// its position; both positions move by the counts reported.
HRESULT CopyStreamBytes(IStream* source, IStream* dest, ULARGE_INTEGER cb,
                        ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten);

}  // namespace kelo::stg
