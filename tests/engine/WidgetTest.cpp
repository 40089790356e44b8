#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Driver.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/Properties.h"
#include "engine/RichText.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/TextMeasurer.h"
#include "engine/Toggle.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

using WidgetTest = UiTest;

struct RichCase {
  const char* text;
  std::vector<engine::TextRun> runs;
};

TEST(RichTextTest, SplitsColourRuns) {
  const Color base{0, 0, 0, 1};
  const Color red{1, 0, 0, 1};
  const Color orange{195.0f / 255, 88.0f / 255, 11.0f / 255, 1};
  const std::vector<RichCase> cases = {
      {"plain", {{"plain", base}}},
      {"a<color=red>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
      {"exp + 5\n<color=#c3580b>等级提升</color>", {{"exp + 5\n", base}, {"等级提升", orange}}},
      {"<color=red>open", {{"open", red}}},
      {"<color=nonsense>x</color>", {{"<color=nonsense>x</color>", base}}},
      {"1 < 2 </color>", {{"1 < 2 </color>", base}}},
      {"<color=#ff000080>half</color>", {{"half", Color{1, 0, 0, 128.0f / 255}}}},
  };
  for (const RichCase& c : cases) {
    EXPECT_EQ(engine::ParseRichText(c.text, base), c.runs) << c.text;
  }
  EXPECT_EQ(engine::StripRichText("<color=red>金钱</color>不足"), "金钱不足");
}

TEST(TextMeasurerTest, CjkGlyphsAreFullWidthOthersHalf) {
  engine::ApproximateTextMeasurer measurer;
  EXPECT_EQ(measurer.Measure("金钱", 30, 0), (Vector2{60, 36}));
  EXPECT_EQ(measurer.Measure("Lv10", 30, 0), (Vector2{60, 36}));
  EXPECT_EQ(measurer.Measure("一二三四五", 20, 50), (Vector2{40, 72})) << "wraps before the third glyph";
  EXPECT_EQ(measurer.Measure("a\nbb", 20, 0), (Vector2{20, 48}));
  EXPECT_EQ(measurer.Measure("", 20, 0), (Vector2{0, 0}));
}

TEST_F(WidgetTest, TextPreferredSizeUsesTheMeasurerAndTheRectWidth) {
  Ref<GameObject> object = Widget("Desc", {0, 0}, {460, 100});
  Ref<engine::Text> text = object->AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetText("<color=red>" + std::string(30 * 3, 'x') + "</color>");  // 90 half-width glyphs
  EXPECT_FLOAT_EQ(text->preferredWidth(), 900);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 24) << "wrapped at 460";
  text->SetWrap(false);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
}

TEST_F(WidgetTest, ImageFillAmountIsClampedAndNativeSizeFollowsTheSprite) {
  Ref<GameObject> object = Widget("Bar", {0, 0}, {10, 10});
  Ref<engine::Image> image = object->GetComponent<engine::Image>();
  image->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  image->SetFillAmount(-2);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
  image->SetNativeSize();
  EXPECT_EQ(object->rectTransform()->size(), (Vector2{10, 10})) << "no sprite, no change";
  image->SetSprite(engine::Sprite{"Textures/Role/X", {64, 128}});
  image->SetNativeSize();
  EXPECT_EQ(object->rectTransform()->size(), (Vector2{64, 128}));
}

