#include "kits/companion/printing/printer_list.h"

#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <memory>

namespace kelo::app {

// Shared by the list and the backends' enumeration, which may outlive it:
// a backend that never completes keeps its part for the program's life.
struct CPrinterList::State {
  bool listening = true;  // until the list goes
  std::function<void()> changed;
  std::vector<Printer> printers;
  std::vector<GtkPrinter*> handles;  // one reference each, in the order of printers
  bool complete = false;

  ~State() {
    for (GtkPrinter* handle : handles) g_object_unref(handle);
  }
  void Notify() const {
    // A copy: the call may end the list and with it the member.
    if (!listening) return;
    if (std::function<void()> call = changed) call();
  }
};

CPrinterList::CPrinterList(std::function<void()> changed) : state_(std::make_shared<State>()) {
  using StateHolder = std::shared_ptr<State>;
  auto on_printer = [](GtkPrinter* printer, gpointer data) -> gboolean {
    const StateHolder& state = *static_cast<StateHolder*>(data);
    // The list has gone: the enumeration may stop.
    if (!state->listening) return TRUE;
    const std::string name = gtk_printer_get_name(printer);
    const auto known = std::find_if(state->printers.begin(), state->printers.end(),
                                    [&](const Printer& entry) { return entry.name == name; });
    if (known != state->printers.end()) return FALSE;
    state->printers.push_back({name, gtk_printer_is_default(printer) != FALSE, gtk_printer_is_virtual(printer) != FALSE});
    state->handles.push_back(GTK_PRINTER(g_object_ref(printer)));
    state->Notify();
    return FALSE;
  };
  auto on_complete = [](gpointer data) {
    std::unique_ptr<StateHolder> holder(static_cast<StateHolder*>(data));
    (*holder)->complete = true;
    (*holder)->Notify();
  };
  // What the backends report at once comes before the list listens. The
  // holder is on_complete's to delete.
  gtk_enumerate_printers(on_printer, std::make_unique<StateHolder>(state_).release(), on_complete, FALSE);
  state_->changed = std::move(changed);
}

CPrinterList::~CPrinterList() {
  state_->listening = false;
  state_->changed = nullptr;
}

const std::vector<CPrinterList::Printer>& CPrinterList::GetPrinters() const { return state_->printers; }

bool CPrinterList::HasRealPrinter() const {
  return std::any_of(state_->printers.begin(), state_->printers.end(),
                     [](const Printer& printer) { return !printer.is_virtual; });
}

bool CPrinterList::IsComplete() const { return state_->complete; }

const CPrinterList::Printer* CPrinterList::Find(const std::string& name) const {
  const std::vector<Printer>& printers = state_->printers;
  auto found = std::find_if(printers.begin(), printers.end(), [&](const Printer& printer) {
    return name.empty() ? printer.is_default && !printer.is_virtual : printer.name == name;
  });
  if (found == printers.end() && name.empty() && state_->complete)
    found = std::find_if(printers.begin(), printers.end(), [](const Printer& printer) { return !printer.is_virtual; });
  return found == printers.end() ? nullptr : &*found;
}

GtkPrinter* CPrinterList::GetSystemPrinter(const std::string& name) const {
  for (size_t i = 0; i < state_->printers.size(); ++i)
    if (state_->printers[i].name == name) return state_->handles[i];
  return nullptr;
}

}  // namespace kelo::app
