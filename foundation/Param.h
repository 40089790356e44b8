#pragma once

#include <chrono>
#include <string>

// Game-wide constants. The values a build leaves open come from the settings (Settings.h), which are
// fixed once start-up has read them.
struct Param {
  static constexpr int MajorVersion = 1;
  static constexpr int MinorVersion = 10;
  static constexpr int versionCode = 20;
  static constexpr float HatedRange = 1.5f;
  static constexpr float HpPreTime = 1.0f;
  static constexpr int Infinity = 999999999;
  static constexpr float BattleSkillRunTime = 1.5f;
  static constexpr float DamageItemRunTime2 = 1.0f;
  static constexpr int ChooseSkillResetTime = 3;
  static constexpr float RebornTime = 15.0f;
  static constexpr float ShowHpTime = 3.0f;
  static constexpr int DefaultImportantHp = 200;
  static constexpr int DefaultImportantDef = 10;
  static constexpr int BuduiCount = 5;
  static constexpr int TreatmentAnimationId = 3;
  static constexpr int JiansheAnimationId = 4;
  static constexpr int YeshouMenpaiId = 31;
  static constexpr float AtkSpeedMax = 5.0f;
  static constexpr int FenlieDamage = 80;
  static constexpr float JiansheRange = 0.6f;
  static constexpr int HechengCount = 3;
  static constexpr int BeibaoCount = 140;
  static constexpr int ItemMaxCount = 99999;
  static constexpr int QianghuaMax = 12;
  static constexpr int EquipLevelMax = 100;
  static constexpr float PromptShowTime = 0.3f;
  static constexpr float PromptWaitTime = 0.2f;
  static constexpr float PromptFadeTime = 0.5f;
  static constexpr int GetSkill2Level = 10;
  static constexpr int GetSkill3Level = 30;
  static constexpr int GetSkill4Level = 60;
  static constexpr int GetSkill5Level = 100;
  static constexpr int AdTime = 10;
  static constexpr int AdTime2 = 5;
  static constexpr float GrabRange = 0.4f;
  static constexpr float GrabSpeed = 5.0f;

  // Base address of the game server, without a trailing slash; request paths are appended as is.
  static const std::string& domain();
  static const std::string& TapClientId();
  static const std::string& TapClientToken();
  static const std::string& AdAppId();
  static const std::string& AdAppKey();
  static const std::string& AdPlacementId();
  // Opened when the server sends no player-group link.
  static const std::string& GroupLink();
  // Mixed into the cloud copy's signature; the game server holds the same text.
  static const std::string& CloudSignText();
  // How long one request to the game server may take.
  static std::chrono::seconds HttpTimeout();
};
