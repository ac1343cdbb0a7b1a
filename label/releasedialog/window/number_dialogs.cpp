#include "label/releasedialog/window/number_dialogs.h"

#include <wx/numdlg.h>

#include "platform/ui/dialog_provider.h"

namespace kelo::release {

std::optional<long> AskNumber(const NumberRequest& request) {
  if (auto* provider = dynamic_cast<INumberDialogs*>(&ui::GetDialogProvider())) {
    const std::optional<long> chosen = provider->AskNumber(request);
    // A provider's answer out of bounds is no number the box could give.
    if (chosen && (*chosen < request.minimum || *chosen > request.maximum)) return std::nullopt;
    return chosen;
  }
  const long chosen = wxGetNumberFromUser(wxString(), wxString::FromUTF8(request.prompt),
                                          wxString::FromUTF8(request.caption), request.value, request.minimum,
                                          request.maximum, request.parent);
  // The toolkit's box answers -1 when cancelled.
  if (chosen < request.minimum) return std::nullopt;
  return chosen;
}

}  // namespace kelo::release
