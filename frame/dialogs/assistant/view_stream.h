// CFitterViewStream: one of the assistant's views as the target of a task's
// notice, as a message view is one: each write to its stream face, and the
// text of each notice sent to its notification face (which is how the
// engines' care-taker jobs report), is one message, appended to the text
// control as a line of its own while the control lives, and to the log
// when one is given; setting the size to 0 empties the view.
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

#include "platform/corelib/notices/message_target.h"
#include "frame/dialogs/assistant/fitter_log.h"

namespace kelo::dialogs::assistant {

class CFitterViewStream : public kelo::notices::CMessageTarget {
 public:
  explicit CFitterViewStream(wxTextCtrl* view, std::shared_ptr<CFitterLog> log = nullptr)
      : view_(view), log_(std::move(log)) {}

  HRESULT Write(const void* data, ULONG length, ULONG* written) override;
  HRESULT SetSize(ULARGE_INTEGER size) override;

  // IKeloNotification: only a text is shown; the rest is the findings'.
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) override;

 private:
  void Show(std::string text);

  wxWeakRef<wxTextCtrl> view_;
  std::shared_ptr<CFitterLog> log_;
};

}  // namespace kelo::dialogs::assistant
