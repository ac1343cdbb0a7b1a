// CStringArray: the growable array of ANSI texts.
#pragma once

#include "platform/atl/carray.h"
#include "platform/atl/cstring.h"

class CStringArray : public CArray<CString, const CString&> {};
