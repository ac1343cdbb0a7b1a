// Symbols of the automation library stay visible to plug-ins, which are built
// with hidden visibility.
#pragma once

#define KELO_OLEAUT_API __attribute__((visibility("default")))
