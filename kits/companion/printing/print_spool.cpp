#include "kits/companion/printing/print_spool.h"

#include <gtk/gtkunixprint.h>
#include <wx/app.h>
#include <wx/gtk/print.h>

#include <cstdio>
#include <memory>

#include "kits/companion/printing/printer_list.h"

namespace kelo::app {
namespace {

constexpr UINT kStrPrinterRefused = 4514;
constexpr UINT kStrPrinterMissing = 4515;
constexpr UINT kStrNoPrinter = 4516;
// The printing system's option of that name, as the backends pass it on.
constexpr char kCupsFitToPage[] = "cups-fit-to-page";

CString Message(UINT id, const std::string& first = {}, const std::string& second = {}) {
  CString text;
  text.LoadString(id);
  text.Replace("%1", CString(first.c_str()));
  text.Replace("%2", CString(second.c_str()));
  return text;
}

// The job's settings: the desktop's own for the printer where the data
// came from its dialog, with the copies, collation and sides of the data.
GtkPrintSettings* SettingsOf(const wxPrintData& data) {
  wxPrintData copy(data);
  copy.ConvertToNative();
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(copy.GetNativeData());
  GtkPrintSettings* settings = native && native->GetPrintConfig() ? gtk_print_settings_copy(native->GetPrintConfig())
                                                                  : gtk_print_settings_new();
  // The pages are laid out on the whole paper: a printer with margins it
  // cannot print on fits them in, rather than cutting their edges off.
  gtk_print_settings_set(settings, kCupsFitToPage, "true");
  gtk_print_settings_set_n_copies(settings, data.GetNoCopies() > 0 ? data.GetNoCopies() : 1);
  gtk_print_settings_set_collate(settings, data.GetCollate());
  switch (data.GetDuplex()) {
    case wxDUPLEX_VERTICAL:
      gtk_print_settings_set_duplex(settings, GTK_PRINT_DUPLEX_VERTICAL);
      break;
    case wxDUPLEX_HORIZONTAL:
      gtk_print_settings_set_duplex(settings, GTK_PRINT_DUPLEX_HORIZONTAL);
      break;
    default:
      gtk_print_settings_set_duplex(settings, GTK_PRINT_DUPLEX_SIMPLEX);
      break;
  }
  return settings;
}

// One job on its way: it keeps itself alive until `done` has run.
class CSpool : public std::enable_shared_from_this<CSpool> {
 public:
  CSpool(SpoolJob job, std::function<void(const SpoolResult&)> done) : job_(std::move(job)), done_(std::move(done)) {}
  ~CSpool() {
    if (print_job_) g_object_unref(print_job_);
  }

  static void Start(SpoolJob job, std::function<void(const SpoolResult&)> done) {
    auto spool = std::make_shared<CSpool>(std::move(job), std::move(done));
    spool->self_ = spool;
    spool->printers_ = std::make_unique<CPrinterList>([weak = std::weak_ptr<CSpool>(spool)] {
      if (std::shared_ptr<CSpool> alive = weak.lock()) alive->Look();
    });
    spool->Look();
  }

 private:
  // Sends once the printer is known; ends once it is known that there is
  // none.
  void Look() {
    if (looked_) return;
    const CPrinterList::Printer* printer = printers_->Find(job_.printer);
    if (!printer && !printers_->IsComplete()) return;
    looked_ = true;
    if (!printer) {
      End({false, job_.printer.empty() ? Message(kStrNoPrinter) : Message(kStrPrinterMissing, job_.printer)});
      return;
    }
    Send(printer->name);
  }

  void Send(const std::string& name) {
    GtkPrintSettings* settings = SettingsOf(job_.settings);
    GtkPageSetup* page = gtk_page_setup_new();
    print_job_ = gtk_print_job_new(job_.title.c_str(), printers_->GetSystemPrinter(name), settings, page);
    g_object_unref(page);
    g_object_unref(settings);
    GError* error = nullptr;
    if (!gtk_print_job_set_source_file(print_job_, job_.document.c_str(), &error)) {
      End({false, Message(kStrPrinterRefused, name, error ? error->message : std::string())});
      if (error) g_error_free(error);
      return;
    }
    auto on_sent = [](GtkPrintJob*, gpointer data, const GError* failure) {
      CSpool& spool = **static_cast<std::shared_ptr<CSpool>*>(data);
      spool.End(failure ? SpoolResult{false, Message(kStrPrinterRefused, spool.sent_to_, failure->message)}
                        : SpoolResult{true, CString()});
    };
    auto release = [](gpointer data) { delete static_cast<std::shared_ptr<CSpool>*>(data); };
    sent_to_ = name;
    gtk_print_job_send(print_job_, on_sent, std::make_unique<std::shared_ptr<CSpool>>(shared_from_this()).release(),
                       release);
  }

  // The caller learns it from the GUI thread's loop, never from inside a
  // call of the printing system.
  void End(SpoolResult result) {
    std::remove(job_.document.c_str());
    if (!wxTheApp) {
      self_.reset();
      return;
    }
    wxTheApp->CallAfter([self = shared_from_this(), result] {
      if (self->done_) self->done_(result);
      self->self_.reset();
    });
  }

  const SpoolJob job_;
  const std::function<void(const SpoolResult&)> done_;
  std::shared_ptr<CSpool> self_;
  std::unique_ptr<CPrinterList> printers_;
  GtkPrintJob* print_job_ = nullptr;
  std::string sent_to_;
  bool looked_ = false;
};

}  // namespace

void SpoolDocument(SpoolJob job, std::function<void(const SpoolResult&)> done) {
  CSpool::Start(std::move(job), std::move(done));
}

}  // namespace kelo::app
