#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/DataFolder.h"
#include "player/Save.h"
#include "player/SaveCatalogue.h"

enum class LoadStatus {
  Loaded,              // the file was read
  RestoredFromBackup,  // the file was missing or unreadable; the previous good one was read
  Missing,             // no saved game: a new player
  Unreadable,          // a saved game is there but cannot be read; it is kept as it is
};

struct LoadResult {
  LoadStatus status = LoadStatus::Missing;
  std::unique_ptr<::Save> save;  // for Loaded and RestoredFromBackup
  std::string error;             // why the file could not be read
};

// The saved-game file "Data.sys" in the data folder. Writing never leaves a half-written file:
// the whole game goes to a temporary file that is flushed to the disk and then renamed over the
// file, and the file it replaces stays behind as the backup "Data.sys.bak". A file that cannot
// be read is never overwritten or deleted: Load falls back on the backup, and without one
// reports the file unreadable until the player chooses to start again (SetAsideUnreadable).
class SaveManager : public Singleton<SaveManager> {
 public:
  SaveManager() = default;
  explicit SaveManager(platform::DataFolder folder) : _folder(std::move(folder)) {}

  // The installation's data folder unless one is set.
  void SetFolder(platform::DataFolder folder) { _folder = std::move(folder); }
  const platform::DataFolder& Folder();
  // Checked against on every load; install SaveCatalogue::FromManagers() once the tables are in.
  void SetCatalogue(SaveCatalogue catalogue) { _catalogue = std::move(catalogue); }
  // The live game that Save() writes; GameManager installs it.
  void SetCurrentSave(std::function<const ::Save*()> current) { _currentSave = std::move(current); }

  // Whether a saved game is there, readable or not (the backup counts).
  bool HasSave();
  LoadResult Load();
  // Writes the live game; false, with the file untouched, when it could not be written.
  bool Save();
  bool Save(const ::Save& save);
  // Removes the file and its backup (the player restarts); one that cannot be read is set aside
  // instead, as SetAsideUnreadable does.
  bool Delete();
  bool DeleteSaveFile() { return Delete(); }
  // A new player's game; not written by this call.
  std::unique_ptr<::Save> CreateNewSave() const;
  // Renames an unreadable file and its backup to "Data.sys.unreadable-<time>" (and ".bak..."), kept for
  // recovery; afterwards HasSave is false. For when the player chooses to start again.
  bool SetAsideUnreadable();
  // Why the last write, delete or set-aside failed.
  const std::string& LastError() const { return _lastError; }

  static constexpr size_t kMaxFileBytes = 16 << 20;

 private:
  std::string FileName() const { return _fileName + "." + _fileExtension; }
  std::string BackupName() const { return FileName() + ".bak"; }
  std::string TemporaryName() const { return FileName() + ".tmp"; }
  std::string BackupTemporaryName() const { return BackupName() + ".tmp"; }
  bool Fail(std::string message);
  bool ReadsBack(const std::string& name);
  // Moves the previous file out of the way of the new one: to the backup when it is good,
  // aside when it is not (so a bad file never replaces a good backup).
  bool MakeRoom();
  bool KeepAsBackup();
  bool SetAside(const std::string& name);

  std::string _fileName = "Data";
  std::string _fileExtension = "sys";
  std::optional<platform::DataFolder> _folder;
  SaveCatalogue _catalogue;
  std::function<const ::Save*()> _currentSave;
  // The file on disk is known to be one this run read or wrote.
  bool _fileKnownGood = false;
  std::string _lastError;
};
