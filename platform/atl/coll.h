// The collection classes under one include: the growable array template
// and the array of texts.
#pragma once

#include "platform/atl/carray.h"
#include "platform/atl/cstringarray.h"
