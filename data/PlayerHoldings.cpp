#include "data/PlayerHoldings.h"

namespace {

const PlayerHoldings* boundHoldings = nullptr;

}  // namespace

void PlayerHoldings::Bind(const PlayerHoldings* holdings) {
  boundHoldings = holdings;
}

int PlayerHoldings::HeldJinqian() {
  return boundHoldings ? boundHoldings->Jinqian() : 0;
}

int PlayerHoldings::HeldItemCount(int itemId) {
  return boundHoldings ? boundHoldings->ItemCount(itemId) : 0;
}
