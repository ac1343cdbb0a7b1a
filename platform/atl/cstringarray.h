// CStringArray: the growable array of ANSI texts.
#pragma once

#include "atl/carray.h"
#include "atl/cstring.h"

class CStringArray : public CArray<CString, const CString&> {};
