#include "player/JsonSave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "SaveSamples.h"
#include "player/CloudSave.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Save& save) {
  return JsonSaveText(CloudSave::SaveToJsonSave(save));
}

std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  return keys;
}

// What a game looks like after the trip through its cloud copy: speed-up off, and the records that
// were null inside a piece (an empty socket's passive, a missing inscription) as default records.
void AsAfterTheTrip(Save& save) {
  save.isJiasu = false;
  auto piece = [](const std::shared_ptr<EquipItem>& item) {
    if (!item) return;
    if (!item->identifyPassive) item->identifyPassive = Passive{};
    for (SlotData& slot : item->slotDatas) {
      if (!slot.passive) slot.passive = Passive{};
    }
  };
  for (const auto& item : save.equipItems) piece(item);
  auto worn = [&](Role& role) {
    for (auto* slot : {&role.wuqi, &role.fangju, &role.xiezi, &role.shipin1, &role.shipin2}) piece(*slot);
  };
  worn(*save.player);
  for (const auto& role : save.roles) worn(*role);
}

std::unique_ptr<Save> Trip(const std::string& text) {
  JsonSaveRead read = ReadJsonSave(text);
  EXPECT_TRUE(read.jsonSave) << read.error;
  if (!read.jsonSave) return nullptr;
  return CloudSave::JsonSaveToSave(*read.jsonSave);
}

TEST(JsonSaveTest, KeysInFieldOrderBaseRecordFirst) {
  const Json j = Json::parse(Text(save_samples::RichSave()));
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"uniqueId",
                                               "jinqian",
                                               "level",
                                               "overLevels",
                                               "overJianghus",
                                               "unlockDuihuanIds",
                                               "unlockBuildIds",
                                               "buduis",
                                               "builtIds",
                                               "battleRoleIds",
                                               "buduiRoleIds",
                                               "importantHp",
                                               "importantDef",
                                               "importantXunlianLevel",
                                               "importantBuduiCount",
                                               "importantBuduiAtk",
                                               "importantBuduiHp",
                                               "importantBuduiDef",
                                               "importantBuduiAtkSpeed",
                                               "player",
                                               "roles",
                                               "messages",
                                               "redMessages",
                                               "equipItems",
                                               "propItems",
                                               "gemstoneItems",
                                               "mijiItems",
                                               "setting",
                                               "adData",
                                               "isVip"}));
  EXPECT_EQ(Keys(j["player"]),
            (std::vector<std::string>{"roleId", "roleLevel", "experience", "liliang", "tipo", "shenfa",
                                      "point", "wuqi", "fangju", "xiezi", "shipin1", "shipin2", "miji1",
                                      "miji2", "miji3", "miji4", "miji5", "roleName", "talentId"}));
  EXPECT_EQ(
      Keys(j["equipItems"][0]),
      (std::vector<std::string>{"itemId", "itemLevel", "itemType", "itemCount", "isLocked", "equipType",
                                "atkType", "level", "fixValue", "identifyType", "slotDatas", "randomPassives",
                                "identifyRoleId", "identifyPassive", "qianghuaLevel"}));
  EXPECT_EQ(Keys(j["mijiItems"][0]), (std::vector<std::string>{"itemId", "itemLevel", "itemType", "itemCount",
                                                               "isLocked", "skillId"}));
  EXPECT_EQ(Keys(j["buduis"][0]), (std::vector<std::string>{"roleId", "lv", "autoZhaomu"}));
  EXPECT_EQ(Keys(j["adData"]),
            (std::vector<std::string>{"RefreshTime", "AdTime1", "AdTime2", "AdTime3", "AdTime4", "Libao1"}));
  EXPECT_EQ(Keys(j["setting"]).front(), "cancelTrueBattle");
  EXPECT_EQ(Keys(j["setting"]).back(), "hujian");
  EXPECT_EQ(Keys(j["setting"]).size(), 24u);
  EXPECT_EQ(Keys(j["setting"]),
            (std::vector<std::string>{"cancelTrueBattle", "autoLevelUp",         "showHp",
                                      "showSkill",        "showDamage",          "autoZhaomu",
                                      "sellAllProp",      "sellAllGemstone",     "sellAllMiji",
                                      "sellAllEquip",     "sellAllLevel0",       "sellAllLevel1",
                                      "sellAllLevel2",    "sellAllLevel3",       "sellAllLevel4",
                                      "sellAllLevel5",    "autoSellLevel0",      "autoSellLevel1",
                                      "autoSellLevel2",   "autoSellLevel3",      "autoSellLevel4",
                                      "autoSellLevel5",   "equipWindowSortType", "hujian"}));
  EXPECT_EQ(Keys(j["roles"][0]),
            (std::vector<std::string>{"roleId", "roleLevel", "experience", "liliang", "tipo", "shenfa",
                                      "point", "wuqi", "fangju", "xiezi", "shipin1", "shipin2", "miji1",
                                      "miji2", "miji3", "miji4", "miji5"}));
  const std::vector<std::string> stackKeys{"itemId", "itemLevel", "itemType", "itemCount", "isLocked"};
  EXPECT_EQ(Keys(j["propItems"][0]), stackKeys);
  EXPECT_EQ(Keys(j["gemstoneItems"][0]), stackKeys);
  const Json& socket = j["equipItems"][0]["slotDatas"][0];
  EXPECT_EQ(Keys(socket), (std::vector<std::string>{"itemId", "passive"}));
  EXPECT_EQ(Keys(socket["passive"]), (std::vector<std::string>{"PassiveType", "Value"}));
  EXPECT_EQ(Keys(j["equipItems"][0]["randomPassives"][0]),
            (std::vector<std::string>{"PassiveType", "Value"}));
  EXPECT_EQ(j["setting"]["equipWindowSortType"], 2) << "enumerations as integers";
}

