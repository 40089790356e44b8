#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Ref;

namespace {

std::vector<std::string> awakeOrder;

class Probe : public engine::Component {
 public:
  void Configure(engine::Properties& properties) override {
    properties.Read("label", label);
    properties.Read("count", count);
  }
  void Awake() override {
    awakeOrder.push_back(label);
    // The whole tree exists before any creation hook runs.
    childrenAtAwake = owner().childCount();
    siblingsAtAwake = owner().parentObject() ? owner().parentObject()->childCount() : 0;
  }
  std::string label;
  int count = 0;
  int childrenAtAwake = -1;
  int siblingsAtAwake = -1;
};

class LayoutLoaderTest : public ResourceTest {
 protected:
  LayoutLoaderTest() {
    engine::RegisterComponent<Probe>("Probe");
    awakeOrder.clear();
  }
  std::vector<std::string> Errors(const std::string& path) { return engine::CheckLayout(path); }
  static bool AnyContains(const std::vector<std::string>& lines, const std::string& a,
                          const std::string& b = "") {
    for (const auto& line : lines) {
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LayoutLoaderTest, InstantiateBuildsTheTreeBeforeAnyAwake) {
  Write("Prefabs/Panel.json", R"({
    "name": "Panel", "position": [1, 2, 3],
    "components": [{"type": "Probe", "label": "panel"}],
    "children": [
      {"name": "First", "components": [{"type": "Probe", "label": "first", "count": 4}]},
      {"name": "Second", "active": false, "components": [{"type": "Probe", "label": "second"}]}
    ]})");
  Ref<GameObject> panel = engine::Instantiate("Prefabs/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->name(), "Panel");
  EXPECT_EQ(panel->localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(awakeOrder, (std::vector<std::string>{"panel", "first"})) << "inactive nodes wait";
  EXPECT_EQ(panel->GetComponent<Probe>()->childrenAtAwake, 2);
  EXPECT_EQ(panel->Find("First")->GetComponent<Probe>()->siblingsAtAwake, 2);
  EXPECT_EQ(panel->Find("First")->GetComponent<Probe>()->count, 4);
  EXPECT_FALSE(panel->Find("Second")->activeSelf());
}

TEST_F(LayoutLoaderTest, InstantiateUnderAParent) {
  Write("Prefabs/Cell.json", R"({"name": "Cell", "rect": {"sizeDelta": [200, 80]}})");
  Ref<GameObject> list = GameObject::Create("List");
  Ref<GameObject> a = engine::Instantiate("Prefabs/Cell", list);
  Ref<GameObject> b = engine::Instantiate("Prefabs/Cell", list);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(list->childCount(), 2);
  EXPECT_EQ(b->parent(), list);
  ASSERT_TRUE(a->GetComponent<engine::RectTransform>());
  EXPECT_EQ(a->GetComponent<engine::RectTransform>()->size(), (engine::Vector2{200, 80}));
}

TEST_F(LayoutLoaderTest, UseCopiesATemplateAndRepeatExpandsNames) {
  Write("Prefabs/UI/Slot.json", R"({
    "name": "Slot",
    "components": [{"type": "Probe", "label": "slot", "count": 1}],
    "children": [{"name": "RoleImage"}, {"name": "Border", "active": false}]})");
  Write("Prefabs/Formation.json", R"({
    "name": "Formation",
    "children": [
      {"name": "ZhenrongItem{i}", "use": "Prefabs/UI/Slot", "repeat": 5,
       "components": [{"type": "Probe", "label": "item{i}"}],
       "children": [{"name": "Border", "active": true}, {"name": "Extra"}]},
      {"name": "Page{i}", "repeat": {"count": 2, "start": 0}}
    ]})");
  Ref<GameObject> formation = engine::Instantiate("Prefabs/Formation");
  ASSERT_TRUE(formation);
  ASSERT_EQ(formation->childCount(), 7);
  EXPECT_EQ(formation->GetChild(0)->name(), "ZhenrongItem1");
  EXPECT_EQ(formation->GetChild(4)->name(), "ZhenrongItem5");
  EXPECT_EQ(formation->GetChild(5)->name(), "Page0");
  EXPECT_EQ(formation->GetChild(6)->name(), "Page1");
  Ref<GameObject> third = formation->Find("ZhenrongItem3");
  ASSERT_TRUE(third->Find("RoleImage"));
  EXPECT_TRUE(third->Find("Border")->activeSelf()) << "the using node overrides the template's child";
  EXPECT_TRUE(third->Find("Extra"));
  EXPECT_EQ(third->childCount(), 3);
  Ref<Probe> probe = third->GetComponent<Probe>();
  EXPECT_EQ(probe->label, "item3");
  EXPECT_EQ(probe->count, 1) << "template values stay where not overridden";
}

TEST_F(LayoutLoaderTest, StylesGiveDefaultsThatTheNodeOverrides) {
  Write("Layouts/Styles.json", R"({"Big": {"Probe": {"count": 9, "label": "styled"}}})");
  Write("Prefabs/Styled.json", R"({"name": "Styled", "style": "Big",
    "components": [{"type": "Probe", "label": "own"}]})");
  Ref<GameObject> styled = engine::Instantiate("Prefabs/Styled");
  ASSERT_TRUE(styled);
  EXPECT_EQ(styled->GetComponent<Probe>()->count, 9);
  EXPECT_EQ(styled->GetComponent<Probe>()->label, "own");
}

struct BadLayout {
  const char* name;
  const char* text;
  const char* expected;  // part of the message, beside the file name
  const char* node;      // node path the message names
};

class LayoutErrorTest : public LayoutLoaderTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(LayoutErrorTest, IsRejectedWithFileAndNode) {
  const BadLayout& bad = GetParam();
  Write("Prefabs/Bad.json", bad.text);
  Write("Layouts/Styles.json", R"({"Known": {}})");
  std::vector<std::string> errors = Errors("Prefabs/Bad");
  ASSERT_FALSE(errors.empty());
  EXPECT_TRUE(AnyContains(errors, "Prefabs/Bad.json", bad.expected)) << errors.front();
  EXPECT_TRUE(AnyContains(errors, bad.node, bad.expected)) << errors.front();

