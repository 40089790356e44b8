#include "data/BattleManager.h"

#include <cstdio>

#include "data/FloatToInt.h"

namespace {

// One decimal, as the screens show the factors.
std::string F1(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace

int BattleManager::DamageValue(float atk, float def) {
  // 0/0 for an attack of 0; a negative attack must not turn into damage either.
  if (!(atk > 0.0f)) return 0;
  float r = atk / ((2.0f * def / atk + 2.0f) * def + atk);
  int damage = CeilToInt(r * atk);
  return damage > 0 ? damage : 0;
}

int BattleManager::TreatmentValue(float atk) {
  return CeilToInt(atk * 0.85f);
}

int BattleManager::Hit(float hit, float dodge) {
  // A negative dodge would otherwise shrink the sum and push the chance down (or past 100).
  if (hit < 0.0f) hit = 0.0f;
  if (dodge < 0.0f) dodge = 0.0f;
  float s = dodge * 1.1f + hit;
  if (s == 0.0f) return 0;
  return FloorToInt(hit / s * 100.0f);
}

Camp BattleManager::OppositeCamp(Camp camp) {
  return camp == Camp::敌方 ? Camp::我方 : Camp::敌方;
}

bool BattleManager::AbleAtk(bool unitIsMeihuo, Camp unitCamp, Camp targetCamp) {
  return unitIsMeihuo || unitCamp != targetCamp;
}

std::string BattleManager::LiliangDesc() {
  return "攻击力 + " + F1(_liliangToAtk);
}

std::string BattleManager::TipoDesc() {
  return "生命 + " + F1(_tipoToHp) + ",防御力 + " + F1(_tipoToDef);
}

std::string BattleManager::ShenfaDesc() {
  return "攻击速度 + " + F1(_shenfaToAtkSpeed * 100.0f) + "%,攻击间隔 - " +
         F1(_shenfaToAtkInterval * 1000.0f) + "毫秒";
}