TEST(JsonSaveTest, CompactAndNeverNull) {
  Save save = save_samples::RichSave();
  save.player->roleName = "无名";
  save.roles.push_back(nullptr);
  const std::string text = Text(save);
  EXPECT_EQ(text.front(), '{');
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
  EXPECT_EQ(text.find("null"), std::string::npos);
  EXPECT_NE(text.find("\"isVip\":false"), std::string::npos);
  EXPECT_NE(text.find("\"roleName\":\"无名\""), std::string::npos) << "UTF-8 as it is";
}

TEST(JsonSaveTest, AnEmptyGearSlotTravelsAsADefaultRecordAndComesBackEmpty) {
  Save save = save_samples::RichSave();
  save.player->wuqi = nullptr;
  const std::string text = Text(save);
  const Json wuqi = Json::parse(text)["player"]["wuqi"];
  EXPECT_EQ(wuqi["itemId"], 0);
  EXPECT_EQ(wuqi["slotDatas"], Json::array());
  EXPECT_EQ(wuqi["identifyPassive"], (Json{{"PassiveType", 0}, {"Value", 0}}));
  EXPECT_EQ(Keys(wuqi).size(), 15u);
  std::unique_ptr<Save> back = Trip(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->player->wuqi, nullptr);
  EXPECT_NE(back->player->fangju, nullptr);
}

TEST(JsonSaveTest, AGameComesBackWholeWithSpeedUpOff) {
  Save save = save_samples::RichSave();
  ASSERT_TRUE(save.isJiasu);
  std::unique_ptr<Save> back = Trip(Text(save));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->isJiasu);
  AsAfterTheTrip(save);
  EXPECT_EQ(*back, save);
}

TEST(JsonSaveTest, AGearSlotMayBeLeftOut) {
  Json j = Json::parse(Text(save_samples::RichSave()));
  j["player"].erase("wuqi");
  j["player"]["fangju"] = nullptr;
  std::unique_ptr<Save> back = Trip(j.dump());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->player->wuqi, nullptr);
  EXPECT_EQ(back->player->fangju, nullptr);
}

TEST(JsonSaveTest, TheCopysVipFlagIsIgnored) {
  Json j = Json::parse(Text(save_samples::RichSave()));
  j["isVip"] = true;
  JsonSaveRead read = ReadJsonSave(j.dump());
  ASSERT_TRUE(read.jsonSave) << read.error;
  EXPECT_FALSE(read.jsonSave->isVip);
}

TEST(JsonSaveTest, ANameThatIsNotUtf8IsStillWritten) {
  Save save = save_samples::RichSave();
  save.player->roleName =
      "a\xff"
      "b";
  const std::string text = Text(save);
  EXPECT_TRUE(ReadJsonSave(text).jsonSave);
}

