#pragma once

#include <string_view>

// Every picture the game can ask for, in one place: the table columns that name pictures, and the
// pictures the code names itself. Layout files name theirs as "Textures/..." strings.
namespace tools {

// Placeholder size in pixels (square) for pictures of a folder.
struct PictureFolder {
  std::string_view folder;
  int size;
};

inline constexpr PictureFolder kPictureFolders[] = {
    {"Textures/Role/", 200},  {"Textures/SkillIcon/", 100}, {"Textures/Throw/", 48}, {"Textures/UI/", 100},
    {"Textures/Battle/", 64}, {"Textures/Unit/Side/", 256}, {"Textures/Unit/", 200},
};
inline constexpr int kDefaultPictureSize = 100;

// A column of a table (cells counted from 0, header row skipped) holding a picture name that the
// game loads from a folder.
struct PictureColumn {
  std::string_view table;
  int column;
  std::string_view folder;
};

inline constexpr PictureColumn kPictureColumns[] = {
    {"Role", 3, "Textures/Role/"},
    {"Skill", 2, "Textures/SkillIcon/"},
    {"Throw", 1, "Textures/Throw/"},
};

// Pictures named by the code: currency and item-kind icons, tab backgrounds, and the buff
// pictures of the battle atlas.
inline constexpr std::string_view kFixedPictures[] = {
    "Textures/Battle/Jinqian",
    "Textures/UI/Yuanbao",
    "Textures/UI/Exp",
    "Textures/UI/zhangIcon",
    "Textures/UI/wuqiIcon",
    "Textures/UI/daoIcon",
    "Textures/UI/gunIcon",
    "Textures/UI/anqiIcon",
    "Textures/UI/qimenIcon",
    "Textures/UI/yiIcon",
    "Textures/UI/fangjuIcon",
    "Textures/UI/xieziIcon",
    "Textures/UI/shipinIcon",
    "Textures/UI/mijiIcon",
    "Textures/UI/baoshiIcon",
    "Textures/UI/daojuIcon",
    "Textures/UI/Nav0",
    "Textures/UI/Nav1",
    "Textures/Battle/增加攻击",
    "Textures/Battle/增加防御",
    "Textures/Battle/增加攻速",
    "Textures/Battle/增加移速",
    "Textures/Battle/增加命中",
    "Textures/Battle/增加闪避",
    "Textures/Battle/减少攻击",
    "Textures/Battle/减少防御",
    "Textures/Battle/减少攻速",
    "Textures/Battle/减少移速",
    "Textures/Battle/减少恢复",
    "Textures/Battle/减少命中",
    "Textures/Battle/减少闪避",
    "Textures/Battle/封穴",
    "Textures/Battle/中毒",
    "Textures/Battle/魅惑",
    "Textures/Battle/致盲",
    "Textures/Battle/束缚",
    "Textures/Battle/晕眩",
    "Textures/Battle/重伤",
    "Textures/Battle/操控",
    // The plates under units on the field: side (colour) and kind (shape), and effects' hit boxes.
    "Textures/Unit/Side/我方英雄",
    "Textures/Unit/Side/我方首领",
    "Textures/Unit/Side/我方援兵",
    "Textures/Unit/Side/我方小兵",
    "Textures/Unit/Side/我方召唤物",
    "Textures/Unit/Side/敌方英雄",
    "Textures/Unit/Side/敌方首领",
    "Textures/Unit/Side/敌方援兵",
    "Textures/Unit/Side/敌方小兵",
    "Textures/Unit/Side/敌方召唤物",
    "Textures/Effect/Box",
};

// The battle field's ground: one picture the size of the whole grid (tools/FieldPainter.h).
inline constexpr std::string_view kGroundPicture = "Textures/Field/Ground";

// Backgrounds that carry a label of their own (tab buttons): tinted tiles without glyphs.
inline constexpr std::string_view kUnlabelledPictures[] = {"Textures/UI/Nav0", "Textures/UI/Nav1"};

// Item and currency pictures: the cells that show them give an item's quality by its name's colour,
// so these tiles share one neutral tint.
inline constexpr std::string_view kNeutralPictures[] = {
    "Textures/Battle/Jinqian", "Textures/UI/Jinqian",    "Textures/UI/Yuanbao",  "Textures/UI/Exp",
    "Textures/UI/zhangIcon",   "Textures/UI/wuqiIcon",   "Textures/UI/daoIcon",  "Textures/UI/gunIcon",
    "Textures/UI/anqiIcon",    "Textures/UI/qimenIcon",  "Textures/UI/yiIcon",   "Textures/UI/fangjuIcon",
    "Textures/UI/xieziIcon",   "Textures/UI/shipinIcon", "Textures/UI/mijiIcon", "Textures/UI/baoshiIcon",
    "Textures/UI/daojuIcon",
};

// Folders of the resource tree whose JSON files are scanned for "Textures/..." strings.
inline constexpr std::string_view kLayoutFolders[] = {"Prefabs", "Scenes", "Animations"};

}  // namespace tools
