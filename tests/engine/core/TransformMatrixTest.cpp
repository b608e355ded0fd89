// World matrices are kept between reads; every way of moving a transform (or one above it) must make
// the transforms below it read their new place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Each test gets the shared engine fixture, whose Step() runs a frame between the cases below.
class TransformMatrixTest : public EngineFixture {};

// The local-to-world matrix worked out from the local values alone, without anything kept.
glm::mat4 Fresh(const Transform* t) {
    // Each parent's matrix goes on the left, nearest parent first, so a leaf under middle under
    // root ends as root * middle * leaf. A transform without a parent skips the loop and returns
    // its local matrix.
    glm::mat4 m = t->LocalMatrix();
    for (const Transform* p = t->Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

// Compares per component with an absolute tolerance of 1e-4, as float rotations and products
// seldom come out exact.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(TransformMatrixTest, EveryKindOfMoveReachesTheTransformsBelow) {
    // The first three form a chain, root above middle above leaf. The fourth is a separate root
    // that serves as the new parent in the reparenting cases.
    struct Nodes {
        Transform *root, *middle, *leaf, *other;
    };
    struct Case {
        const char* name;
        std::function<void(Nodes&)> move;
    };
    // Each case makes one change at the leaf or above it. Moving root from (1, 2, 3) to (5, 0, 0),
    // for example, must shift the leaf's world position by (4, -2, -3).
    const std::vector<Case> cases = {
        {"root position",
         [](Nodes& n) {
             n.root->SetLocalPosition({5, 0, 0});
         }},
        {"middle rotation",
         [](Nodes& n) {
             n.middle->SetLocalRotation(QuatFromEuler({0, 90, 0}));
         }},
        {"middle euler angles",
         [](Nodes& n) {
             n.middle->SetLocalEulerAngles({30, 0, 10});
         }},
        {"root scale",
         [](Nodes& n) {
             n.root->SetLocalScale({2, 3, 4});
         }},
        {"middle turned",
         [](Nodes& n) {
             n.middle->Rotate({0, 0, 45});
         }},
        {"middle world position",
         [](Nodes& n) {
             n.middle->SetPosition({-3, 2, 1});
         }},
        {"middle world rotation",
         [](Nodes& n) {
             n.middle->SetRotation(QuatFromEuler({10, 20, 30}));
         }},
        {"leaf to another parent, keeping world",
         [](Nodes& n) { n.leaf->SetParent(n.other, Transform::Keep::World); }},
        {"leaf to another parent, keeping local",
         [](Nodes& n) { n.leaf->SetParent(n.other, Transform::Keep::Local); }},
        {"middle to another parent", [](Nodes& n) { n.middle->SetParent(n.other, Transform::Keep::Local); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nodes n;
        n.root = SceneObject::Create("root")->GetTransform();
        n.middle = SceneObject::Create("middle", n.root)->GetTransform();
        n.leaf = SceneObject::Create("leaf", n.middle)->GetTransform();
        n.other = SceneObject::Create("other")->GetTransform();
        // The leaf needs an offset from middle: at middle's origin, turning middle would not move
        // it and the check for movement would fail. The position and scale of other make a change
        // of parent visible too.
        n.root->SetLocalPosition({1, 2, 3});
        n.middle->SetLocalEulerAngles({0, 0, 90});
        n.leaf->SetLocalPosition({0, 1, 0});
        n.other->SetLocalPosition({0, 0, 7});
        n.other->SetLocalScale({0.5f, 0.5f, 0.5f});
        (void)n.leaf->Position();  // the leaf and everything above it now hold their matrices
        const glm::vec3 before = n.leaf->Position();
        c.move(n);
        // Column 3 of a glm matrix is its translation, so this compares the kept world position
        // with one rebuilt from local values.
        ExpectNear(n.leaf->Position(), glm::vec3(Fresh(n.leaf)[3]));
        ExpectNear(n.middle->Position(), glm::vec3(Fresh(n.middle)[3]));
        // Keeping world means the leaf stays put, so only the comparison with Fresh applies there.
        // The case is recognised by its text, which must stay the same in both places.
        if (std::string(c.name) != "leaf to another parent, keeping world") {
            const glm::vec3 after = n.leaf->Position();
            EXPECT_GT(glm::length(after - before), 1e-3f) << "the leaf should have moved";
        }
        // Whichever case ran, middle and leaf now hang below one of these two, which are the only
        // roots the case made.
        for (Transform* t : {n.root, n.other}) SceneObject::Destroy(t->GetSceneObject());
        Step();
    }
}

TEST_F(TransformMatrixTest, LayoutAfterTheParentResizesMovesTheChildren) {
    auto* parent = SceneObject::Create("panel", nullptr, TransformKind::Rect)->GetRectTransform();
    parent->sizeDelta = {200, 100};
    auto* child =
        SceneObject::Create("corner", parent->GetTransform(), TransformKind::Rect)->GetRectTransform();
    // Both anchors at (1, 1) pin the child to the parent's upper right corner. For a parent of 200
    // by 100 centred on the origin that corner is (100, 50).
    child->anchorMin = child->anchorMax = {1, 1};
    child->SetAnchoredPosition({0, 0});
    ExpectNear(child->Position(), {100, 50, 0});
    // The child is read again only after ApplyLayout has worked out its place from the new size:
    // half of 400 by 300 gives (200, 150).
    parent->sizeDelta = {400, 300};
    child->ApplyLayout();
    ExpectNear(child->Position(), {200, 150, 0});
    // The anchored position is measured from the anchor, so it stays zero while the world position
    // moves.
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(0, 0));
}
