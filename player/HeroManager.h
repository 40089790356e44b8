#pragma once

#include "data/RoleSkillIds.h"
#include "player/RoleAttr.h"
#include "player/SaveRole.h"

// Growth attributes: (strength, constitution, agility) = (liliang, tipo, shenfa).
struct RoleGrowth {
  int strength = 0;
  int constitution = 0;
  int agility = 0;

  friend bool operator==(const RoleGrowth&, const RoleGrowth&) = default;
};

// The role queries that need the player's saved heroes: a role's skill set (manuals replace table
// skills, level locks) and its attribute sheets. Roles 45-51 are the player's character, answered
// by the saved player. An id the Role table does not hold gives empty answers.
class HeroManager {
 public:
  // A new hero: level 1, one unspent point, nothing worn or learnt.
  static Role CreateRole(int roleId);
  // Spent points plus level growth of an owned hero.
  static RoleGrowth HeroAttr(const Role& role);
  // Level growth without spent points.
  static RoleGrowth EnemyAttr(int roleId, int lv);
  static int GetTalentSkillId(int roleId);
  static ::RoleSkillIds RoleSkillIds(int roleId);
  // RoleSkillIds with the skills of an owned hero's locked slots (2-4) set to 0.
  static ::RoleSkillIds GetHeroSkillIds(int roleId);
  static bool HeroSkillIsLock(const Role& role, int index);
  static bool HasHaleSkill(int roleId);
  // The full sheet: skills' passives, worn gear, base upgrades and points.
  static ::RoleAttr RoleAttr(const Role& role);
  // From the table row and level growth alone.
  static ::RoleAttr BaseRoleAttr(int roleId, int lv);
};
