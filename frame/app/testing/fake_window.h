// The window side of the application core as tests play it: a command bus
// that records what it is given and runs calls for the GUI thread when the
// test lets it, and a dialog provider whose answers the test sets.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/command_bus.h"
#include "frame/app/dialog_provider.h"

namespace kelo::app::testing {

class FakeCommandBus : public ICommandBus {
 public:
  void PostCommand(UINT command) override {
    std::lock_guard lock(lock_);
    posted.push_back(command);
  }
  void SendCommand(UINT command) override {
    sent.push_back(command);
    if (on_send) on_send(command);
  }
  void BroadcastMessage(const char* name) override { broadcasts.emplace_back(name); }
  void CallOnGuiThread(std::function<void()> call) override {
    std::lock_guard lock(lock_);
    calls.push_back(std::move(call));
  }
  bool IsStarted() const override { return started; }
  CComPtr<IDispatch> GetMessageView() const override { return message_view; }
  void ReportRecordEvent(const kelo::corelib::CKeloStorage& record, kelo::records::KeloRecordsEvents_t event) override {
    record_events.emplace_back(record, event);
  }

  // Runs the calls handed to the GUI thread so far; their number.
  int RunCalls() {
    std::deque<std::function<void()>> pending;
    {
      std::lock_guard lock(lock_);
      pending.swap(calls);
    }
    for (auto& call : pending) call();
    return static_cast<int>(pending.size());
  }
  std::vector<UINT> Posted() {
    std::lock_guard lock(lock_);
    return posted;
  }

  std::vector<UINT> sent;
  std::vector<std::pair<kelo::corelib::CKeloStorage, kelo::records::KeloRecordsEvents_t>> record_events;
  std::vector<std::string> broadcasts;
  bool started = false;
  CComPtr<IDispatch> message_view;
  std::function<void(UINT)> on_send;

 private:
  std::mutex lock_;
  std::vector<UINT> posted;
  std::deque<std::function<void()>> calls;
};

class FakeDialogs : public IDialogProvider {
 public:
  int ShowMessageBox(const CString& text, UINT style) override {
    boxes.emplace_back(text.GetString());
    if (box_answers.empty()) return IDCANCEL;
    const int answer = box_answers.front();
    box_answers.pop_front();
    return answer;
  }
  bool ShowLogin(CComPtr<IDispatch>& user) override {
    ++logins;
    if (!login_ok) return false;
    user = login_user;
    return true;
  }
  bool ShowPasswordChange(const kelo::corelib::CKeloStorage&) override {
    ++password_changes;
    return password_change_ok;
  }
  bool ShowDataRequest(const kelo::corelib::CKeloStorage&, int mode) override {
    data_request_modes.push_back(mode);
    return data_request_ok;
  }
  AssistantRun RunAssistant(int mode, bool close_when_done) override {
    assistant_modes.push_back(mode);
    assistant_closes_when_done.push_back(close_when_done);
    return assistant;
  }
  bool ChooseExportFile(int mode, const CString& filter, const CString& extension, CString& path,
                        kelo::corelib::CKeloStorage& options) override {
    export_dialogs.push_back({mode, filter.GetString(), extension.GetString(), path.GetString()});
    if (export_path.IsEmpty()) return false;
    path = export_path;
    options = export_options;
    return true;
  }
  std::unique_ptr<IExportWait> BeginExportWait(const CString& caption) override {
    export_waits.emplace_back(caption.GetString());
    if (export_wait_refused) return nullptr;
    return std::make_unique<IExportWait>();
  }
  bool RunClearingImport(const CString& file) override {
    clearing_imports.emplace_back(file.GetString());
    return true;
  }

  std::vector<std::string> boxes;
  std::vector<std::string> clearing_imports;
  std::deque<int> box_answers;
  int logins = 0;
  bool login_ok = false;
  CComPtr<IDispatch> login_user;
  int password_changes = 0;
  bool password_change_ok = false;
  std::vector<int> data_request_modes;
  bool data_request_ok = false;
  std::vector<int> assistant_modes;
  std::vector<bool> assistant_closes_when_done;
  // The export dialogs shown (mode, filter, extension, the path they
  // proposed); the path chosen
  // (empty: cancelled) and the options the page wrote.
  struct ExportDialog {
    int mode;
    std::string filter;
    std::string extension;
    std::string proposed;
  };
  std::vector<ExportDialog> export_dialogs;
  CString export_path;
  kelo::corelib::CKeloStorage export_options;
  // The captions of the wait windows begun; refused: none can be made.
  std::vector<std::string> export_waits;
  bool export_wait_refused = false;
  AssistantRun assistant{true, kAssistantCreated, false};
};

}  // namespace kelo::app::testing
