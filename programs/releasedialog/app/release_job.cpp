#include "programs/releasedialog/app/release_job.h"

#include <cstdio>
#include <utility>

#include "kits/companion/exchange/job_exchange_client.h"
#include "kits/companion/exchange/release_job_reader.h"
#include "programs/releasedialog/core/resource_files.h"
#include "platform/text/code_page.h"

namespace kelo::release {

ReleaseJob FetchReleaseJob(const ReleaseEndpoint& endpoint) {
  ReleaseJob job;
  label::CIpcClient client;
  if (client.Connect(endpoint.host, endpoint.service, endpoint.topic) != label::ConnectResult::kConnected) return job;
  const std::u16string reply = client.Request(endpoint.item);
  client.Disconnect();
  std::optional<controller::CKeloData> values =
      label::ReadReleaseJob(text::Utf16ToUtf8(reply), label::ReleaseJobMode::kProcessData);
  job.state = values ? JobState::kRead : JobState::kUnreadable;
  if (values) job.values = std::move(*values);
  return job;
}

std::unique_ptr<controller::data::ManagedDB> OpenReleaseDatabases(const std::string& data_path,
                                                                  const controller::data::DatabaseSecrets& secrets) {
  const std::string proc = FindDataFile("ProcData.db", data_path);
  const std::string mast = FindDataFile("MastData.db", data_path);
  const std::string sys = FindDataFile("SysData.db", data_path);
  if (proc.empty() || mast.empty() || sys.empty()) return nullptr;
  // Lines name files and results only; a box for each would stop the start.
  auto log = [](int /*level*/, const std::string& line) { std::fprintf(stderr, "releasedialog: %s\n", line.c_str()); };
  auto database = std::make_unique<controller::data::ManagedDB>(proc, "MyProcData", false, log);
  // Files made before the set had its key open without one, or with the
  // fallback key; never silently.
  int opened = database->Open(secrets.key);
  if (opened == SQLITE_NOTADB) opened = database->OpenWithKeyFallback({}, secrets.fallback_key);
  if (opened != 0) return nullptr;
  for (const auto& [alias, file] : {std::pair{"MyMastData", mast}, std::pair{"MySysData", sys}}) {
    int attached = database->Attach(alias, file, secrets.key);
    if (attached == SQLITE_NOTADB) attached = database->AttachWithKeyFallback(alias, file, {}, secrets.fallback_key);
    if (attached != 0) return nullptr;
  }
  return database;
}

}  // namespace kelo::release
