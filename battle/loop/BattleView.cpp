/*
 * Holds the installed screen and falls back to a view that does nothing, so callers of Current
 * need no null check.
 */
#include "battle/loop/BattleView.h"

namespace {

BattleView nullView;
BattleView* installed = nullptr;

}  // namespace

void BattleView::Install(BattleView* view) {
  installed = view;
}

BattleView& BattleView::Current() {
  return installed ? *installed : nullView;
}
