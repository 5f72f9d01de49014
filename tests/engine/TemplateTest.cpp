/*
 * Tests how JSON templates become live game objects, using the small template files under
 * tests/engine/data. The Library fixture registers the engine's component kinds plus TestEnemy, a
 * kind defined here, and points a TemplateLibrary at that folder. Tests then load templates or
 * instantiate them into a Scene, and look at the resulting tree, its independence from other
 * copies, and the errors for bad files and paths.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

using namespace bw::engine;

namespace {

// A game-side component kind made from template data.
class TestEnemy : public ClonableComponent<TestEnemy> {
 public:
  explicit TestEnemy(int hpValue) : hp(hpValue) {}
  int hp;
  int awakeCalls = 0;
  bool childrenSeenInAwake = false;

 protected:
  void Awake() override {
    ++awakeCalls;
    // The whole tree is in place before anyone wakes.
    childrenSeenInAwake = Object().Parent() != nullptr || Object().FindChild("HitBox") != nullptr;
  }
};

struct Library {
  // Must stay declared before the library, which receives it on construction; members are
  // initialised in declaration order.
  ComponentRegistry registry;
  TemplateLibrary library{std::filesystem::path(BW_SOURCE_DIR) / "tests/engine/data/templates",
                          registry};
  Library() {
    registry.RegisterEngineKinds();
    registry.Register<TestEnemy>("TestEnemy", [](GameObject& o, const JsonReader& j) -> TestEnemy& {
      // The hp falls back to 1 when the template leaves it out, so the 120 expected below can only
      // come from the file.
      return o.AddComponent<TestEnemy>(j.Int("hp", 1));
    });
  }
  // Gives the message of the TemplateError, or an empty string if nothing was thrown. Exceptions
  // of other types pass through and fail the test.
  std::string ErrorOf(const std::string& path) {
    try {
      library.LoadTemplate(path);
    } catch (const TemplateError& e) {
      return e.what();
    }
    return "";
  }
};

}  // namespace

TEST(Templates, InstanceIsNamedAfterItsFileAndBuiltWhole) {
  Library lib;
  Scene scene;
  GameObject& enemy = lib.library.Instantiate(scene, "Enemys/Forest/1");
  EXPECT_EQ(enemy.Name(), "1");
  EXPECT_EQ(enemy.Layer(), 9);
  EXPECT_FLOAT_EQ(enemy.GetTransform().Position().y, -1.5f);
  ASSERT_NE(enemy.GetComponent<TestEnemy>(), nullptr);
  EXPECT_EQ(enemy.GetComponent<TestEnemy>()->hp, 120);
  EXPECT_EQ(enemy.GetComponent<TestEnemy>()->awakeCalls, 1);
  EXPECT_TRUE(enemy.GetComponent<TestEnemy>()->childrenSeenInAwake);
  EXPECT_EQ(enemy.GetComponent<Rigidbody2D>()->GetBodyType(), BodyType::Kinematic);
  GameObject* hitBox = enemy.Find("HitBox");
  ASSERT_NE(hitBox, nullptr);
  EXPECT_FALSE(hitBox->ActiveSelf());
  EXPECT_TRUE(hitBox->GetComponent<BoxCollider2D>()->IsTrigger());
  EXPECT_EQ(enemy.GetComponentsInChildren<TestEnemy>().size(), 2u);
  EXPECT_EQ(scene.Physics().BodyCount(), 1u);  // the hidden hit box has no body
}

TEST(Templates, InstancesAreIndependentOfEachOtherAndOfTheTemplate) {
  Library lib;
  Scene scene;
  GameObject& parent = scene.CreateObject("Field");
  parent.GetTransform().SetPosition({10, 0, 0});
  GameObject& a = lib.library.Instantiate(scene, "Enemys/Forest/1", &parent);
  GameObject& b = lib.library.Instantiate(scene, "Enemys/Forest/1");
  EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 10.0f);  // placement is local to the parent
  a.GetComponent<TestEnemy>()->hp = 5;
  a.Find("HitBox")->SetActive(true);
  a.SetName("renamed");
  GameObject& c = lib.library.Instantiate(scene, "Enemys/Forest/1");
  // b was made before a was changed and c after it, so b catches state shared between instances
  // and c catches changes that leaked into the template.
  for (GameObject* o : {&b, &c}) {
    EXPECT_EQ(o->GetComponent<TestEnemy>()->hp, 120);
    EXPECT_FALSE(o->Find("HitBox")->ActiveSelf());
    EXPECT_EQ(o->Name(), "1");
  }
  // A copy of a live instance is independent too.
  GameObject& d = scene.Instantiate(a);
  d.GetComponent<TestEnemy>()->hp = 99;
  EXPECT_EQ(a.GetComponent<TestEnemy>()->hp, 5);
  EXPECT_TRUE(d.Find("HitBox")->ActiveSelf());
}

// Sorting the names as text would put "10" before "2".
TEST(Templates, FolderLoadsInNumericOrder) {
  Library lib;
  auto all = lib.library.LoadAllTemplates("Enemys/Forest");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name(), "1");
  EXPECT_EQ(all[1]->Name(), "2");
  EXPECT_EQ(all[2]->Name(), "10");
  // Loading treats absence as an ordinary answer: a missing folder gives an empty list and a
  // missing template a null pointer. Instantiate, which has to return an object, throws instead,
  // as tested further down.
  EXPECT_TRUE(lib.library.LoadAllTemplates("Enemys/Nowhere").empty());
  EXPECT_EQ(lib.library.LoadTemplate("Maps/Forest/99"), nullptr);
  // Equal pointers mean that a second load returns the template already held, not a fresh parse.
  EXPECT_EQ(lib.library.LoadTemplate("Enemys/Forest/1"),
            lib.library.LoadTemplate("Enemys/Forest/1"));
}

TEST(Templates, ErrorsNameTheFileAndTheField) {
  Library lib;
  struct Case {
    std::string path;
    std::vector<std::string> parts;
  };
  // The first three cases are broken files, whose errors must name the file and, where the JSON
  // could be read, the path to the faulty field. The last two are paths refused for their form:
  // one climbs out with "..", the other is absolute.
  for (const auto& c : std::vector<Case>{
           {"Bad/UnknownType",
            {"UnknownType.json", "/children/0/components/1/type", "Flamethrower"}},
           {"Bad/WrongField", {"WrongField.json", "/components/0/size"}},
           {"Bad/NotJson", {"NotJson.json", "not valid JSON"}},
           {"../Enemys/Forest/1", {"'..'"}},
           {"/etc/passwd", {"not a relative path"}},
       }) {
    const std::string error = lib.ErrorOf(c.path);
    for (const auto& part : c.parts) {
      EXPECT_NE(error.find(part), std::string::npos) << c.path << " -> " << error;
    }
  }
  Scene scene;
  EXPECT_THROW(lib.library.Instantiate(scene, "Maps/Forest/99"), TemplateError);
  // The failed call must not leave a half-made object in the scene.
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(Templates, DefaultRootIsThePackagedFolder) {
  EXPECT_EQ(TemplateLibrary::DefaultRoot(),
            std::filesystem::path(BW_SOURCE_DIR) / "assets" / "templates");
}
