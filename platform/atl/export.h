// Symbols of the value-class library stay visible to plug-ins, which are
// built with hidden visibility.
#pragma once

#define KELO_ATL_API __attribute__((visibility("default")))
