// Opening, walking and re-committing a compound file held in bytes, for fuzz
// targets. Every stream is read whole and handed to the visitor (property-set
// readers plug in there).
#pragma once

#include <cstddef>

#include "platform/stg/export.h"
#include "platform/stg/storage.h"

namespace kelo::stg {

using FuzzStreamVisitor = void (*)(const OLECHAR* name, const BYTE* bytes, std::size_t size, void* context);

// Answers the first failure of opening the file; S_OK when it opened (what
// the walk finds inside is not judged).
KELO_STG_API HRESULT WalkCompoundFileForFuzzing(const BYTE* data, std::size_t size, FuzzStreamVisitor visitor,
                                                void* context);

}  // namespace kelo::stg
