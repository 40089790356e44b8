#include "engine/DrawListSnapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/DrawList.h"
#include "engine/Text.h"

using engine::GameObject;
using engine::Ref;

namespace {

// A picture and a label, drawn once; each case then changes one thing a player would see.
class DrawListSnapshotTest : public UiTest {
 protected:
  DrawListSnapshotTest() {
    picture_ = Widget("Picture", {0, 100}, {200, 120});
    picture_->GetComponent<engine::Image>()->SetSprite(engine::Sprite{"Textures/Icon/Sword", {64, 64}});
    label_ = GameObject::Create("Label", canvas_);
    label_->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 60});
    label_->AddComponent<engine::Text>()->SetText("进入游戏");
  }

  engine::Image& image() { return *picture_->GetComponent<engine::Image>(); }
  engine::Text& text() { return *label_->GetComponent<engine::Text>(); }

  const engine::DrawList& Build() {
    engine::BuildDrawList(list_);
    return list_;
  }

  Ref<GameObject> picture_, label_;
  engine::DrawList list_;
  engine::DrawListSnapshot snapshot_;
};

TEST_F(DrawListSnapshotTest, NothingMatchesBeforeAFrameIsTaken) {
  EXPECT_FALSE(snapshot_.Matches(Build()));
}

TEST_F(DrawListSnapshotTest, AnUnchangedTreeMatchesFrameAfterFrame) {
  snapshot_.Take(Build());
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_TRUE(snapshot_.Matches(Build())) << "frame " << frame;
  }
}

TEST_F(DrawListSnapshotTest, AClearedSnapshotMatchesNothing) {
  snapshot_.Take(Build());
  snapshot_.Clear();
  EXPECT_FALSE(snapshot_.Matches(Build()));
}

TEST_F(DrawListSnapshotTest, ASetBackChangeMatchesAgain) {
  snapshot_.Take(Build());
  text().SetText("更多");
  EXPECT_FALSE(snapshot_.Matches(Build()));
  text().SetText("进入游戏");
  EXPECT_TRUE(snapshot_.Matches(Build()));
}

// What a case changes: the picture's object, its image, the label's text.
struct Change {
  const char* name;
  void (*apply)(GameObject& picture, engine::Image& image, engine::Text& text);
};

class DrawListSnapshotChangeTest : public DrawListSnapshotTest,
                                   public ::testing::WithParamInterface<Change> {};

TEST_P(DrawListSnapshotChangeTest, AnyVisibleChangeNoLongerMatches) {
  snapshot_.Take(Build());
  GetParam().apply(*picture_, image(), text());
  EXPECT_FALSE(snapshot_.Matches(Build()));
  snapshot_.Take(Build());
  EXPECT_TRUE(snapshot_.Matches(Build())) << "the changed frame, once taken, matches";
}

// The widgets keep their sprite and text in place, so several of these change only what a kept
// pointer names.
const Change kChanges[] = {
    {"TextInPlace", [](GameObject&, engine::Image&, engine::Text& text) { text.SetText("更多"); }},
    {"FontSize", [](GameObject&, engine::Image&, engine::Text& text) { text.SetFontSize(40); }},
    {"Alignment", [](GameObject&, engine::Image&,
                     engine::Text& text) { text.SetAlignment(engine::TextAnchor::MiddleCenter); }},
    {"Wrap", [](GameObject&, engine::Image&, engine::Text& text) { text.SetWrap(false); }},
    {"RichText", [](GameObject&, engine::Image&, engine::Text& text) { text.SetRichText(false); }},
    {"GradientPreset", [](GameObject&, engine::Image&,
                          engine::Text& text) { text.SetGradientPreset("Fonts & Materials/Gold"); }},
    {"TextColour",
     [](GameObject&, engine::Image&, engine::Text& text) {
       text.SetColor({1, 0, 0, 1});
     }},
    {"SpriteInPlace",
     [](GameObject&, engine::Image& image, engine::Text&) {
       image.SetSprite(engine::Sprite{"Textures/Icon/Bow", {64, 64}});
     }},
    {"SpriteResized",
     [](GameObject&, engine::Image& image, engine::Text&) {
       image.SetSprite(engine::Sprite{"Textures/Icon/Sword", {64, 32}});
     }},
    {"SpriteRemoved",
     [](GameObject&, engine::Image& image, engine::Text&) { image.SetSprite(std::nullopt); }},
    {"FillAmount",
     [](GameObject&, engine::Image& image, engine::Text&) {
       image.SetFilled(true);
       image.SetFillAmount(0.5f);
     }},
    {"ImageColour",
     [](GameObject&, engine::Image& image, engine::Text&) {
       image.SetColor({1, 1, 1, 0.5f});
     }},
    {"Moved",
     [](GameObject& picture, engine::Image&, engine::Text&) {
       picture.rectTransform()->SetAnchoredPosition({0, 101});
     }},
    {"Hidden", [](GameObject& picture, engine::Image&, engine::Text&) { picture.SetActive(false); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, DrawListSnapshotChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
