#pragma once

#include <atomic>
#include <mutex>

// The lazily created process-wide instance of a manager: class RoleManager : public Singleton<RoleManager>.
// Created on first use by a double-checked lock; a constructor that throws leaves no instance behind,
// so the next call tries again. The instance lives until the process ends.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    T* instance = _instance.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(mutex);
    instance = _instance.load(std::memory_order_relaxed);
    if (!instance) {
      // new rather than make_unique, so a manager may keep its constructor private to this friend.
      instance = new T();
      _instance.store(instance, std::memory_order_release);
    }
    return *instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static inline std::atomic<T*> _instance = nullptr;
  static inline std::mutex mutex;
};
