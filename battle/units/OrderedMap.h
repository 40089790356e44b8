#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// A small map that keeps its keys in insertion order, so iterating it is as deterministic as the
// order things happened in. Linear look-up: it holds a handful of entries.
template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  Value* Find(const Key& key) {
    for (Entry& entry : _entries) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(const Key& key) const { return Find(key) != nullptr; }
  // The entry of key, appended with a default value when new.
  Value& operator[](const Key& key) {
    if (Value* value = Find(key)) return *value;
    return _entries.emplace_back(key, Value{}).second;
  }
  bool Erase(const Key& key) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&key](const Entry& e) { return e.first == key; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
  }
  void Clear() { _entries.clear(); }
  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};
