// Symbols of the shared component library stay visible to plug-ins, which
// are built with hidden visibility.
#pragma once

#define KELO_COM_API __attribute__((visibility("default")))
