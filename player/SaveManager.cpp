#include "player/SaveManager.h"

#include <ctime>

#include "engine/Log.h"
#include "platform/Guid.h"
#include "player/PlayerFeedback.h"
#include "player/SaveCodec.h"

namespace {

// The player's character of the fist family; a new player starts with it.
constexpr int32_t kStartingPlayerRoleId = 45;
constexpr int32_t kStartingBuduiRoleId = 21;

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::string DroppedMessage(int dropped) {
  return "存档中有" + std::to_string(dropped) + "项内容已不在游戏数据中，已从游戏中移出；原存档将另行保留。";
}

}  // namespace

void SaveManager::SetFolder(platform::DataFolder folder) {
  _folder = std::move(folder);
  _fileKnownGood = false;
  _backupKnownGood = false;
  _droppedOriginal.reset();
}

const platform::DataFolder& SaveManager::Folder() {
  if (!_folder) _folder.emplace(platform::DataFolder::DefaultRoot());
  return *_folder;
}

bool SaveManager::Fail(std::string message) {
  _lastError = std::move(message);
  engine::LogError("saved game: " + _lastError);
  return false;
}

bool SaveManager::HasSave() {
  return Folder().Exists(FileName()) || Folder().Exists(BackupName());
}

int SaveManager::DropUnknown(::Save& save, std::vector<uint8_t>& bytes) {
  int dropped = DropUnknownEntries(save, _catalogue);
  if (dropped > 0) KeepAsLoaded(std::move(bytes), dropped);
  return dropped;
}

LoadResult SaveManager::Load() {
  LoadResult result;
  platform::FileRead file = Folder().Read(FileName(), kMaxFileBytes);
  bool fileThere = file.status != platform::ReadStatus::Missing;
  if (file.status == platform::ReadStatus::Ok) {
    SaveDecode decoded = DecodeSave(file.bytes);
    if (decoded.save) {
      _fileKnownGood = true;
      result.dropped = DropUnknown(*decoded.save, file.bytes);
      result.status = LoadStatus::Loaded;
      result.save = std::move(decoded.save);
      return result;
    }
    result.error = FileName() + ": " + decoded.error;
  } else if (fileThere) {
    result.error = file.error;
  }
  platform::FileRead backup = Folder().Read(BackupName(), kMaxFileBytes);
  if (!fileThere && backup.status == platform::ReadStatus::Missing) return result;
  SaveDecode decoded;
  if (backup.status == platform::ReadStatus::Ok) decoded = DecodeSave(backup.bytes);
  if (!decoded.save) {
    if (result.error.empty())
      result.error = backup.status == platform::ReadStatus::Ok ? decoded.error : backup.error;
    engine::LogError("saved game: cannot be read, kept as it is: " + result.error);
    result.status = LoadStatus::Unreadable;
    return result;
  }
  engine::LogWarning("saved game: read the backup; " + (fileThere
                                                            ? "the file was unreadable (" + result.error + ")"
                                                            : FileName() + " was missing"));
  // The unreadable file is kept aside, so that the next write cannot turn it into the backup.
  if (fileThere) SetAside(FileName());
  _fileKnownGood = false;
  _backupKnownGood = true;
  result.dropped = DropUnknown(*decoded.save, backup.bytes);
  result.status = LoadStatus::RestoredFromBackup;
  result.save = std::move(decoded.save);
  return result;
}

void SaveManager::KeepAsLoaded(std::vector<uint8_t> asLoaded, int dropped) {
  _droppedOriginal = std::move(asLoaded);
  engine::LogWarning("saved game: " + std::to_string(dropped) +
                     " entries name roles or items the tables do not hold; the game as loaded is kept "
                     "beside it before the next write");
  PlayerFeedback::Current().Dialog(DroppedMessage(dropped));
}

bool SaveManager::Save() {
  const ::Save* current = _currentSave ? _currentSave() : nullptr;
  bool saved = current ? Save(*current) : Fail("there is no game to save");
  if (!saved) PlayerFeedback::Current().Error("保存失败");
  return saved;
}

bool SaveManager::Save(const ::Save& save) {
  if (!save.player) return Fail("the game has no player character");
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = EncodeSave(save, &error);
  if (!bytes) return Fail("cannot lay out the game: " + error);
  const platform::DataFolder& folder = Folder();
  if (!folder.Create(&error)) return Fail(error);
  if (!KeepDroppedOriginal()) return false;
  if (!folder.WriteDurably(TemporaryName(), *bytes, &error)) return Fail(error);
  if (!MakeRoom()) {
    folder.Delete(TemporaryName());
    return false;
  }
  if (!folder.Rename(TemporaryName(), FileName(), &error)) {
    // Put the previous file back where it was; if even that fails, Load finds it as the backup.
    if (!folder.Exists(FileName()) && folder.Exists(BackupName())) folder.Rename(BackupName(), FileName());
    folder.Delete(TemporaryName());
    _fileKnownGood = false;
    return Fail(error);
  }
  _fileKnownGood = true;
  return true;
}

