// Checks the authored tables under resources/Datas the way the game reads them: every table loads
// through its manager, every id a row names exists and is of the right kind, the ids the code relies
// on are present, ids fit the message encoding, and every text is covered by the game font.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/AnimationManager.h"
#include "data/BuildManager.h"
#include "data/DuihuanManager.h"
#include "data/EnumNames.h"
#include "data/EquipItemData.h"
#include "data/ExperienceManager.h"
#include "data/GemstoneItemData.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/MenpaiManager.h"
#include "data/MijiItemData.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "data/ThrowManager.h"
#include "engine/ClipPlayer.h"
#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "foundation/CsvReader.h"
#include "foundation/UnityUtils.h"
#include "ui/startup/GameComponents.h"

namespace {

constexpr int kMaxId = 999;  // message ids keep three decimal digits per id

// The names double as file names under Datas/ and as arguments to TableIds. Listing a table here
// puts it under the id and font checks only; loading it also takes a manager in SetUpTestSuite,
// and its enumeration cells need a loop of their own.
const char* const kTables[] = {"Role",       "Skill",     "Menpai", "Talent",  "Throw",
                               "Animation",  "Item",      "Level",  "Dungeon", "Jianghu",
                               "Experience", "Important", "Build",  "Duihuan"};

// Reads the first column of the raw rows instead of asking a manager, so repeated ids stay visible
// and a row its manager did not accept still turns up as an id whose lookup fails. A cell that is
// not an integer becomes -1, which the id test rejects because ids start at 1.
std::vector<int> TableIds(std::string_view table) {
  std::vector<int> ids;
  for (const auto& row : UnityUtils::LoadCsv(table)) ids.push_back(ParseCsvInt(row.at(0)).value_or(-1));
  return ids;
}

// Answers from the raw Menpai rows and reads the table again on every call, so it does not depend
// on the managers. Zero and negative ids count as absent unless a row really holds them; callers
// that treat 0 as "no sect" test for that first.
bool IsMenpai(int menpaiId) {
  auto ids = TableIds("Menpai");
  return std::find(ids.begin(), ids.end(), menpaiId) != ids.end();
}

// Enumeration values of the loaded rows that name no member, each with where it was found. The
// saved game keeps such values, but screens, names and rules have nothing to say about them.
class EnumCells {
 public:
  // An empty name is the sign that the value matches no member. Findings are collected instead of
  // failing at once, so a single run lists all bad cells. If 9 had no name, a gender of 9 in role
  // 12 would be stored as "Role 12 gender holds 9".
  template <class E>
  void Check(E value, const std::string& where) {
    if (EnumName(value).empty())
      unnamed.push_back(where + " holds " + std::to_string(static_cast<int32_t>(value)));
  }

  void Role(int id, const RoleData& role) {
    const std::string at = "Role " + std::to_string(id);
    Check(role.gender, at + " gender");
    Check(role.atkType, at + " atkType");
    Check(role.roleType, at + " roleType");
  }

  void Skill(int id, const SkillData& skill) {
    const std::string at = "Skill " + std::to_string(id);
    Check(skill.SkillAtkType, at + " SkillAtkType");
    Check(skill.SkillGenderType, at + " SkillGenderType");
    Check(skill.SkillType, at + " SkillType");
    Check(skill.SkillTrigger.SkillTriggerType, at + " SkillTriggerType");
    // The detail is optional here and is skipped when null; the test on four level texts is the
    // one that requires every skill to have it.
    if (skill.SkillDetail) Detail(*skill.SkillDetail, at + " detail");
  }

  void Item(int id, const ItemData& item) {
    const std::string at = "Item " + std::to_string(id);
    Check(item.ItemType, at + " ItemType");
    Check(item.ItemLevel, at + " ItemLevel");
    // Equipment and gem columns exist only on the derived item types, so each cast doubles as the
    // test for the item's kind. An item of another kind gets only the two common checks above.
    if (const auto* piece = dynamic_cast<const EquipItemData*>(&item)) {
      Check(piece->EquipType, at + " EquipType");
      Check(piece->AtkType, at + " AtkType");
      for (const EquipFixPassive& passive : piece->RandomPassives)
        Check(passive.passiveType, at + " passive");
    }
    if (const auto* gem = dynamic_cast<const GemstoneItemData*>(&item))
      Check(gem->PassiveType, at + " PassiveType");
  }

  // The result of all checks so far, across every table passed to this object. Empty means that
  // each value checked had a name.
  std::vector<std::string> unnamed;

 private:
  // Picks the branch by the detail's dynamic type, not by SkillType, and the first cast that
  // succeeds wins. A detail that matches no branch adds nothing to the list, so a new kind with
  // enumeration fields needs a branch here, plus a LevelCells overload if its levels hold such
  // fields too.
  void Detail(const SkillDetail& detail, const std::string& at) {
    if (const auto* d = dynamic_cast<const AroundSkillDetail*>(&detail)) {
      Check(d->DamageType, at + " DamageType");
      Check(d->Bufftype, at + " Bufftype");
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const LineSkillDetail*>(&detail)) {
      Check(d->DamageType, at + " DamageType");
      Check(d->Bufftype, at + " Bufftype");
      Check(d->lineType, at + " lineType");
      Check(d->animationDamageType, at + " animationDamageType");
      Check(d->animationDurationType, at + " animationDurationType");
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const PassiveSkillDetail*>(&detail)) {
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const HaloSkillDetail*>(&detail)) {
      Check(d->HaloTarget, at + " HaloTarget");
      Check(d->Camp, at + " Camp");
      Check(d->gender, at + " gender");
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const TouchSkillDetail*>(&detail)) {
      Check(d->DamageType, at + " DamageType");
      Check(d->Bufftype, at + " Bufftype");
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const BoomSKillDetail*>(&detail)) {
      Check(d->BoomType, at + " BoomType");
      Check(d->DamageType, at + " DamageType");
      Check(d->BuffType, at + " BuffType");
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const PowerSkillDetail*>(&detail)) {
      Check(d->BuffType, at + " BuffType");
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const DefSkillDetail*>(&detail)) {
      Levels(*d, at);
    } else if (const auto* d = dynamic_cast<const GrabSkillDetail*>(&detail)) {
      Levels(*d, at);
    }
  }

