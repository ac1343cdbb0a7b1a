// Symbols of the structured-storage library stay visible to plug-ins, which
// are built with hidden visibility.
#pragma once

#ifndef KELO_STG_API
#define KELO_STG_API __attribute__((visibility("default")))
#endif

// A global memory handle. Only the null handle is accepted where one is
// passed in: the callee then makes a block of its own.
using HGLOBAL = void*;