TEST_F(WidgetTest, AnchorsStretchWithTheParent) {
  Ref<GameObject> panel = Widget("Panel", {0, 0}, {600, 900});
  Ref<GameObject> fill = Widget("Fill", {0, 0}, {-20, -20}, panel);
  auto rect = fill->rectTransform();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  EXPECT_EQ(rect->size(), (Vector2{580, 880}));
  panel->rectTransform()->SetHeight(600);
  EXPECT_EQ(rect->size(), (Vector2{580, 580}));
  EXPECT_EQ(panel->rectTransform()->size(), (Vector2{600, 600}));

  Ref<GameObject> corner = Widget("Corner", {10, -10}, {50, 50}, panel);
  corner->rectTransform()->SetAnchorMin({0, 1});
  corner->rectTransform()->SetAnchorMax({0, 1});
  corner->rectTransform()->SetPivot({0, 1});
  engine::Rect screen = corner->rectTransform()->ScreenRect();
  EXPECT_FLOAT_EQ(screen.x, 540 - 300 + 10);
  EXPECT_FLOAT_EQ(screen.yMax(), 960 + 300 - 10);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndTheDriverTogglesLikeATap) {
  Ref<GameObject> tabs = Widget("Tabs", {0, 0}, {600, 100});
  tabs->AddComponent<engine::ToggleGroup>();
  std::vector<Ref<engine::Toggle>> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    std::string name = "Tab" + std::to_string(i);
    Ref<GameObject> tab =
        Widget(name.c_str(), {-200.0f + 200.0f * static_cast<float>(i), 0}, {180, 100}, tabs);
    Ref<engine::Toggle> toggle = tab->AddComponent<engine::Toggle>();
    toggle->SetGroup(tabs->GetComponent<engine::ToggleGroup>());
    toggle->onValueChanged.AddListener(
        [&changes, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    toggles.push_back(toggle);
  }
  toggles[0]->SetIsOn(true);
  engine::Driver driver(engine_);
  ASSERT_TRUE(driver.Toggle("Tabs/Tab2"));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  ASSERT_TRUE(driver.Toggle("Tabs/Tab2"));
  EXPECT_TRUE(toggles[2]->isOn()) << "a group without switch-off keeps one on";
  EXPECT_EQ(changes, (std::vector<std::string>{"Tab0+", "Tab0-", "Tab2+"}));
  EXPECT_FALSE(driver.Toggle("Tabs")) << "not a toggle";
}

TEST_F(WidgetTest, InputFieldLimitsCharactersAndReportsEdits) {
  Ref<GameObject> object = Widget("CodeInput", {0, 0}, {400, 80});
  Ref<engine::InputField> field = object->AddComponent<engine::InputField>();
  Ref<GameObject> label = Widget("Text", {0, 0}, {400, 80}, object);
  label->GetComponent<engine::Image>()->SetRaycastTarget(false);
  label->AddComponent<engine::Text>()->SetRaycastTarget(false);
  Ref<GameObject> placeholder = Widget("Placeholder", {0, 0}, {400, 80}, object);
  placeholder->GetComponent<engine::Image>()->SetRaycastTarget(false);
  field->SetCharacterLimit(4);
  std::vector<std::string> changed, ended;
  field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  engine::Driver driver(engine_);
  ASSERT_TRUE(driver.Type("CodeInput", "礼包ab12"));
  EXPECT_EQ(field->text(), "礼包ab");
  EXPECT_EQ(changed, (std::vector<std::string>{"礼包ab"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"礼包ab"}));
  EXPECT_EQ(driver.ReadText("CodeInput/Text"), "礼包ab");
  EXPECT_FALSE(placeholder->activeSelf());
  field->BackspaceFromUser();
  EXPECT_EQ(field->text(), "礼包a");
  EXPECT_EQ(engine::LimitCodePoints("abc", 0), "abc");
}

TEST_F(WidgetTest, VerticalLayoutStacksActiveChildrenAndFitsTheContent) {
  Ref<GameObject> content = Widget("Content", {0, 0}, {500, 10});
  content->rectTransform()->SetPivot({0.5f, 1});
  Ref<engine::LayoutGroup> layout = content->AddComponent<engine::LayoutGroup>();
  engine::Properties properties(nlohmann::json{{"spacing", {0, 10}}, {"fitContent", true}}, "test");
  layout->Configure(properties);
  ASSERT_TRUE(properties.UnreadKeys().empty());
  for (int i = 0; i < 3; ++i) Widget(("Cell" + std::to_string(i)).c_str(), {0, 0}, {500, 100}, content);
  content->Find("Cell1")->SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(content->Find("Cell0")->rectTransform()->anchoredPosition().y, -50);
  EXPECT_FLOAT_EQ(content->Find("Cell2")->rectTransform()->anchoredPosition().y, -160);
  EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 210);
}

TEST_F(WidgetTest, ScrollRectNormalisedPositionMovesTheContentWithinItsEnds) {
  Ref<GameObject> scroll = Widget("ScrollView", {0, 0}, {400, 400});
  Ref<GameObject> viewport = Widget("Viewport", {0, 0}, {400, 400}, scroll);
  Ref<GameObject> content = Widget("Content", {0, 0}, {400, 1000}, viewport);
  auto rect = content->rectTransform();
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  Ref<engine::ScrollRect> scrollRect = scroll->AddComponent<engine::ScrollRect>();
  EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1);
  scrollRect->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 600);
  scrollRect->SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 600);
  scrollRect->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 0.5f);
}

}  // namespace