  // Level is deduced from the SkillLevels base of the detail, so callers pass the derived detail
  // as it is. The level type must then select one LevelCells overload without ambiguity, or the
  // call does not compile.
  template <class Level>
  void Levels(const SkillLevels<Level>& detail, const std::string& at) {
    // Counts from 1 to match the Param names: the third pass is labelled "level 3", giving a place
    // such as "Skill 12 detail level 3 DamageBonusType".
    int number = 1;
    // The list holds pointers, so the four levels are visited in order without being copied.
    for (const Level* level : {&detail.Param1, &detail.Param2, &detail.Param3, &detail.Param4})
      LevelCells(*level, at + " level " + std::to_string(number++));
  }

  void LevelCells(const AroundSkillParam& p, const std::string& at) {
    Check(p.DamageBonusType, at + " DamageBonusType");
  }
  void LevelCells(const LineSkillParam& p, const std::string& at) {
    Check(p.DamageBonusType, at + " DamageBonusType");
  }
  void LevelCells(const PowerSkillParam& p, const std::string& at) {
    Check(p.DamageBonusType, at + " DamageBonusType");
  }
  void LevelCells(const GrabSkillParam& p, const std::string& at) {
    Check(p.DamageBonusType, at + " DamageBonusType");
  }
  void LevelCells(const DefSkillParam& p, const std::string& at) {
    Check(p.PassiveType, at + " PassiveType");
  }
  // A level can carry several passives and all of them share one place text, so the number at the
  // end of the message is what tells them apart.
  void LevelCells(const PassiveSkillParam& p, const std::string& at) {
    for (const Passive& passive : p.passives) Check(passive.PassiveType, at + " PassiveType");
  }
};

// Managers loaded from the shipped tables once for the whole suite.
class Content : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Templates name the game's components (units carry the screen's side plates).
    RegisterGameComponents();
    // The chain stops at the first Init that fails and the managers after it stay unloaded;
    // loaded_ is then false and SetUp fails every test. These are the suite's own manager objects,
    // not the ones Instance() returns, so suites that use the shared managers do not depend on
    // what happens here.
    loaded_ = roles_.Init() && skills_.Init() && menpai_.Init() && talents_.Init() && throws_.Init() &&
              animations_.Init() && items_.Init() && passives_.Init() && levels_.Init() && jianghu_.Init() &&
              experience_.Init() && importants_.Init() && builds_.Init() && duihuans_.Init();
  }
  // GoogleTest skips a test's body after a fatal failure in SetUp, so no test goes on to look
  // things up in tables that are only partly loaded.
  void SetUp() override { ASSERT_TRUE(loaded_) << "a table failed to load; see the log above"; }

  // Null means either that no such skill exists or that the skill has no detail. The pointer is
  // not owned by the caller: the SkillData inside skills_ keeps the detail, and skills_ lives as
  // long as the program.
  static const SkillDetail* Detail(int skillId) {
    const SkillData* skill = skills_.SkillData(skillId);
    return skill ? skill->SkillDetail.get() : nullptr;
  }
  static bool IsRole(int roleId) { return roles_.RoleData(roleId) != nullptr; }
  // Role ids 45 to 51 are the player's own characters, one per attack family, so they are not
  // heroes although their kind is 侠客: 44 and 52 can qualify, 45 and 51 cannot. Joining, exchanges
  // and the reachability test share this rule, so changing the bounds shifts all three. An unknown
  // id is not a hero.
  static bool IsHero(int roleId) {
    const RoleData* role = roles_.RoleData(roleId);
    return role && role->roleType == RoleType::侠客 && (roleId < 45 || roleId > 51);
  }

  // What a battle row names: waves, rewards, reinforcements and unlocked exchanges.
  static void ExpectBattleResolves(const std::vector<LevelItemData>& waves,
                                   const std::vector<RewardData>& rewards,
                                   const std::vector<YuanzhuData>& reinforcements, bool join,
                                   const std::vector<int32_t>& exchanges) {
    EXPECT_FALSE(waves.empty());
    for (const LevelItemData& wave : waves) {
      // The trace is attached to every failure raised until the end of the loop body, including
      // those inside ExpectSkillLevels. The checks are non-fatal, so one bad wave does not hide
      // problems in the next.
      SCOPED_TRACE("wave of role " + std::to_string(wave.RoleId));
      EXPECT_TRUE(IsRole(wave.RoleId));
      EXPECT_GT(wave.Count, 0);
      EXPECT_GT(wave.Hp, 0);
      EXPECT_GT(wave.Atk, 0);
      EXPECT_GT(wave.AtkSpeed, 0) << "an attack clip played at speed 0 never lands";
      EXPECT_GT(wave.Speed, 0);
      // The interval matters only between units of the same wave, so a wave of one may leave it at
      // 0.
      if (wave.Count > 1) {
        EXPECT_GT(wave.Interval, 0);
      }
      // Ids and levels are matched by position, so both lists must keep the same order.
      ExpectSkillLevels({wave.skillId1, wave.skillId2, wave.skillId3, wave.skillId4},
                        {wave.skilllv1, wave.skilllv2, wave.skilllv3, wave.skilllv4});
    }
    EXPECT_FALSE(rewards.empty());
    for (const RewardData& group : rewards) {
      // A group's rate is held between 1 and 100, while the Rate of a single item inside it only
      // has to be positive: 150 fails for a group but passes for an item.
      EXPECT_GE(group.rate, 1);
      EXPECT_LE(group.rate, 100);
      EXPECT_FALSE(group.RewardItemDatas.empty());
      for (const RewardItemData& reward : group.RewardItemDatas) {
        EXPECT_TRUE(items_.HasItem(reward.ItemId)) << "reward " << reward.ItemId;
        EXPECT_GT(reward.Count, 0);
        EXPECT_GT(reward.Rate, 0);
      }
    }
    for (const YuanzhuData& helper : reinforcements) {
      SCOPED_TRACE("reinforcement " + std::to_string(helper.RoleId));
      EXPECT_TRUE(IsRole(helper.RoleId));
      EXPECT_GT(helper.Hp, 0);
      EXPECT_GT(helper.AtkSpeed, 0);
      // The level of 1 for each slot lies inside the accepted range of 1 to 4, so for a
      // reinforcement this call tests only that the skills exist.
      ExpectSkillLevels({helper.SkillId1, helper.SkillId2, helper.SkillId3, helper.SkillId4}, {1, 1, 1, 1});
      // Joining adds heroes only; any other kind would be announced and never arrive.
      if (join) {
        EXPECT_TRUE(IsHero(helper.RoleId));
      }
    }
    // A battle flagged as joining must have somebody to join. Without the flag an empty
    // reinforcement list is fine.
    if (join) {
      EXPECT_FALSE(reinforcements.empty());
    }
    for (int exchangeId : exchanges) {
      EXPECT_NE(duihuans_.GetDuihuanData(exchangeId), nullptr) << "exchange " << exchangeId;
    }
  }

  // Walks both lists in step. An id of 0 or less is an empty slot whose level is not looked at.
  // With ids {5, 0, 7, 0} and levels {1, 0, 3, 0}, skill 5 is checked against level 1 and skill 7
  // against level 3. The second list must be at least as long as the first, since its iterator is
  // not compared with the end.
  static void ExpectSkillLevels(std::initializer_list<int> ids, std::initializer_list<int> levels) {
    auto level = levels.begin();
    for (int skillId : ids) {
      if (skillId > 0) {
        EXPECT_TRUE(skills_.HasSkill(skillId)) << "skill " << skillId;
        EXPECT_GE(*level, 1) << "skill " << skillId;
        EXPECT_LE(*level, 4) << "skill " << skillId;
      }
      // Has to advance for empty slots as well; inside the condition above, a gap would pair every
      // later skill with the level of an earlier slot.
      ++level;
    }
  }
  // An empty layer name is taken as "no such animation", so a row that exists but leaves its layer
  // blank fails too.
  static bool IsAnimation(int animationId) { return !animations_.AnimationLayer(animationId).empty(); }

  // Shared by all tests of the suite, which only read them once loading is done, so the tests can
  // run in any order. They must be static because SetUpTestSuite runs without a fixture object.
  static inline RoleManager roles_;
  static inline SkillManager skills_;
  static inline MenpaiManager menpai_;
  static inline TalentManager talents_;
  static inline ThrowManager throws_;
  static inline AnimationManager animations_;
  static inline ItemManager items_;
  static inline PassiveManager passives_;
  static inline LevelManager levels_;
  static inline JianghuManager jianghu_;
  static inline ExperienceManager experience_;
  static inline ImportantManager importants_;
  static inline BuildManager builds_;
  static inline DuihuanManager duihuans_;
  // Stays false until the whole chain of Init calls has succeeded.
  static inline bool loaded_ = false;
};

