// The shared dialogue driver, or its stand-in where it is not there yet.
#pragma once

#if __has_include("protocols/testing/dialogue.h")
#include "protocols/testing/dialogue.h"
#else
#include "protocols/sirona/tests/dialogue_stub.h"
#endif