TEST(JsonSaveTest, ReadingIsStrict) {
  const std::string good = Text(save_samples::RichSave());
  auto edit = [&good](auto change) {
    Json j = Json::parse(good);
    change(j);
    return j.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // a part of the reason
  };
  const Case cases[] = {
      {"not JSON", "{\"uniqueId\":", "not JSON"},
      {"not an object", "[1,2,3]", "not a JSON object"},
      {"empty", "", "not JSON"},
      {"trailing text", good + "x", "not JSON"},
      {"a missing field", edit([](Json& j) { j.erase("jinqian"); }), "$.jinqian: missing"},
      {"an unknown field", edit([](Json& j) { j["gold"] = 5; }), "$.gold: is not a field"},
      {"an unknown nested field", edit([](Json& j) { j["adData"]["AdTime5"] = 1; }), "$.adData.AdTime5"},
      {"text for a number", edit([](Json& j) { j["jinqian"] = "100"; }), "$.jinqian: not a 32-bit integer"},
      {"a fraction for a number", edit([](Json& j) { j["level"] = 1.5; }), "$.level: not a 32-bit integer"},
      {"true for a number", edit([](Json& j) { j["level"] = true; }), "$.level"},
      {"beyond 32 bits", edit([](Json& j) { j["jinqian"] = 2147483648LL; }), "$.jinqian"},
      {"below 32 bits", edit([](Json& j) { j["jinqian"] = -2147483649LL; }), "$.jinqian"},
      {"a number for a flag", edit([](Json& j) { j["setting"]["hujian"] = 1; }), "$.setting.hujian"},
      {"an enumeration value that is not an integer",
       edit([](Json& j) { j["equipItems"][0]["itemLevel"] = "1"; }), "$.equipItems[0].itemLevel"},
      {"a formation of four", edit([](Json& j) { j["battleRoleIds"].erase(0); }),
       "$.battleRoleIds: does not hold five"},
      {"a formation of six", edit([](Json& j) { j["battleRoleIds"].push_back(0); }), "$.battleRoleIds"},
      {"null for a record", edit([](Json& j) { j["player"] = nullptr; }), "$.player: not an object"},
      {"null for a list", edit([](Json& j) { j["roles"] = nullptr; }), "$.roles: not a list"},
      {"null in a list", edit([](Json& j) { j["roles"][0] = nullptr; }), "$.roles[0]: not an object"},
      {"null for a text", edit([](Json& j) { j["uniqueId"] = nullptr; }), "$.uniqueId: not a text"},
      {"a null socket passive",
       edit([](Json& j) { j["equipItems"][0]["slotDatas"][0]["passive"] = nullptr; }),
       "passive: not an object"},
      {"a bad worn piece", edit([](Json& j) { j["player"]["wuqi"]["level"] = "x"; }), "$.player.wuqi.level"},
      {"a key twice", "{\"jinqian\":1,\"jinqian\":2}", "appears twice"},
      {"nested too deeply", std::string(40, '[') + std::string(40, ']'), "nested too deeply"},
  };
  for (const Case& c : cases) {
    JsonSaveRead read = ReadJsonSave(c.text);
    EXPECT_FALSE(read.jsonSave) << c.what;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
  }
}

// The game writes whatever its entries hold, and the tables may hold values that name no member.
TEST(JsonSaveTest, EnumerationValuesThatNameNoMemberAreKept) {
  Save save = save_samples::RichSave();
  EquipItem& piece = *save.equipItems[0];
  piece.itemLevel = static_cast<ItemLevel>(6);
  piece.itemType = static_cast<ItemType>(-1);
  piece.equipType = static_cast<EquipType>(4);
  piece.atkType = static_cast<AtkType>(7);
  piece.identifyType = static_cast<IdentifyType>(INT32_MAX);
  piece.randomPassives[0].PassiveType = static_cast<PassiveType>(119);
  save.setting.equipWindowSortType = static_cast<EquipWindowSortType>(3);
  std::unique_ptr<Save> read = Trip(Text(save));
  ASSERT_TRUE(read);
  const EquipItem& back = *read->equipItems[0];
  EXPECT_EQ(static_cast<int32_t>(back.itemLevel), 6);
  EXPECT_EQ(static_cast<int32_t>(back.itemType), -1);
  EXPECT_EQ(static_cast<int32_t>(back.equipType), 4);
  EXPECT_EQ(static_cast<int32_t>(back.atkType), 7);
  EXPECT_EQ(static_cast<int32_t>(back.identifyType), INT32_MAX);
  EXPECT_EQ(static_cast<int32_t>(back.randomPassives[0].PassiveType), 119);
  EXPECT_EQ(static_cast<int32_t>(read->setting.equipWindowSortType), 3);
}

TEST(JsonSaveTest, TheCopySharesTheGamesEntries) {
  Save save = save_samples::RichSave();
  const JsonSave copy = CloudSave::SaveToJsonSave(save);
  EXPECT_EQ(copy.player, save.player);
  EXPECT_EQ(copy.roles, save.roles);
  EXPECT_EQ(copy.equipItems, save.equipItems);
  EXPECT_EQ(copy.buduis, save.buduis);
  EXPECT_FALSE(copy.isVip);
}

}  // namespace
