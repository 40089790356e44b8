#include "support/LayoutCheck.h"

namespace {

using Kind = LayoutFault::Kind;

// What the layout check finds and is meant: the fault's kind,
// its path, the other widget's path ('*' for any run of characters), and why.
const LayoutAllowance kAllowances[] = {
    {Kind::Crowded, "*/NavBox/Nav*", "*/NavBox/Nav*", "the tabs of a tab bar join into one strip"},
    {Kind::Covered, "*/EquipWindow/Content/Xiake/*", "*/EquipWindow/Content/EquipBox/*",
     "the worn-piece and candidate panels open over the hero's sheet until closed, leaving the candidate "
     "list free to pick from"},
    {Kind::AcrossEdge, "Canvas/Battle/BattleWindow/ImportHp/Text",
     "Canvas/Battle/BattleWindow/ImportHp/Value", "the base's name is written on its own health bar"},
};

}  // namespace

std::span<const LayoutAllowance> LayoutAllowances() {
  return kAllowances;
}