TEST_F(Content, EveryTableHasRowsAndUniqueIdsThatFitTheMessageEncoding) {
  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    std::vector<int> ids = TableIds(table);
    ASSERT_FALSE(ids.empty());
    std::set<int> seen;
    // An unreadable id arrives as -1 and fails the lower bound. insert reports false in second
    // when the id was already in the set, so with ids 4, 5, 4 the last row is the one named as
    // repeated.
    for (int id : ids) {
      EXPECT_GE(id, 1);
      EXPECT_LE(id, kMaxId);
      EXPECT_TRUE(seen.insert(id).second) << "repeated id " << id;
    }
  }
}

// Each line of the text converts to GB2312, naming the file and the place where one does not.
void ExpectWithinGb2312(iconv_t convert, const std::string& name, const std::string& text) {
  // This needs its own check because a carriage return is a plain ASCII character and would pass
  // the conversion below.
  EXPECT_EQ(text.find('\r'), std::string::npos) << name << " must use LF line ends";
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    // The last line may lack a line feed. It then ends at the end of the text, and lineStart moves
    // past the size and stops the loop.
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    // GB2312 needs at most two bytes per character and no character takes more bytes there than
    // this buffer allows. A line of 10 ASCII letters and 5 Chinese characters is 25 bytes in
    // UTF-8, becomes 20, and gets 54. A failed conversion is therefore about the text and not
    // about lack of room.
    std::string out(line.size() * 2 + 4, '\0');
    // iconv takes pointers to non-const data and moves them along as it converts, which is why the
    // line is copied into its own string.
    char* in = line.data();
    size_t inLeft = line.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    // A call without input puts the descriptor back into its initial state, so a line that failed
    // halfway cannot affect the next one.
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    // On a character it cannot convert, iconv returns -1 and leaves in pointing at that character.
    // The message is built only on failure, after the call, so it quotes from that place on.
    // Twelve bytes hold four Chinese characters in UTF-8; the cut is made by bytes and can split a
    // character.
    EXPECT_NE(iconv(convert, &in, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1))
        << name << ": no glyph near \"" << std::string(in, std::min<size_t>(inLeft, 12)) << "\" in: " << line;
    lineStart = lineEnd + 1;
  }
}

// The font covers GB2312; a character outside it would show as a blank box. The labels drawn on
// the generated pictures are held to it too.
TEST_F(Content, EveryTextIsWithinTheFont) {
  // The target encoding comes first and the source second. Failure is reported as the value -1
  // cast to the descriptor type, not as null.
  iconv_t convert = iconv_open("GB2312", "UTF-8");
  ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1));
  for (const char* table : kTables) {
    // A table that cannot be read turns into an empty string, so the assertion below covers both a
    // missing and an empty table.
    std::string text = engine::LoadText(std::string("Datas/") + table).value_or("");
    ASSERT_FALSE(text.empty()) << table;
    ExpectWithinGb2312(convert, table, text);
  }
  // Binary mode keeps the line ends as they are in the file, so the carriage return check sees
  // them on every platform.
  std::ifstream labels(GAME_PICTURE_LABELS, std::ios::binary);
  ASSERT_TRUE(labels) << GAME_PICTURE_LABELS;
  std::ostringstream labelText;
  labelText << labels.rdbuf();
  ExpectWithinGb2312(convert, GAME_PICTURE_LABELS, labelText.str());
  iconv_close(convert);
}

