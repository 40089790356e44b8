#pragma once

#include <string>

#include "data/GameEnums.h"

// The combat rules shared by the battle and the hero screens. All arithmetic is 32-bit float in the
// order written here, so every platform lands the same numbers.
class BattleManager {
 public:
  static float LiliangToAtk(float liliang) { return liliang * _liliangToAtk; }
  static float TipoToHp(float tipo) { return tipo * _tipoToHp; }
  static float TipoToDef(float tipo) { return tipo * _tipoToDef; }
  static float ShenfaToAtkSpeed(float shenfa) { return shenfa * _shenfaToAtkSpeed; }
  static float ShenfaToAtkInterval(float shenfa) { return shenfa * _shenfaToAtkInterval; }

  // Damage of an attack after defence; 0 for an attack of 0 or less.
  static int DamageValue(float atk, float def);
  // Healing of a heal: 85 percent of the attack, rounded up.
  static int TreatmentValue(float atk);
  // Hit chance in percent; negative ratings count as 0.
  static int Hit(float hit, float dodge);

  static Camp OppositeCamp(Camp camp);
  // Whether a unit may attack a target: a charmed unit attacks anyone, others only the other camp.
  static bool AbleAtk(bool unitIsMeihuo, Camp unitCamp, Camp targetCamp);

  // What one attribute point gives, as the hero window explains it.
  static std::string LiliangDesc();
  static std::string TipoDesc();
  static std::string ShenfaDesc();

 private:
  static constexpr float _liliangToAtk = 2.6f;
  static constexpr float _tipoToHp = 5.0f;
  static constexpr float _tipoToDef = 1.0f;
  static constexpr float _shenfaToAtkSpeed = 0.002f;
  static constexpr float _shenfaToAtkInterval = 0.0007f;
};
