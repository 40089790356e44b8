#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  int dropped = 0;               // entries set aside: they name roles or items the tables do not hold
};

// The saved-game file "Data.sys" in the data folder. Writing never leaves a half-written file:
// the whole game goes to a temporary file that is flushed to the disk and then renamed over the
// file, and the file it replaces stays behind as the backup "Data.sys.bak". A file that cannot
// be read, the game's or its backup, is never overwritten or deleted: it is renamed aside as
// "<name>.unreadable-<UTC time>". A game loaded with entries the tables no longer know loses them
// in play, so before the first write after such a load the game as it was loaded is kept as
// "Data.sys.dropped-<UTC time>", written through a temporary file as the game is.
class SaveManager : public Singleton<SaveManager> {
 public:
  SaveManager() = default;
  explicit SaveManager(platform::DataFolder folder) : _folder(std::move(folder)) {}

  // The installation's data folder unless one is set. Forgets what it knew of the previous one.
  void SetFolder(platform::DataFolder folder);
  const platform::DataFolder& Folder();
  // Checked against on every load; install SaveCatalogue::FromManagers() once the tables are in.
  void SetCatalogue(SaveCatalogue catalogue) { _catalogue = std::move(catalogue); }
  const SaveCatalogue& Catalogue() const { return _catalogue; }
  // The live game that Save() writes; GameManager installs it.
  void SetCurrentSave(std::function<const ::Save*()> current) { _currentSave = std::move(current); }

  // Whether a saved game is there, readable or not (the backup counts).
  bool HasSave();
  // Entries naming roles or items the tables do not hold are dropped, and the player is told.
  LoadResult Load();
  // Writes the live game; false, with the file untouched, when it could not be written. A failure
  // reaches the player as "保存失败", the reason in the log.
  bool Save();
  bool Save(const ::Save& save);
  // A game about to be installed lost `dropped` entries on the way in (a cloud copy): `asLoaded`,
  // the game before that, is kept beside the file before the next write. Tells the player.
  void KeepAsLoaded(std::vector<uint8_t> asLoaded, int dropped);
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
  // Drops the entries the tables do not hold; the bytes it was read from are kept if any were.
  int DropUnknown(::Save& save, std::vector<uint8_t>& bytes);
  // Writes the game as it was loaded aside, once, when entries were dropped from it.
  bool KeepDroppedOriginal();
  // Moves the previous file out of the way of the new one: to the backup when it is good,
  // aside when it is not (so a bad file never replaces a good backup).
  bool MakeRoom();
  bool KeepAsBackup();
  // A new name beside the others, "<name>.<kind>-<UTC time>", never one already there.
  std::string NameAside(const std::string& name, const std::string& kind);
  bool SetAside(const std::string& name);

  std::string _fileName = "Data";
  std::string _fileExtension = "sys";
  std::optional<platform::DataFolder> _folder;
  SaveCatalogue _catalogue;
  std::function<const ::Save*()> _currentSave;
  // The file on disk is known to be one this run read or wrote; so is the backup.
  bool _fileKnownGood = false;
  bool _backupKnownGood = false;
  // The game as loaded, before entries were dropped from it; written aside before the next write.
  std::optional<std::vector<uint8_t>> _droppedOriginal;
  std::string _lastError;
};