// The game stores these values in saved games and shows or acts on them by member.
TEST_F(Content, EveryEnumerationCellNamesAMember) {
  // One collector serves all the tables, and the single expectation at the end prints everything
  // it gathered.
  EnumCells cells;
  for (int id : TableIds("Role")) cells.Role(id, *roles_.RoleData(id));
  for (int id : TableIds("Skill")) cells.Skill(id, *skills_.SkillData(id));
  for (int id : TableIds("Item")) cells.Item(id, *items_.GetItemData(id));
  for (int id : TableIds("Duihuan")) {
    cells.Check(duihuans_.GetDuihuanData(id)->duihuanType, "Duihuan " + std::to_string(id) + " duihuanType");
  }
  for (const auto* track :
       {&importants_.ImportantHpList(), &importants_.ImportantDefList(), &importants_.XunlianLevelList(),
        &importants_.BuduiCountList(), &importants_.BuduiHpList(), &importants_.BuduiAtkList(),
        &importants_.BuduiDefList(), &importants_.BuduiAtkSpeedList()}) {
    for (const ImportantData& row : *track) {
      cells.Check(row.ImportantLevelType,
                  "Important " + std::to_string(row.ImportantId) + " ImportantLevelType");
    }
  }
  EXPECT_TRUE(cells.unnamed.empty()) << ::testing::PrintToString(cells.unnamed);
}

TEST_F(Content, FixedRolesArePresentWithTheirKinds) {
  // Ties role ids to attack families by offset: role 45 must have family 0, role 48 family 3 and
  // role 51 family 6. Reordering these rows breaks the match even when all seven are present.
  for (int family = 0; family <= 6; ++family) {
    const RoleData* player = roles_.RoleData(45 + family);
    ASSERT_NE(player, nullptr) << 45 + family;
    EXPECT_EQ(player->roleType, RoleType::侠客);
    EXPECT_EQ(static_cast<int>(player->atkType), family) << "role " << 45 + family;
  }
  const RoleData* startingTroop = roles_.RoleData(21);
  ASSERT_NE(startingTroop, nullptr);
  EXPECT_EQ(startingTroop->roleType, RoleType::部队);
  EXPECT_TRUE(IsMenpai(31));
  EXPECT_TRUE(IsAnimation(3)) << "heal effect";
  EXPECT_TRUE(IsAnimation(4)) << "splash effect";
}

TEST_F(Content, FixedItemsArePropsWhereTheRulesSpendThem) {
  std::vector<int> props = {29, 30, 31, 32, 33, 34, 35, 63, 64, 65, 66, 67, 68, 87, 88, 89,
                            // daily-gift tokens and the built-in gift code's items
                            37, 39, 40, 41, 42, 43, 45, 46, 48, 49, 51, 69, 70, 71, 72, 73, 55, 59};
  // Adds the eight consecutive ids 74 to 81, both ends included.
  for (int id = 74; id <= 81; ++id) props.push_back(id);
  for (int id : props) {
    SCOPED_TRACE(id);
    // Fatal on purpose of order: the kind is asked for only once the item is known to exist, so
    // the first absent id ends the test.
    ASSERT_TRUE(items_.HasItem(id));
    EXPECT_EQ(items_.GetItemType(id), ItemType::道具);
  }
}

TEST_F(Content, RolesNameExistingSectsTalentsProjectilesAndSkills) {
  for (int roleId : TableIds("Role")) {
    SCOPED_TRACE(roleId);
    const RoleData* role = roles_.RoleData(roleId);
    ASSERT_NE(role, nullptr);
    EXPECT_FALSE(role->roleName.empty());
    EXPECT_FALSE(role->rolePrefab.empty());
    // In the sect, talent, projectile and skill columns a value of 0 or less means "none", so only
    // positive ids have to resolve.
    if (role->menpaiId > 0) {
      EXPECT_TRUE(IsMenpai(role->menpaiId)) << "sect " << role->menpaiId;
    }
    if (role->talentId > 0) {
      EXPECT_NE(talents_.TalentData(role->talentId), nullptr) << "talent " << role->talentId;
    }
    if (role->throwId > 0) {
      EXPECT_NE(throws_.ThrowData(role->throwId), nullptr) << "projectile " << role->throwId;
    }
    EXPECT_GE(static_cast<int>(role->atkType), 0);
    EXPECT_LE(static_cast<int>(role->atkType), 6);
    EXPECT_GT(role->hp, 0);
    EXPECT_GT(role->atkRange, 0);
    EXPECT_GT(role->speed, 0);
    // This is the lower half of the rule for the damage frame. The upper half, that it lies before
    // the end of the attack clip, is checked against the unit's template: with a clip of 6 frames,
    // 1 to 5 are accepted.
    EXPECT_GE(role->damageFrame, 1);
    for (int skillId : {role->skill1, role->skill2, role->skill3, role->skill4}) {
      if (skillId > 0) {
        EXPECT_TRUE(skills_.HasSkill(skillId)) << "skill " << skillId;
      }
    }
    // Only troops are required to have a recruiting price; other kinds may leave it at 0.
    if (role->roleType == RoleType::部队) {
      EXPECT_GT(role->zhaomuJinqian, 0) << "a troop must have a price";
    }
  }
}

