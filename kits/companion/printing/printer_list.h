// CPrinterList: the printers of the printing system (its print queues) as
// the desktop's printing backends report them. The list fills in the
// background from its construction on: what the backends know at once is
// there when the constructor returns, and `changed` runs for each printer
// found later and once when the list is complete. On a machine without a
// printing system it completes with the desktop's own file printer alone,
// which is virtual.
//
// GUI thread only; `changed` runs there and never once the list is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkPrinter GtkPrinter;

namespace kelo::app {

class CPrinterList {
 public:
  struct Printer {
    std::string name;
    bool is_default = false;
    // A printer that writes files or the like instead of paper.
    bool is_virtual = false;
  };

  explicit CPrinterList(std::function<void()> changed = {});
  ~CPrinterList();
  CPrinterList(const CPrinterList&) = delete;
  CPrinterList& operator=(const CPrinterList&) = delete;

  // In the order found.
  const std::vector<Printer>& GetPrinters() const;
  // Whether one of them prints on paper.
  bool HasRealPrinter() const;
  bool IsComplete() const;
  // The printer of that name; for an empty name the system's default
  // printer, else (once the list is complete) its first real one. Null
  // while none is known.
  const Printer* Find(const std::string& name) const;
  // The printing system's object of a listed printer, for a job; it lives
  // as long as the list.
  GtkPrinter* GetSystemPrinter(const std::string& name) const;

 private:
  struct State;

  std::shared_ptr<State> state_;
};

}  // namespace kelo::app
