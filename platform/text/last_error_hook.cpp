#include "platform/text/last_error_hook.h"

// Defined by the system-services library when the process has it.
void SetLastError(DWORD error) __attribute__((weak));

namespace kelo::text::detail {

void ReportError(DWORD error) {
  if (SetLastError) SetLastError(error);
}

}  // namespace kelo::text::detail