TEST_F(Content, TalentsGrantExistingSkillsAndTheRollHasAChoice) {
  int choosable = 0;
  for (int talentId : TableIds("Talent")) {
    SCOPED_TRACE(talentId);
    const TalentData* talent = talents_.TalentData(talentId);
    ASSERT_NE(talent, nullptr);
    EXPECT_TRUE(skills_.HasSkill(talent->SkillId)) << "skill " << talent->SkillId;
    if (talent->AbleChoose) ++choosable;
  }
  // With a single choosable talent, a role that already has it would have no different one to
  // roll.
  EXPECT_GE(choosable, 2) << "re-rolling a talent needs another one to land on";
}

// Every skill kind appears, with four level texts.
TEST_F(Content, SkillsCoverEveryKindWithFourLevelTexts) {
  std::set<int> kinds;
  for (int skillId : TableIds("Skill")) {
    SCOPED_TRACE(skillId);
    const SkillData* skill = skills_.SkillData(skillId);
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->SkillDetail, nullptr);
    kinds.insert(static_cast<int>(skill->SkillType));
    for (const std::string* text : {&skill->Desc, &skill->Desc2, &skill->Desc3, &skill->Desc4}) {
      EXPECT_FALSE(text->empty());
    }
  }
  // The set drops repeats, so this counts distinct kinds and not skills. Adding a new kind of
  // skill to the table means raising the number.
  EXPECT_EQ(kinds.size(), 12u);
}

void ExpectPassivesResolve(const std::vector<Passive>& passives, const SkillManager& skills) {
  for (const Passive& passive : passives) {
    int type = static_cast<int>(passive.PassiveType);
    EXPECT_GE(type, 0);
    EXPECT_LE(type, 118);
    // For this passive the value is a skill id, and that skill has to be of the touch kind;
    // existing is not enough. The values of other passives are not ids and are left alone.
    if (passive.PassiveType == PassiveType::触发技能) {
      EXPECT_TRUE(skills.IsTouch(passive.Value)) << "passive trigger of skill " << passive.Value;
    }
  }
}

TEST_F(Content, SkillDetailsNameExistingAnimationsRolesAndSects) {
  for (int skillId : TableIds("Skill")) {
    SCOPED_TRACE(skillId);
    const SkillDetail* detail = Detail(skillId);
    ASSERT_NE(detail, nullptr);
    // Each cast below gives null unless the detail is of that kind, so 0 remains for a kind
    // without an effect and the lookup is skipped. For the other kinds 0 in the table also means
    // "no effect", except for line skills, which must have one.
    int animationId = 0;
    if (auto* around = dynamic_cast<const AroundSkillDetail*>(detail)) animationId = around->AnimationId;
    if (auto* boom = dynamic_cast<const BoomSKillDetail*>(detail)) animationId = boom->AnimationId;
    if (auto* power = dynamic_cast<const PowerSkillDetail*>(detail)) animationId = power->AnimationId;
    if (auto* grab = dynamic_cast<const GrabSkillDetail*>(detail)) animationId = grab->AnimationId;
    if (auto* line = dynamic_cast<const LineSkillDetail*>(detail)) {
      animationId = line->AnimationId;
      EXPECT_GT(animationId, 0) << "a line skill deals its damage through its effect";
      // These four line types keep the effect on a position or on a unit. Damage that would come
      // from entering a new cell does not happen for them, so unless they deal none they need a
      // positive interval.
      bool standing = line->lineType == LineType::目标位置 || line->lineType == LineType::自身位置 ||
                      line->lineType == LineType::目标跟随 || line->lineType == LineType::自身跟随;
      if (standing && line->animationDamageType != AnimationDamageType::无伤害) {
        EXPECT_GT(line->intervalTime, 0)
            << "an effect that never changes cell deals damage only on an interval";
      }
    }
    if (animationId > 0) {
      EXPECT_TRUE(IsAnimation(animationId)) << "animation " << animationId;
    }
    if (auto* call = dynamic_cast<const CallSkillDetail*>(detail)) {
      for (const CallSkillParam* p : {&call->Param1, &call->Param2, &call->Param3, &call->Param4}) {
        // RoleId is checked only when the summon is not flagged IsFenshen; with the flag set, the
        // column may hold anything.
        if (!p->IsFenshen) {
          EXPECT_TRUE(IsRole(p->RoleId)) << "summoned role " << p->RoleId;
        }
        // The cap must leave room for one full cast: a Count of 3 with a MaxCount of 2 fails,
        // while equal values pass.
        EXPECT_GE(p->MaxCount, p->Count);
        EXPECT_GT(p->DurationTime, 0);
      }
    }
    if (auto* passive = dynamic_cast<const PassiveSkillDetail*>(detail)) {
      for (const PassiveSkillParam* p :
           {&passive->Param1, &passive->Param2, &passive->Param3, &passive->Param4}) {
        ExpectPassivesResolve(p->passives, skills_);
      }
    }
    if (auto* halo = dynamic_cast<const HaloSkillDetail*>(detail)) {
      // The sect column has a meaning only for this target, so halos with another target may leave
      // it empty.
      if (halo->HaloTarget == HaloTarget::门派) {
        EXPECT_TRUE(IsMenpai(halo->MenpaiId)) << "sect " << halo->MenpaiId;
      }
      for (int roleId : {halo->RoleId1, halo->RoleId2, halo->RoleId3}) {
        if (roleId > 0) {
          EXPECT_TRUE(IsRole(roleId)) << "role " << roleId;
        }
      }
      for (const HaloSkillParam* p : {&halo->Param1, &halo->Param2, &halo->Param3, &halo->Param4}) {
        ExpectPassivesResolve(p->passives, skills_);
      }
    }
  }
}