  // Instantiate creates nothing at all and logs the same.
  EXPECT_FALSE(engine::Instantiate("Prefabs/Bad"));
  EXPECT_TRUE(engine_.roots().empty());
  EXPECT_TRUE(awakeOrder.empty());
  EXPECT_TRUE(LoggedContaining(bad.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutErrorTest,
    ::testing::Values(
        BadLayout{"UnknownNodeKey", R"({"name": "Root", "children": [{"name": "Child", "colour": 1}]})",
                  "unknown key \"colour\"", "Root/Child"},
        BadLayout{"DuplicateSibling", R"({"name": "Root", "children": [{"name": "A"}, {"name": "A"}]})",
                  "two children named \"A\"", "Root"},
        BadLayout{"RepeatMakesDuplicates", R"({"name": "Root", "children": [{"name": "Same", "repeat": 2}]})",
                  "two children named \"Same\"", "Root"},
        BadLayout{
            "UnknownComponentProperty",
            R"({"name": "Root", "children": [{"name": "P", "components": [{"type": "Probe", "lable": "x"}]}]})",
            "unknown key \"lable\"", "Root/P"},
        BadLayout{"WrongType", R"({"name": "Root", "components": [{"type": "Probe", "count": "three"}]})",
                  "\"count\" must be a whole number", "Root"},
        BadLayout{"UnknownComponent", R"({"name": "Root", "components": [{"type": "Nope"}]})",
                  "unknown component \"Nope\"", "Root"},
        BadLayout{"UnknownRectKey", R"({"name": "Root", "rect": {"size": [1, 2]}})",
                  "unknown rect key \"size\"", "Root"},
        BadLayout{"MissingTemplate",
                  R"({"name": "Root", "children": [{"name": "X", "use": "Prefabs/None"}]})",
                  "cannot use \"Prefabs/None\"", "Root/X"},
        BadLayout{"UnknownStyle",
                  R"({"name": "Root", "style": "Unknown", "components": [{"type": "Probe"}]})",
                  "unknown style \"Unknown\"", "Root"},
        BadLayout{"DuplicateJsonKey", R"({"name": "Root", "active": true, "active": false})",
                  "key \"active\" appears twice", "Prefabs/Bad.json"},
        BadLayout{"NotJson", R"({"name": "Root",)", "not valid JSON", "Prefabs/Bad.json"},
        BadLayout{"NamelessNode", R"({"name": "Root", "children": [{"active": true}]})", "needs a \"name\"",
                  "Root"},
        BadLayout{"SelfUse", R"({"name": "Root", "children": [{"name": "Loop", "use": "Prefabs/Bad"}]})",
                  "uses itself", "Prefabs/Bad.json"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

TEST_F(LayoutLoaderTest, MissingPrefabIsReported) {
  EXPECT_FALSE(engine::Instantiate("Prefabs/Nowhere"));
  EXPECT_TRUE(LoggedContaining("Prefabs/Nowhere.json: no such layout file"));
}

}  // namespace
