/*
 * Asks for a number through the dialog provider and drops an answer outside the request's
 * inclusive range.
 */
#include "programs/releasedialog/window/number_dialogs.h"

namespace kelo::release {

std::optional<long> AskNumber(const NumberRequest& request) {
  const std::optional<long> chosen = ui::GetDialogProvider().AskNumber(request);
  if (chosen && (*chosen < request.minimum || *chosen > request.maximum)) return std::nullopt;
  return chosen;
}

}  // namespace kelo::release