TEST_F(Content, ManualsTeachExistingSkillsAndGemLinesClimbOneLevelAtATime) {
  for (int itemId : TableIds("Item")) {
    SCOPED_TRACE(itemId);
    const ItemData* item = items_.GetItemData(itemId);
    ASSERT_NE(item, nullptr) << "the row's kind is not one the game reads";
    int quality = static_cast<int>(item->ItemLevel);
    EXPECT_GE(quality, 0);
    EXPECT_LE(quality, 5);
    if (auto* manual = dynamic_cast<const MijiItemData*>(item)) {
      EXPECT_TRUE(skills_.HasSkill(manual->SkillId)) << "skill " << manual->SkillId;
    }
    if (auto* gem = dynamic_cast<const GemstoneItemData*>(item)) {
      EXPECT_GE(gem->GemstoneLevel, 1);
      EXPECT_LE(gem->GemstoneLevel, 9);
      EXPECT_NE(passives_.GetPassiveRangeData(gem->PassiveType), nullptr)
          << "a gem's passive needs a value range";
      // Every link must keep the passive and raise the level by exactly one, so a line cannot loop
      // or skip. A level 3 gem has to name a level 4 gem with the same passive. A level 9 gem
      // cannot name any, because its successor would be level 10 and fail the range check on its
      // own row.
      if (gem->UpgradeItemId > 0) {
        auto* next = dynamic_cast<const GemstoneItemData*>(items_.GetItemData(gem->UpgradeItemId));
        ASSERT_NE(next, nullptr) << "merges into " << gem->UpgradeItemId;
        EXPECT_EQ(next->PassiveType, gem->PassiveType);
        EXPECT_EQ(next->GemstoneLevel, gem->GemstoneLevel + 1);
      } else {
        EXPECT_EQ(gem->GemstoneLevel, 9) << "only the top of a line stops merging";
      }
    }
    if (auto* equip = dynamic_cast<const EquipItemData*>(item)) {
      EXPECT_GE(static_cast<int>(equip->EquipType), 0);
      EXPECT_LE(static_cast<int>(equip->EquipType), 3);
      for (const EquipFixPassive& passive : equip->RandomPassives) {
        // Equal bounds are allowed and describe a passive with one fixed value.
        EXPECT_LE(passive.minValue, passive.maxValue);
      }
    }
  }
}

// Every slot, and a weapon of every family, can drop.
TEST_F(Content, EquipmentCoversEverySlotAndWeaponFamily) {
  std::set<int> slots, families;
  for (int itemId : TableIds("Item")) {
    auto* equip = dynamic_cast<const EquipItemData*>(items_.GetItemData(itemId));
    if (!equip) continue;
    slots.insert(static_cast<int>(equip->EquipType));
    // The attack family counts only on weapons, so armour rows with some family in that column
    // cannot stand in for a weapon that is not there. The sizes expected below are the 4 slots and
    // 7 families numbered from 0.
    if (equip->EquipType == EquipType::武器) families.insert(static_cast<int>(equip->AtkType));
  }
  EXPECT_EQ(slots.size(), 4u);
  EXPECT_EQ(families.size(), 7u);
}

// The result points into the player's own clip list, so it must be used before the unit is
// destroyed. Null means that no clip has this exact name; if two share it, the first is returned.
const engine::AnimationClip* FindClip(const engine::ClipPlayer& player, std::string_view name) {
  for (const engine::AnimationClip& clip : player.clips()) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

// The battle builds every unit from its template: the anchors, the model's clips, and the frame of
// the attack clip at which the blow lands.
TEST_F(Content, UnitTemplatesHaveTheAnchorsClipsAndDamageFrameTheBattleUses) {
  // Declared before any template is instantiated, so it exists for as long as the objects made in
  // the loop.
  engine::Engine world;
  for (int roleId : TableIds("Role")) {
    const RoleData* role = roles_.RoleData(roleId);
    SCOPED_TRACE("role " + std::to_string(roleId) + " template " + role->rolePrefab);
    std::string path = "Prefabs/Role/" + role->rolePrefab;
    // Layout problems are reported without stopping, so all of them appear even when the template
    // then fails to instantiate and ends the test.
    for (const std::string& problem : engine::CheckLayout(path)) ADD_FAILURE() << problem;
    engine::Ref<engine::GameObject> unit = engine::Instantiate(path);
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->Find("Point/Header"));
    EXPECT_TRUE(unit->Find("Point/Bow"));
    engine::Ref<engine::GameObject> model = unit->Find("Model");
    ASSERT_TRUE(model);
    engine::Ref<engine::ClipPlayer> player = model->GetComponent<engine::ClipPlayer>();
    ASSERT_TRUE(player);
    for (const char* looping : {"Idle", "Move"}) {
      const engine::AnimationClip* clip = FindClip(*player, looping);
      ASSERT_NE(clip, nullptr) << looping;
      EXPECT_TRUE(clip->loop) << looping;
    }
    const engine::AnimationClip* atk = FindClip(*player, "Atk");
    ASSERT_NE(atk, nullptr);
    EXPECT_FALSE(atk->loop) << "a swing ends when its clip does";
    // The frame index reaches frameCount only as the clip ends, when the swing is already over.
    EXPECT_LT(role->damageFrame, atk->frameCount);
    auto renderers = model->GetComponentsInChildren<engine::SpriteRenderer>(true);
    EXPECT_FALSE(renderers.empty());
    for (const auto& renderer : renderers) EXPECT_EQ(renderer->sortingLayer(), "role");
    // Removes each unit before the next template is built, so the units of all roles do not pile
    // up in one world.
    engine::DestroyImmediate(unit);
  }
}

TEST_F(Content, EffectTemplatesLoadWithAClipThatEnds) {
  engine::Engine world;
  for (int animationId : TableIds("Animation")) {
    SCOPED_TRACE("animation " + std::to_string(animationId));
    const std::string& path = animations_.GetAnimationPrefab(animationId);
    ASSERT_FALSE(path.empty()) << "no template";
    for (const std::string& problem : engine::CheckLayout(path)) ADD_FAILURE() << problem;
    engine::Ref<engine::GameObject> effect = engine::Instantiate(path);
    ASSERT_TRUE(effect);
    engine::Ref<engine::ClipPlayer> player = effect->GetComponent<engine::ClipPlayer>();
    ASSERT_TRUE(player);
    // Has to come before front(), which is undefined on an empty list.
    ASSERT_FALSE(player->clips().empty());
    // Effects of one play last as long as their clip.
    EXPECT_GT(player->clips().front().length(), 0);
    EXPECT_GT(animations_.AnimationSize(animationId), 0);
    engine::DestroyImmediate(effect);
  }
}

