#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataTestSupport.h"
#include "data/AnimationManager.h"
#include "data/EnumNames.h"
#include "data/MenpaiManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "data/ThrowManager.h"
#include "engine/Resources.h"
#include "foundation/CsvReader.h"
#include "foundation/Param.h"

namespace {

// The game's own tables under resources/Datas, loaded as start-up loads them and checked against
// each other.
class AuthoredTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previousRoot_ = new std::filesystem::path(engine::ResourceRoot());
    engine::SetResourceRoot(GAME_RESOURCE_DIR);
    LogCapture log;
    loaded_ = RoleManager::Instance().Init() && ThrowManager::Instance().Init() &&
              SkillManager::Instance().Init() && MenpaiManager::Instance().Init() &&
              AnimationManager::Instance().LoadAnimations() && TalentManager::Instance().Init();
    errors_ = new std::string(log.Joined());
  }
  static void TearDownTestSuite() {
    engine::SetResourceRoot(*previousRoot_);
    delete previousRoot_;
    delete errors_;
  }
  void SetUp() override { ASSERT_TRUE(loaded_) << *errors_; }

  // The ids in the first cell of a table, in file order.
  static std::vector<int> Ids(const std::string& table) {
    std::vector<int> ids;
    CsvReader reader(table);
    while (reader.Next()) ids.push_back(reader.Int(0));
    EXPECT_TRUE(reader.Ok()) << reader.Error();
    return ids;
  }

  static inline bool loaded_ = false;
  static inline std::string* errors_ = nullptr;
  static inline std::filesystem::path* previousRoot_ = nullptr;
};

TEST_F(AuthoredTables, IdsTheCodeReliesOn) {
  const RoleManager& roles = RoleManager::Instance();
  for (int family = 0; family < 7; ++family) {
    const RoleData* player = roles.RoleData(45 + family);
    ASSERT_NE(player, nullptr) << "player role " << 45 + family;
    EXPECT_EQ(static_cast<int>(player->atkType), family) << "player role " << 45 + family;
  }
  EXPECT_NE(roles.RoleData(21), nullptr) << "the starting troop";
  EXPECT_NE(MenpaiManager::Instance().MenpaiName(Param::YeshouMenpaiId), "无门派");
  EXPECT_NE(AnimationManager::Instance().AnimationLayer(Param::TreatmentAnimationId), "");
  EXPECT_NE(AnimationManager::Instance().AnimationLayer(Param::JiansheAnimationId), "");
}

TEST_F(AuthoredTables, RolesReferToExistingRows) {
  const RoleManager& roles = RoleManager::Instance();
  const SkillManager& skills = SkillManager::Instance();
  for (int id : Ids("Role")) {
    const RoleData* role = roles.RoleData(id);
    ASSERT_NE(role, nullptr);
    SCOPED_TRACE("role " + std::to_string(id));
    if (role->throwId > 0) {
      EXPECT_NE(ThrowManager::Instance().ThrowData(role->throwId), nullptr) << role->throwId;
    }
    if (role->talentId > 0) {
      EXPECT_NE(TalentManager::Instance().TalentData(role->talentId), nullptr);
    }
    if (role->menpaiId > 0) {
      EXPECT_NE(MenpaiManager::Instance().MenpaiName(role->menpaiId), "无门派");
    }
    for (int skillId : {role->skill1, role->skill2, role->skill3, role->skill4}) {
      if (skillId > 0) {
        EXPECT_TRUE(skills.HasSkill(skillId)) << "skill " << skillId;
      }
    }
    EXPECT_FALSE(EnumName(role->gender).empty());
    EXPECT_FALSE(EnumName(role->atkType).empty());
    EXPECT_FALSE(EnumName(role->roleType).empty());
    EXPECT_FALSE(role->roleName.empty());
    EXPECT_FALSE(role->rolePrefab.empty());
  }
}

TEST_F(AuthoredTables, TalentsGrantExistingSkillsAndOfferAChoice) {
  int choosable = 0;
  for (int id : Ids("Talent")) {
    const TalentData* talent = TalentManager::Instance().TalentData(id);
    ASSERT_NE(talent, nullptr);
    if (talent->AbleChoose) ++choosable;
    if (!talent->HideAttrDesc) {
      EXPECT_TRUE(SkillManager::Instance().HasSkill(talent->SkillId)) << "talent " << id;
    }
  }
  // The re-roll excludes the current talent and must still find one.
  EXPECT_GE(choosable, 2);
}

