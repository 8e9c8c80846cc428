// Materials: the per-object copy a renderer makes (one block's "_Range" changes that block only),
// what clones and reassignments do to it, and material files as designers write them.
#include <gtest/gtest.h>

#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"
#include "support/JsonFixture.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {

// Builds the shared asset that the instance tests start from, a new one on each call so that no
// test sees another's changes. Its "_Range" is 1 because a float that was never set reads as 0,
// which lets a test tell the asset's value from a missing one. Tests hand it to renderers through
// Block, change a value through one renderer, then read the value back through the others and the
// asset.
MaterialRef Dissolve() {
    auto m = std::make_shared<Material>("Dissolve");
    m->SetFloat("_Range", 1);
    return MaterialRef(m, "materials/stone.json");
}

// Puts a renderer on a new object in the host's scene. The pointer is borrowed, so use it only
// while the host lives. Assigning the shared material makes no copy yet.
MeshRenderer* Block(HeadlessHost& host, const char* name, const MaterialRef& material) {
    auto* r = host.scene().CreateObject(name)->AddComponent<MeshRenderer>();
    r->sharedMaterial = material;
    return r;
}

TEST(MaterialInstance, SettingAPropertyOnOneBlockChangesThatBlockOnly) {
    HeadlessHost host;
    MaterialRef stone = Dissolve();
    MeshRenderer* a = Block(host, "A", stone);
    MeshRenderer* b = Block(host, "B", stone);
    EXPECT_EQ(a->drawnMaterial(), stone.get()) << "until asked, a renderer draws the shared asset";

    // Asking for material() is what makes the copy; drawnMaterial() above only reports what is in
    // use.
    Material* own = a->material();
    ASSERT_NE(own, stone.get());
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_FLOAT_EQ(own->GetFloat("_Range"), 1) << "the copy starts from the asset's values";
    // Written through the pointer and read through the renderer, which shows that the renderer's
    // getter looks at its own copy once there is one.
    own->SetFloat("_Range", 0.25f);
    EXPECT_FLOAT_EQ(a->GetFloat("_Range"), 0.25f);
    EXPECT_FLOAT_EQ(b->GetFloat("_Range"), 1);
    EXPECT_FLOAT_EQ(stone->GetFloat("_Range"), 1);
    EXPECT_EQ(a->drawnMaterial(), own);
    EXPECT_EQ(b->drawnMaterial(), stone.get());
    EXPECT_EQ(a->sharedMaterial.get(), stone.get()) << "the asset stays assigned";

    // Setting a value on the renderer makes its copy as well, without a call to material() first.
    // The two blocks and the asset now hold 0.25, 0.5 and 1.
    b->SetFloat("_Range", 0.5f);
    EXPECT_FLOAT_EQ(b->GetFloat("_Range"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("_Range"), 0.25f);
    EXPECT_FLOAT_EQ(stone->GetFloat("_Range"), 1);
}

TEST(MaterialInstance, CloneKeepsTheLookButNotTheSameCopy) {
    HeadlessHost host;
    MaterialRef stone = Dissolve();
    MeshRenderer* a = Block(host, "A", stone);
    // Gives the source its own copy before cloning, so the clone has to start at 0.3 and not at
    // the asset's 1.
    a->SetFloat("_Range", 0.3f);
    SceneObject* copy = host.scene().Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(c->GetFloat("_Range"), 0.3f);
    // If the clone pointed at the source's copy, this write would show up in the source, which
    // must stay at 0.3.
    c->SetFloat("_Range", 0.9f);
    EXPECT_FLOAT_EQ(a->GetFloat("_Range"), 0.3f);
    EXPECT_EQ(c->sharedMaterial.get(), stone.get());
}

TEST(MaterialInstance, AnotherSharedMaterialReplacesTheCopy) {
    HeadlessHost host;
    MeshRenderer* r = Block(host, "A", Dissolve());
    r->SetFloat("_Range", 0.1f);
    auto wood = std::make_shared<Material>("Standard");
    wood->SetColor(ColorRGBA{0.5f, 0.3f, 0.1f});
    // Only the field is assigned, with no call to tell the renderer. The next drawnMaterial() must
    // already give the new asset and the old copy must no longer count.
    r->sharedMaterial = MaterialRef(wood, "materials/wood.json");
    EXPECT_EQ(r->drawnMaterial(), wood.get());
    EXPECT_FALSE(r->hasOwnMaterial());
    Material* own = r->material();
    EXPECT_EQ(own->color(), wood->color()) << "the new copy is of the new asset";
    // The wood never sets "_Range", so 0 is the unset value; 0.1 here would mean the old copy
    // leaked into the new one.
    EXPECT_FLOAT_EQ(own->GetFloat("_Range"), 0) << "nothing of the old copy remains";
}

// Reading a property from a renderer with no material gives 0, while the first write creates a
// material with the "Standard" shader to hold the value.
TEST(MaterialInstance, RendererWithoutMaterialGetsAPlainOne) {
    HeadlessHost host;
    MeshRenderer* r = host.scene().CreateObject("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->drawnMaterial(), nullptr);
    EXPECT_FLOAT_EQ(r->GetFloat("_Range"), 0);
    r->SetFloat("_Range", 2);
    ASSERT_NE(r->drawnMaterial(), nullptr);
    EXPECT_EQ(r->drawnMaterial()->shader, "Standard");
    EXPECT_FLOAT_EQ(r->GetFloat("_Range"), 2);
}

TEST(MaterialFile, RendererNamesItsMeshAndMaterialInData) {
    test::TempAssetRoot root;
    // The file has to exist before the scene data below is placed, because the components there
    // name it by path. It also covers a comment line inside the JSON and both ways to write a
    // colour, a list of numbers and a hex string.
    root.Write("materials/sand.json", R"({
        // the sand blocks
        "shader": "Dissolve", "renderQueue": 2000,
        "floats": {"_Range": 1, "_EdgeWidth": 0.05},
        "colors": {"_Color": [0.9, 0.8, 0.5], "_EdgeColor": "#ff8000ff"},
        "textures": {"_MainTex": "textures/sand.png"}})");
    HeadlessHost host;
    SceneObject* block = test::PlaceFromJson(host.scene(), R"({"name": "Block", "children": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "materials/sand.json"}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "materials/sand.json"}]}]})");
    ASSERT_NE(block, nullptr);
    auto* a = block->Find("A")->GetComponent<MeshRenderer>();
    auto* b = block->Find("B")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a->sharedMaterial);
    EXPECT_EQ(a->sharedMaterial.get(), b->sharedMaterial.get()) << "one asset for every user";
    const Material& m = *a->sharedMaterial.get();
    EXPECT_EQ(m.shader, "Dissolve");
    EXPECT_FLOAT_EQ(m.GetFloat("_EdgeWidth"), 0.05f);
    // Three numbers in the file leave alpha at 1.
    EXPECT_EQ(m.GetColor("_Color"), (ColorRGBA{0.9f, 0.8f, 0.5f, 1}));
    // The hex pair 80 is 128, so green is 128/255, a little over a half.
    EXPECT_EQ(m.GetColor("_EdgeColor"), (ColorRGBA{1, 128.0f / 255, 0, 1}));
    EXPECT_EQ(m.GetTexture("_MainTex"), "textures/sand.png");
    ASSERT_TRUE(a->mesh);
    // A primitive named in data resolves to the same shared instance that code gets by name.
    EXPECT_EQ(a->mesh.get(), Mesh::Primitive("cube").get());
}

TEST(MaterialFile, BadFilesAreRefusedWithThePlace) {
    struct Case {
        const char* text;
        const char* expected;  // part of the reason
    };
    // Each expected text is only a part of the message: the keys leading to the fault joined by
    // slashes, or the line number when the text is not valid JSON at all.
    const Case cases[] = {
        {R"({"shader": "Standard", "floats": {"_Range": "high"}})", "/floats/_Range"},
        {R"({"shader": "Standard", "colours": {}})", "/colours: unknown key"},
        {R"({"shader": ""})", "/shader"},
        {R"({"colors": {"_Color": [2, 0, 0]}})", "/colors/_Color"},
        {R"({"floats": [1, 2]})", "/floats: expected an object"},
        {R"({"textures": {"_MainTex": "../../etc/passwd"}})", "/textures/_MainTex"},
        {R"({"renderQueue": 2.5})", "/renderQueue"},
        {R"({"shader": "Standard",})", "line 1"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the next.
        std::string error;
        EXPECT_EQ(Material::Parse(c.text, "bad", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace grove