TEST_F(Content, LevelsAreNumberedFromOneAndEveryRowResolves) {
  std::vector<int> ids = TableIds("Level");
  // The equal count and the loop together prove that the ids are exactly 1 to N. Ids 1, 2 and 4
  // give a count of 3 but no level 3, so the loop stops there.
  ASSERT_EQ(levels_.LevelCount(), static_cast<int>(ids.size()));
  for (int levelId = 1; levelId <= levels_.LevelCount(); ++levelId) {
    SCOPED_TRACE("level " + std::to_string(levelId));
    const LevelData* level = levels_.LevelData(levelId);
    ASSERT_NE(level, nullptr) << "levels run 1..N without gaps";
    if (level->buildId > 0) {
      EXPECT_NE(builds_.GetBuildData(level->buildId), nullptr) << "building " << level->buildId;
    }
    ExpectBattleResolves(level->LevelItems, level->RewardDatas, level->YuanzhuDatas, level->join,
                         level->DuihuanIds);
  }
}

TEST_F(Content, RegionsOpenWithinTheMainLineAndHaveTheirOwnDungeon) {
  std::vector<int> regions = jianghu_.JianghuIds();
  ASSERT_FALSE(regions.empty());
  for (int regionId : regions) {
    SCOPED_TRACE("region " + std::to_string(regionId));
    const JianghuData* region = jianghu_.GetJianghuData(regionId);
    ASSERT_NE(region, nullptr);
    // A region opens at a main line level, so one that asks for a level beyond the last would stay
    // closed.
    EXPECT_LE(region->level, levels_.LevelCount()) << "a region must be reachable";
    // Two lookups are needed because the two ids may differ: a region 3 that names dungeon 7
    // requires both dungeon 7 and dungeon 3 to exist.
    EXPECT_NE(levels_.DungeonData(region->dungeonId), nullptr)
        << "spawns come from dungeon " << region->dungeonId;
    // Names, rewards and reinforcements are read with the region's own id.
    EXPECT_NE(levels_.DungeonData(regionId), nullptr);
  }
  // Goes through the table itself, so dungeons that no region names are held to the same rules.
  for (int dungeonId : TableIds("Dungeon")) {
    SCOPED_TRACE("dungeon " + std::to_string(dungeonId));
    const DungeonData* dungeon = levels_.DungeonData(dungeonId);
    ASSERT_NE(dungeon, nullptr);
    EXPECT_GT(dungeon->level, 0) << "equipment level of its rewards";
    for (int buildId : dungeon->BuildIds) {
      EXPECT_NE(builds_.GetBuildData(buildId), nullptr) << "building " << buildId;
    }
    ExpectBattleResolves(dungeon->LevelItems, dungeon->RewardDatas, dungeon->YuanzhuDatas, dungeon->join,
                         dungeon->DuihuanIds);
  }
}

// Sums count times hit points times attack over the ordinary waves. Bosses are left out, so a
// level that follows a boss fight need not outdo the boss. Casting the first factor makes the
// whole product a double: 50 units with 10000 HP and 5000 attack give 2.5 billion, more than a
// 32-bit int holds.
double WaveStrength(const LevelData& level) {
  double strength = 0;
  for (const LevelItemData& wave : level.LevelItems) {
    if (!wave.IsBoss) strength += static_cast<double>(wave.Count) * wave.Hp * wave.Atk;
  }
  return strength;
}

// The starting party is the player's level-1 character and the first troop; the first level must
// be theirs to win, and every later level at least as hard as the one before.
TEST_F(Content, TheFirstLevelSuitsTheStartingPartyAndWavesGrow) {
  const RoleData* player = roles_.RoleData(45);
  ASSERT_NE(player, nullptr);
  const LevelData* first = levels_.LevelData(1);
  ASSERT_NE(first, nullptr);
  for (const LevelItemData& wave : first->LevelItems) {
    EXPECT_FALSE(wave.IsBoss);
    // Strictly lower: a wave that merely equals the player's attack or hit points fails.
    EXPECT_LT(wave.Atk, player->atk);
    EXPECT_LT(wave.Hp, player->hp);
  }
  // Starts at 2 because each level is compared with the one before it. Equal strength is accepted.
  for (int levelId = 2; levelId <= levels_.LevelCount(); ++levelId) {
    EXPECT_GE(WaveStrength(*levels_.LevelData(levelId)), WaveStrength(*levels_.LevelData(levelId - 1)))
        << "level " << levelId;
  }
}

TEST_F(Content, ExchangesGiveWhatTheirKindPromisesAndAreOfferedSomewhere) {
  // Gathers every exchange that some level or dungeon unlocks, before the loop below asks whether
  // each one is offered.
  std::set<int> unlocked;
  for (int levelId = 1; levelId <= levels_.LevelCount(); ++levelId) {
    for (int id : levels_.LevelData(levelId)->DuihuanIds) unlocked.insert(id);
  }
  for (int dungeonId : TableIds("Dungeon")) {
    for (int id : levels_.DungeonData(dungeonId)->DuihuanIds) unlocked.insert(id);
  }
  std::set<int> kinds;
  for (int exchangeId : TableIds("Duihuan")) {
    SCOPED_TRACE("exchange " + std::to_string(exchangeId));
    const DuihuanData* exchange = duihuans_.GetDuihuanData(exchangeId);
    ASSERT_NE(exchange, nullptr);
    kinds.insert(static_cast<int>(exchange->duihuanType));
    switch (exchange->duihuanType) {
      case DuihuanType::侠客:
        // IsHero also refuses the player's own characters, so an exchange cannot hand out roles 45
        // to 51.
        EXPECT_TRUE(IsHero(exchange->createId)) << "role " << exchange->createId;
        break;
      case DuihuanType::物品:
        // The exchanged count would become an equipment piece's level.
        EXPECT_TRUE(items_.HasItem(exchange->createId));
        EXPECT_NE(items_.GetItemType(exchange->createId), ItemType::装备);
        break;
      case DuihuanType::秘籍:
        EXPECT_TRUE(items_.HasItem(exchange->createId));
        EXPECT_EQ(items_.GetItemType(exchange->createId), ItemType::秘籍);
        break;
      case DuihuanType::部队:
        // For troops createId is the id of a building and not of a role.
        EXPECT_NE(builds_.GetBuildData(exchange->createId), nullptr) << "building " << exchange->createId;
        break;
      default:
        ADD_FAILURE() << "unknown kind " << static_cast<int>(exchange->duihuanType);
    }
    // An exchange without a positive item id takes no item in payment, and its item count is then
    // ignored.
    if (exchange->itemId > 0) {
      EXPECT_TRUE(items_.HasItem(exchange->itemId)) << "paid item " << exchange->itemId;
      EXPECT_GT(exchange->itemCount, 0);
    }
    EXPECT_TRUE(exchange->isDefault || unlocked.count(exchangeId)) << "no level or dungeon unlocks it";
  }
  EXPECT_EQ(kinds.size(), 4u);
}

