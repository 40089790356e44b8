#include <gtest/gtest.h>

#include <functional>
#include "EngineFixture.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class Marker : public engine::Component {
 public:
  int value = 0;
};
class OtherMarker : public engine::Component {};

using GameObjectTest = EngineTest;

TEST_F(GameObjectTest, DeactivatingAParentHidesTheSubtreeAndKeepsEachChildsFlag) {
  Ref<GameObject> root = GameObject::Create("Root");
  Ref<GameObject> child = GameObject::Create("Child", root);
  Ref<GameObject> grandchild = GameObject::Create("Grandchild", child);
  grandchild->SetActive(false);

  root->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(grandchild->activeInHierarchy());

  root->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_FALSE(grandchild->activeInHierarchy()) << "its own flag is still off";
  EXPECT_FALSE(grandchild->activeSelf());
}

TEST_F(GameObjectTest, FindWalksChildPathsThroughInactiveObjects) {
  Ref<GameObject> canvas = GameObject::Create("Canvas");
  Ref<GameObject> windows = GameObject::Create("Windows", canvas);
  Ref<GameObject> menu = GameObject::Create("MenuWindow", windows);
  Ref<GameObject> button = GameObject::Create("EnterBtn", menu);
  menu->SetActive(false);

  EXPECT_EQ(canvas->Find("Windows/MenuWindow/EnterBtn"), button);
  EXPECT_EQ(canvas->Find(""), canvas);
  EXPECT_FALSE(canvas->Find("Windows/Missing"));
  EXPECT_FALSE(canvas->Find("Windows/MenuWindow/EnterBtn/Deeper"));
  EXPECT_EQ(button->Path(), "Canvas/Windows/MenuWindow/EnterBtn");
}

TEST_F(GameObjectTest, SiblingOrderCanBeChanged) {
  Ref<GameObject> parent = GameObject::Create("Parent");
  Ref<GameObject> a = GameObject::Create("A", parent);
  Ref<GameObject> b = GameObject::Create("B", parent);
  Ref<GameObject> c = GameObject::Create("C", parent);

  a->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(parent->GetChild(2), a);
  EXPECT_EQ(a->GetSiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), c);
  EXPECT_EQ(parent->GetChild(1), b);
  b->SetSiblingIndex(99);
  EXPECT_EQ(parent->GetChild(2), b);
  EXPECT_FALSE(parent->GetChild(3));
}

