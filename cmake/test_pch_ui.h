// What the window test programs' sources read first: the test framework,
// the standard library and the window toolkit. Precompiled once per build
// (kelo_use_test_pch) with the toolkit's flags, and put before every source
// of a test program that links the toolkit.
#pragma once

#include "cmake/test_pch.h"

#include <wx/wx.h>
