#pragma once

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/ColorManager.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"

// A Skill row whose manual restrictions are the given weapon art and gender.
inline std::string ManualSkillRow(int id, const std::string& name, int skillAtkType, int skillGenderType) {
  return std::to_string(id) + "," + name + ",icon," + std::to_string(skillAtkType) + "," +
         std::to_string(skillGenderType) +
         ",2#3,0,一级#二级#三级#四级,5#150#1#7#10@0@50@20@300#20@1@60@25@350#30@2@70@30@400#40@3@80@35@450";
}

// A Role row of the given weapon family and gender.
inline std::string RoleRowOf(int id, const std::string& name, int gender, int atkType) {
  std::vector<std::string> cells = {"1",   name, "0",   "pic", "Prefab", "2", "7",  "1",  "5", "300",
                                    "40",  "12", "0",   "150", "120",    "0", "0",  "55", "9", "150",
                                    "225", "75", "101", "0",   "101",    "0", "90", "10", "5", "3"};
  cells[0] = std::to_string(id);
  cells[2] = std::to_string(gender);
  cells[7] = std::to_string(atkType);
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + cells[i];
  return text;
}

// Loads the catalogues that item texts and manual checks read.
inline void LoadItemNeighbours() {
  ASSERT_TRUE(PassiveManager::Instance().Init());
  ASSERT_TRUE(ColorManager::Instance().Init());
  ASSERT_TRUE(SkillManager::Instance().InitFromText(Table({
      ManualSkillRow(77, "落英神剑", 1, 0),
      ManualSkillRow(78, "玉女心经", 7, 2),
      ManualSkillRow(80, "机关术", 1, 3),
  })));
  ASSERT_TRUE(RoleManager::Instance().InitFromText(Table({
      RoleRowOf(1, "令狐冲", 0, 1),
      RoleRowOf(2, "小龙女", 1, 0),
      RoleRowOf(3, "木人", 2, 1),
  })));
}
