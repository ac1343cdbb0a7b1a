// The collection classes under one include: the growable array template
// and the array of texts.
#pragma once

#include "atl/carray.h"
#include "atl/cstringarray.h"
