#pragma once

// What the player holds, for catalogue texts that show costs against it. The player state implements
// it and binds itself once it exists; until then every count reads 0.
class PlayerHoldings {
 public:
  virtual ~PlayerHoldings() = default;
  virtual int Jinqian() const = 0;
  virtual int ItemCount(int itemId) const = 0;

  // Null clears the binding.
  static void Bind(const PlayerHoldings* holdings);
  static int HeldJinqian();
  static int HeldItemCount(int itemId);
};
