// The data objects (configurations and releases, plain or sealed) as the
// engines take and give them: a configuration goes to an engine in its
// plain form as bytes, and a download comes back as a text, a byte array
// or a stream.
#pragma once

#include <memory>

#include "platform/atl/ccomvariant.h"
#include "platform/crypto/certificate/cipher_data.h"

namespace kelo::app {

// The plain bytes of the data object as VT_ARRAY | VT_UI1, VT_EMPTY for no
// object or one without bytes. The object itself stays as it is. False,
// with VT_EMPTY, when a sealed document cannot be unsealed: no engine is
// handed what it cannot read.
bool PlainDataVariant(const std::shared_ptr<kelo::crypto::CCipherData>& data, CComVariant& out);

// A new data object of the downloaded document, its kind detected; none
// for anything but a text, a byte array or a stream, or for no bytes.
std::shared_ptr<kelo::crypto::CCipherData> DataFromVariant(const VARIANT& value);

}  // namespace kelo::app