// Every hero and troop can be obtained in play.
TEST_F(Content, EveryHeroAndBuildingCanBeReached) {
  std::set<int> heroes, buildings;
  for (int exchangeId : TableIds("Duihuan")) {
    const DuihuanData* exchange = duihuans_.GetDuihuanData(exchangeId);
    // All exchanges count as reachable here, because the previous test already requires each one
    // to be available from the start or unlocked somewhere.
    if (exchange->duihuanType == DuihuanType::侠客) heroes.insert(exchange->createId);
    if (exchange->duihuanType == DuihuanType::部队) buildings.insert(exchange->createId);
  }
  // Reinforcements of a battle without the join flag only help in that fight, so they do not make
  // a hero obtainable.
  auto joiners = [&](const std::vector<YuanzhuData>& reinforcements, bool join) {
    if (!join) return;
    for (const YuanzhuData& helper : reinforcements) heroes.insert(helper.RoleId);
  };
  for (int levelId = 1; levelId <= levels_.LevelCount(); ++levelId) {
    const LevelData* level = levels_.LevelData(levelId);
    joiners(level->YuanzhuDatas, level->join);
    if (level->buildId > 0) buildings.insert(level->buildId);
  }
  for (int dungeonId : TableIds("Dungeon")) {
    const DungeonData* dungeon = levels_.DungeonData(dungeonId);
    joiners(dungeon->YuanzhuDatas, dungeon->join);
    buildings.insert(dungeon->BuildIds.begin(), dungeon->BuildIds.end());
  }
  for (int roleId : TableIds("Role")) {
    // Roles 45 to 51 are outside IsHero and so need no way to join.
    if (IsHero(roleId)) {
      EXPECT_TRUE(heroes.count(roleId)) << "hero " << roleId << " can never join";
    }
  }
  for (int buildId : TableIds("Build")) {
    EXPECT_TRUE(buildings.count(buildId)) << "building " << buildId << " is never unlocked";
  }
}

TEST_F(Content, BuildingsRecruitTroopsOtherThanTheStartingOne) {
  for (int buildId : TableIds("Build")) {
    SCOPED_TRACE("building " + std::to_string(buildId));
    const BuildData* building = builds_.GetBuildData(buildId);
    ASSERT_NE(building, nullptr);
    const RoleData* troop = roles_.RoleData(building->roleId);
    ASSERT_NE(troop, nullptr) << "role " << building->roleId;
    EXPECT_EQ(troop->roleType, RoleType::部队);
    // Building adds a troop without looking for one the player already has.
    EXPECT_NE(building->roleId, 21);
    EXPECT_GT(building->jinqian, 0);
  }
}

TEST_F(Content, EveryUpgradeTrackHasLevelsThatCanBeBought) {
  const std::vector<ImportantData>* tracks[] = {
      &importants_.ImportantHpList(), &importants_.ImportantDefList(), &importants_.XunlianLevelList(),
      &importants_.BuduiCountList(),  &importants_.BuduiHpList(),      &importants_.BuduiAtkList(),
      &importants_.BuduiDefList(),    &importants_.BuduiAtkSpeedList()};
  for (const std::vector<ImportantData>* track : tracks) {
    ASSERT_GE(track->size(), 2u) << "a starting row and at least one level to buy";
    // Skips row 0, the starting row, which is not bought and may have a value of 0.
    for (size_t level = 1; level < track->size(); ++level) {
      const ImportantData& row = (*track)[level];
      SCOPED_TRACE("upgrade " + std::to_string(row.ImportantId));
      EXPECT_GT(row.ImportantValue, 0);
      // An upgrade that asked for a level beyond the last one could never be bought.
      EXPECT_LE(row.UnlockLevel, levels_.LevelCount());
      for (auto [itemId, count] :
           {std::pair{row.ItemId1, row.ItemCount1}, std::pair{row.ItemId2, row.ItemCount2},
            std::pair{row.ItemId3, row.ItemCount3}}) {
        // A cost slot is in use only when both the id and the count are positive; a half-filled
        // slot is passed over.
        if (itemId > 0 && count > 0) {
          EXPECT_TRUE(items_.HasItem(itemId)) << "item " << itemId;
        }
      }
    }
  }
}

TEST_F(Content, TheExperienceCurveRunsToLevelOneHundred) {
  EXPECT_EQ(experience_.MaxLevel(), 100);
  // Stops one short of the top because each step also reads the next level: the last pass compares
  // 99 with 100. The value at level 100 is not tested for being positive directly, but it follows
  // from being at least that of level 99.
  for (int level = 1; level < experience_.MaxLevel(); ++level) {
    EXPECT_GT(experience_.ExperienceValue(level), 0) << "level " << level;
    EXPECT_GE(experience_.ExperienceValue(level + 1), experience_.ExperienceValue(level))
        << "level " << level;
  }
}

}  // namespace
