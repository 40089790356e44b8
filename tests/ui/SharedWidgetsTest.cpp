#include <string>

#include "CanvasFixture.h"
#include "engine/Image.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/Nav.h"

namespace {

class SharedWidgetsTest : public CanvasTest {
 protected:
  template <class T>
  engine::Ref<T> Make(const char* prefab) {
    engine::Ref<engine::GameObject> object = engine::Instantiate(prefab, canvas_);
    EXPECT_TRUE(object) << Logged();
    engine::Ref<T> widget = object ? object->GetComponent<T>() : nullptr;
    if (widget) widget->Init();
    return widget;
  }
  // The names of the badges shown.
  static std::string Shown(const engine::GameObject& badges) {
    std::string shown;
    for (int i = 0; i < badges.childCount(); ++i) {
      if (badges.GetChild(i)->activeSelf()) shown += badges.GetChild(i)->name();
    }
    return shown;
  }
};

TEST_F(SharedWidgetsTest, AtkTypeShowsTheOneBadgeOfTheFamily) {
  engine::Ref<AtkTypeUI> badge = Make<AtkTypeUI>("Prefabs/UI/AtkType");
  ASSERT_TRUE(badge);
  const std::pair<int, const char*> cases[] = {{0, "Quan"},  {1, "Jian"}, {2, "Dao"},
                                               {3, "Gun"},   {4, "Anqi"}, {5, "Qimen"},
                                               {6, "Yishu"}, {7, ""},     {-1, ""}};
  for (auto [value, shown] : cases) {
    SCOPED_TRACE(value);
    badge->Show(static_cast<AtkType>(3));
    badge->Show(static_cast<AtkType>(value));
    EXPECT_EQ(Shown(badge->owner()), shown);
  }
}

TEST_F(SharedWidgetsTest, GenderShowsTheOneBadgeOfTheGender) {
  engine::Ref<GenderTypeUI> badge = Make<GenderTypeUI>("Prefabs/UI/GenderType");
  ASSERT_TRUE(badge);
  const std::pair<int, const char*> cases[] = {{0, "Nan"}, {1, "Nv"}, {2, "Kui"}, {3, ""}, {-1, ""}};
  for (auto [value, shown] : cases) {
    SCOPED_TRACE(value);
    badge->Show(Gender::女);
    badge->Show(static_cast<Gender>(value));
    EXPECT_EQ(Shown(badge->owner()), shown);
  }
}

TEST_F(SharedWidgetsTest, NavSwitchesBetweenTheTabPictures) {
  engine::Ref<Nav> nav = Make<Nav>("Prefabs/UI/Nav");
  ASSERT_TRUE(nav);
  auto image = nav->GetComponent<engine::Image>();
  nav->Select();
  ASSERT_TRUE(image->sprite()) << "no picture " << Nav::SelectedSprite;
  EXPECT_EQ(image->sprite()->name, Nav::SelectedSprite);
  nav->Inferior();
  ASSERT_TRUE(image->sprite()) << "no picture " << Nav::InferiorSprite;
  EXPECT_EQ(image->sprite()->name, Nav::InferiorSprite);
}

}  // namespace
