#pragma once

#include <string>
#include <string_view>

#include "platform/NrbfGraph.h"

// Type names and member lists of the saved-game classes as the file records them: the game's
// classes in its own library, the generic lists as the runtime's List`1 with _items, _size and
// _version, enumerations as value types holding value__.
namespace save_schema {

inline constexpr std::string_view kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kEnumValue = "value__";

std::string IntListName();
std::string ListName(std::string_view elementClass);

platform::nrbf::MemberType Int();
platform::nrbf::MemberType Bool();
platform::nrbf::MemberType Text();
platform::nrbf::MemberType Enum(std::string_view name);
platform::nrbf::MemberType Record(std::string_view name);
platform::nrbf::MemberType IntList();
platform::nrbf::MemberType List(std::string_view elementClass);
platform::nrbf::MemberType IntArray();

platform::nrbf::ClassInfo EnumClass(std::string_view name);
platform::nrbf::ClassInfo IntListClass();
platform::nrbf::ClassInfo ListClass(std::string_view elementClass);
platform::nrbf::ClassInfo SaveClass();
platform::nrbf::ClassInfo RoleClass();
platform::nrbf::ClassInfo PlayerClass();
platform::nrbf::ClassInfo BuduiClass();
// PropItem and GemstoneItem add nothing to the members of Item.
platform::nrbf::ClassInfo ItemClass(std::string_view name);
platform::nrbf::ClassInfo MijiItemClass();
platform::nrbf::ClassInfo EquipItemClass();
platform::nrbf::ClassInfo SlotDataClass();
platform::nrbf::ClassInfo PassiveClass();
platform::nrbf::ClassInfo SettingClass();
platform::nrbf::ClassInfo AdDataClass();

}  // namespace save_schema