// What a skill detail names: effect animations, summoned roles, passive kinds and enumeration values.
void CheckDetail(const SkillData& skill) {
  const AnimationManager& animations = AnimationManager::Instance();
  const RoleManager& roles = RoleManager::Instance();
  auto animation = [&](int id) { EXPECT_NE(animations.AnimationLayer(id), "") << "animation " << id; };
  auto passives = [](const PassiveSkillParam& level) {
    for (const Passive& p : level.passives) {
      EXPECT_FALSE(EnumName(p.PassiveType).empty()) << "passive kind";
    }
  };
  const SkillDetail* detail = skill.SkillDetail.get();
  ASSERT_NE(detail, nullptr);
  if (auto* d = dynamic_cast<const AroundSkillDetail*>(detail)) {
    animation(d->AnimationId);
    EXPECT_FALSE(EnumName(d->Bufftype).empty());
  } else if (auto* d = dynamic_cast<const LineSkillDetail*>(detail)) {
    animation(d->AnimationId);
    EXPECT_FALSE(EnumName(d->lineType).empty());
    EXPECT_FALSE(EnumName(d->animationDamageType).empty());
    EXPECT_FALSE(EnumName(d->animationDurationType).empty());
    EXPECT_FALSE(EnumName(d->Bufftype).empty());
  } else if (auto* d = dynamic_cast<const CallSkillDetail*>(detail)) {
    for (const auto* level : {&d->Param1, &d->Param2, &d->Param3, &d->Param4}) {
      if (!level->IsFenshen) {
        EXPECT_NE(roles.RoleData(level->RoleId), nullptr) << "summoned role " << level->RoleId;
      }
    }
  } else if (auto* d = dynamic_cast<const PassiveSkillDetail*>(detail)) {
    for (const auto* level : {&d->Param1, &d->Param2, &d->Param3, &d->Param4}) passives(*level);
  } else if (auto* d = dynamic_cast<const HaloSkillDetail*>(detail)) {
    EXPECT_FALSE(EnumName(d->HaloTarget).empty());
    EXPECT_FALSE(EnumName(d->Camp).empty());
    for (int roleId : {d->RoleId1, d->RoleId2, d->RoleId3}) {
      if (roleId > 0) {
        EXPECT_NE(roles.RoleData(roleId), nullptr) << "halo role " << roleId;
      }
    }
    for (const auto* level : {&d->Param1, &d->Param2, &d->Param3, &d->Param4}) passives(*level);
  } else if (auto* d = dynamic_cast<const BoomSKillDetail*>(detail)) {
    animation(d->AnimationId);
    EXPECT_FALSE(EnumName(d->BoomType).empty());
  } else if (auto* d = dynamic_cast<const PowerSkillDetail*>(detail)) {
    if (d->AnimationId > 0) animation(d->AnimationId);
  } else if (auto* d = dynamic_cast<const DefSkillDetail*>(detail)) {
    for (const auto* level : {&d->Param1, &d->Param2, &d->Param3, &d->Param4}) {
      EXPECT_FALSE(EnumName(level->PassiveType).empty()) << "defence reaction";
    }
  } else if (auto* d = dynamic_cast<const GrabSkillDetail*>(detail)) {
    animation(d->AnimationId);
  }
}

TEST_F(AuthoredTables, SkillsReferToExistingRows) {
  const SkillManager& skills = SkillManager::Instance();
  for (int id : Ids("Skill")) {
    const SkillData* skill = skills.SkillData(id);
    ASSERT_NE(skill, nullptr);
    SCOPED_TRACE("skill " + std::to_string(id) + " " + skill->SkillName);
    EXPECT_FALSE(EnumName(skill->SkillAtkType).empty());
    EXPECT_FALSE(EnumName(skill->SkillGenderType).empty());
    EXPECT_FALSE(EnumName(skill->SkillTrigger.SkillTriggerType).empty());
    EXPECT_FALSE(EnumName(skill->SkillType).empty());
    EXPECT_FALSE(skill->Desc.empty());
    CheckDetail(*skill);
  }
}

}  // namespace