bool SaveManager::KeepDroppedOriginal() {
  if (!_droppedOriginal) return true;
  std::string aside = NameAside(FileName(), "dropped");
  std::string error;
  // Through a temporary file, as the game is: a copy cut short never sits under this name.
  if (!Folder().ReplaceAtomically(aside, *_droppedOriginal, &error))
    return Fail("cannot keep the game as it was loaded: " + error);
  engine::LogWarning("saved game: kept the game as it was loaded as " + aside);
  _droppedOriginal.reset();
  return true;
}

bool SaveManager::MakeRoom() {
  const platform::DataFolder& folder = Folder();
  if (!folder.Exists(FileName())) return true;
  if (!_fileKnownGood && !ReadsBack(FileName())) {
    engine::LogWarning("saved game: the file in place cannot be read; keeping it aside");
    return SetAside(FileName());
  }
  return KeepAsBackup();
}

bool SaveManager::KeepAsBackup() {
  const platform::DataFolder& folder = Folder();
  if (!_backupKnownGood && folder.Exists(BackupName()) && !ReadsBack(BackupName())) {
    engine::LogWarning("saved game: the backup cannot be read; keeping it aside");
    if (!SetAside(BackupName())) return false;
  }
  // A second name keeps the file in place until the new one replaces it in one step; file
  // systems without links move it instead, and a failed write then puts it back.
  folder.Delete(BackupTemporaryName());
  if (!folder.Link(FileName(), BackupTemporaryName()) ||
      !folder.Rename(BackupTemporaryName(), BackupName())) {
    folder.Delete(BackupTemporaryName());
    std::string error;
    if (!folder.Rename(FileName(), BackupName(), &error)) return Fail(error);
  }
  // What went there is a game this run read or wrote.
  _backupKnownGood = true;
  return true;
}

bool SaveManager::ReadsBack(const std::string& name) {
  platform::FileRead file = Folder().Read(name, kMaxFileBytes);
  return file.status == platform::ReadStatus::Ok && DecodeSave(file.bytes).save != nullptr;
}

std::string SaveManager::NameAside(const std::string& name, const std::string& kind) {
  const platform::DataFolder& folder = Folder();
  std::string aside = name + "." + kind + "-" + UtcStamp();
  for (int n = 2; folder.Exists(aside); ++n)
    aside = name + "." + kind + "-" + UtcStamp() + "-" + std::to_string(n);
  return aside;
}

bool SaveManager::SetAside(const std::string& name) {
  std::string aside = NameAside(name, "unreadable");
  std::string error;
  if (!Folder().Rename(name, aside, &error)) return Fail(error);
  engine::LogWarning("saved game: kept " + name + " as " + aside);
  return true;
}

bool SaveManager::SetAsideUnreadable() {
  bool done = true;
  for (const std::string& name : {FileName(), BackupName()}) {
    if (Folder().Exists(name)) done = SetAside(name) && done;
  }
  _fileKnownGood = false;
  _backupKnownGood = false;
  return done;
}

bool SaveManager::Delete() {
  bool done = true;
  std::string error;
  for (const std::string& name : {FileName(), BackupName()}) {
    // A file that cannot be read may still be recovered by hand: it goes aside, not away.
    if (Folder().Exists(name) && !ReadsBack(name)) {
      done = SetAside(name) && done;
    } else if (!Folder().Delete(name, &error)) {
      done = Fail(error);
    }
  }
  for (const std::string& name : {TemporaryName(), BackupTemporaryName()}) {
    if (!Folder().Delete(name, &error)) done = Fail(error);
  }
  _fileKnownGood = false;
  _backupKnownGood = false;
  // The player chose to start again: the game as loaded goes with the rest of it.
  _droppedOriginal.reset();
  return done;
}

std::unique_ptr<::Save> SaveManager::CreateNewSave() const {
  auto save = std::make_unique<::Save>();
  save->uniqueId = platform::NewGuid();
  save->jinqian = 100;
  save->isJiasu = false;
  save->level = 1;
  save->buduis.push_back(std::make_shared<Budui>(Budui{kStartingBuduiRoleId, 1, true}));
  save->battleRoleIds = {kStartingPlayerRoleId, 0, 0, 0, 0};
  save->player = std::make_shared<Player>();
  save->player->roleId = kStartingPlayerRoleId;
  save->player->roleLevel = 1;
  save->player->point = 1;
  save->player->roleName = "测试";
  save->setting.showHp = true;
  save->setting.showSkill = true;
  save->setting.showDamage = true;
  save->setting.equipWindowSortType = EquipWindowSortType::默认排序;
  return save;
}