TEST_F(GameObjectTest, WorldPositionComposesParentTransforms) {
  Ref<GameObject> parent = GameObject::Create("Parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalRotationZ(90);
  Ref<GameObject> child = GameObject::Create("Child", parent);
  child->SetLocalPosition({1, 0, -1});

  Vector3 world = child->position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  EXPECT_FLOAT_EQ(world.z, -1);

  child->SetPosition({10, 4, 0});
  EXPECT_NEAR(child->localPosition().x, 2, 1e-4);
  EXPECT_NEAR(child->localPosition().y, 0, 1e-4);
}

// Grand (10, 0) > Parent (1, 0) > Child (1, 0): the child starts at (12, 0).
struct AncestorChange {
  const char* what;
  std::function<void(GameObject& grand, GameObject& parent)> change;
  Vector3 child;
};

TEST_F(GameObjectTest, AWorldPositionReadBeforeAnAncestorChangesFollowsTheChange) {
  const AncestorChange cases[] = {
      {"grand moves",
       [](GameObject& g, GameObject&) {
         g.SetLocalPosition({0, 5, 2});
       },
       {2, 5, 2}},
      {"grand placed in world",
       [](GameObject& g, GameObject&) {
         g.SetPosition({-3, 1, 0});
       },
       {-1, 1, 0}},
      {"grand scales",
       [](GameObject& g, GameObject&) {
         g.SetLocalScale({2, 3, 1});
       },
       {14, 0, 0}},
      {"grand turns", [](GameObject& g, GameObject&) { g.SetLocalRotationZ(90); }, {10, 2, 0}},
      {"parent moves",
       [](GameObject&, GameObject& p) {
         p.SetLocalPosition({0, -1, 0});
       },
       {11, -1, 0}},
      {"parent leaves grand", [](GameObject&, GameObject& p) { p.SetParent(nullptr, false); }, {2, 0, 0}},
  };
  for (const AncestorChange& c : cases) {
    Ref<GameObject> grand = GameObject::Create("Grand");
    grand->SetLocalPosition({10, 0, 0});
    Ref<GameObject> parent = GameObject::Create("Parent", grand);
    parent->SetLocalPosition({1, 0, 0});
    Ref<GameObject> child = GameObject::Create("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    ASSERT_NEAR(child->position().x, 12, 1e-5) << c.what;

    c.change(*grand, *parent);
    Vector3 world = child->position();
    EXPECT_NEAR(world.x, c.child.x, 1e-5) << c.what;
    EXPECT_NEAR(world.y, c.child.y, 1e-5) << c.what;
    EXPECT_FLOAT_EQ(world.z, c.child.z) << c.what;
    engine::DestroyImmediate(grand);
    engine::DestroyImmediate(parent);
  }
}

TEST_F(GameObjectTest, AMovedChainGivesTheSameBitsAsAChainBuiltInPlace) {
  Ref<GameObject> parent = GameObject::Create("Parent");
  parent->SetLocalPosition({0.1f, 0.7f, 0});
  parent->SetLocalScale({-1, 1, 1});
  Ref<GameObject> child = GameObject::Create("Child", parent);
  child->SetLocalPosition({0.3f, -2.9f, 0});
  child->position();
  parent->SetLocalPosition({-2.3f, 4.1f, 0});
  child->SetLocalPosition({0.17f, 0.33f, 0});

  Ref<GameObject> freshParent = GameObject::Create("FreshParent");
  freshParent->SetLocalPosition({-2.3f, 4.1f, 0});
  freshParent->SetLocalScale({-1, 1, 1});
  Ref<GameObject> freshChild = GameObject::Create("FreshChild", freshParent);
  freshChild->SetLocalPosition({0.17f, 0.33f, 0});
  EXPECT_EQ(child->position().x, freshChild->position().x);
  EXPECT_EQ(child->position().y, freshChild->position().y);
}

TEST_F(GameObjectTest, AnObjectBelowALayoutRectangleFollowsTheRectangle) {
  Ref<GameObject> panel = GameObject::Create("Panel");
  Ref<GameObject> marker = GameObject::Create("Marker", panel);
  marker->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(marker->position().x, 1, 1e-5);

  // Added after the read: from then on the panel's layout places the marker.
  Ref<engine::RectTransform> rect = panel->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({5, 2});
  EXPECT_NEAR(marker->position().x, 6, 1e-5);
  rect->SetAnchoredPosition({-4, 0});
  EXPECT_NEAR(marker->position().x, -3, 1e-5);
  EXPECT_NEAR(marker->position().y, 0, 1e-5);
}

TEST_F(GameObjectTest, SetParentKeepsWorldPositionUnlessAskedNotTo) {
  Ref<GameObject> a = GameObject::Create("A");
  a->SetLocalPosition({5, 5, 0});
  Ref<GameObject> b = GameObject::Create("B");
  b->SetLocalPosition({1, 2, 0});

  b->SetParent(a);
  EXPECT_EQ(b->parent(), a);
  EXPECT_NEAR(b->position().x, 1, 1e-5);
  EXPECT_NEAR(b->localPosition().x, -4, 1e-5);

  Ref<GameObject> c = GameObject::Create("C");
  c->SetLocalPosition({1, 2, 0});
  c->SetParent(a, false);
  EXPECT_NEAR(c->position().x, 6, 1e-5);
}

TEST_F(GameObjectTest, SetParentRefusesACycle) {
  Ref<GameObject> a = GameObject::Create("A");
  Ref<GameObject> b = GameObject::Create("B", a);
  a->SetParent(b);
  EXPECT_FALSE(a->parent());
  EXPECT_EQ(b->parent(), a);
  EXPECT_TRUE(LoggedContaining("descendant"));
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentHidesTheObject) {
  Ref<GameObject> hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  Ref<GameObject> item = GameObject::Create("Item");
  item->SetParent(hidden);
  EXPECT_FALSE(item->activeInHierarchy());
  item->SetParent(nullptr);
  EXPECT_TRUE(item->activeInHierarchy());
}

TEST_F(GameObjectTest, ComponentQueries) {
  Ref<GameObject> root = GameObject::Create("Root");
  Ref<GameObject> active = GameObject::Create("Active", root);
  Ref<GameObject> inactive = GameObject::Create("Inactive", root);
  inactive->SetActive(false);
  Ref<Marker> onActive = active->AddComponent<Marker>();
  Ref<Marker> onInactive = inactive->AddComponent<Marker>();
  inactive->AddComponent<OtherMarker>();

  EXPECT_EQ(active->GetComponent<Marker>(), onActive);
  EXPECT_FALSE(active->GetComponent<OtherMarker>());
  EXPECT_EQ(inactive->GetComponent<Marker>(), onInactive) << "GetComponent ignores activity";
  EXPECT_FALSE(root->GetComponent<Marker>());

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), onActive);
  EXPECT_FALSE(root->GetComponentInChildren<OtherMarker>());
  EXPECT_TRUE(root->GetComponentInChildren<OtherMarker>(true));

  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  auto all = root->GetComponentsInChildren<Marker>(true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], onActive);
  EXPECT_EQ(all[1], onInactive);
  EXPECT_EQ(root->GetComponentsInChildren<engine::Component>(true).size(), 3u);
}

}  // namespace
