#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"

namespace engine {

class Input;
class TextMeasurer;

// The object tree, the scene and one frame of the game. One engine is current at a time: the
// first use of Current() creates a process-wide one; constructing an Engine (the app, a test
// fixture) makes that one current until it is destroyed, which gives every test a fresh world.
//
// RunFrame(step) runs, in this fixed order:
//   0. when the engine awaits work (headless): waits until no awaited work is in flight
//      (AwaitedWork.h), so its outcome is in the queue of this frame,
//   1. the main-thread queue (work posted from other threads),
//   2. input: queued pointer events, widget picking and delivery, touch state,
//   3. Update of every active component,
//   4. one step of every running routine,
//   5. LateUpdate of every active component,
//   6. deferred destroys (OnDestroy, then the memory is freed),
//   7. a pending scene load (the old scene's roots go, the new tree is built, then Awake runs),
//   8. layout groups place their children.
// The back end then draws by reading the tree.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();

  // One frame with the given unscaled step in seconds.
  void RunFrame(float step);
  // Asks the back end to stop after the current frame.
  void Quit() { quitting_ = true; }
  bool IsQuitting() const { return quitting_; }
  // Headless back ends turn this on: a frame then begins only once the work the game waits on
  // has ended or timed out, so a run gives the same result however slow the network or the
  // machine. A real-time back end leaves it off.
  void SetAwaitWork(bool on) { awaitWork_ = on; }
  bool awaitsWork() const { return awaitWork_; }

  // Root objects of the loaded scene and of the objects that survive scene loads, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  RoutineScheduler& routines() { return routines_; }
  Input& input() { return *input_; }

  // --- Used by GameObject, Component and the scene functions. ---
  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  void RequestDestroy(GameObject& object);
  void DestroyImmediately(GameObject& object);
  // Queues a scene for the end of the frame; false (and logged) when no such scene exists.
  bool RequestSceneLoad(std::string path);
  void MarkPersistent(Ref<GameObject> object);
  void RegisterTicks(Component& component);
  // Runs Awake on each component that is alive, active in the hierarchy and not yet awake.
  void Awaken(const std::vector<Ref<Component>>& components);
  // While a tree is being built, Awake waits; EndTreeBuild wakes the finished tree.
  void BeginTreeBuild() { ++building_; }
  void EndTreeBuild(const std::vector<Ref<GameObject>>& roots);
  bool buildingTree() const { return building_ > 0; }

 private:
  friend class GameObject;
  std::unique_ptr<GameObject> DetachRoot(GameObject& object);
  void TickUpdates(std::vector<Ref<Component>>& list, bool late);
  void FlushDestroys();
  void LoadPendingScene();
  static void InvalidateSubtree(GameObject& object);
  static void CallOnDestroy(GameObject& object);

  Engine* previous_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<GameObject>> flushing_;
  std::vector<Ref<Component>> updaters_;
  std::vector<Ref<Component>> lateUpdaters_;
  RoutineScheduler routines_;
  std::unique_ptr<Input> input_;
  std::string activeSceneName_;
  std::string pendingScene_;
  bool quitting_ = false;
  bool awaitWork_ = false;
  int building_ = 0;
};

}  // namespace engine
