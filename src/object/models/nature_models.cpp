// The anchors of the plants, mushrooms, quartz crystals and mega stalks: one-part objects (the largest stalk has two) with their spheres and shadows.
#include "object/models/nature_models.h"

#include <string>

namespace Models
{

namespace
{

using SphereList = std::vector<std::pair<Math::Vector, float>>;

//! Plants and mushrooms are soft; trees, crystals and stalks less so
const int GREENERY_SOUND = 1;
const float GREENERY_HARDNESS = 0.1f;
const int TREE_SOUND = 55;
const float TREE_HARDNESS = 0.2f;
const int QUARTZ_SOUND = 53;
const float QUARTZ_HARDNESS = 0.45f;
const int STALK_SOUND = 54;
const float STALK_HARDNESS = 0.15f;

ShadowCircle Shadow(float radius, float intensity)
{
    return ShadowCircle{radius, intensity, Gfx::ENGINE_SHADOW_ROUND};
}

//! One greenery group's values
struct GreeneryGroup
{
    // Both ends belong to the group, so a group of one plant repeats its number, as in 19, 19.
    int first, last;                     //!< greenery numbers n of the types 70 + n
    SphereList crash;                    //!< crash spheres
    std::optional<Sphere> global;        //!< global sphere
    std::optional<Sphere> jostle;        //!< jostle sphere
    ShadowCircle shadow;                 //!< shadow
    float lift;                          //!< added to the final raise
};

// Turns each group into one record per plant number. The ranges join without gap or overlap from 0
// to 19, which gives 20 records; an overlap would give one type two records.
void AddGreenery(std::vector<FixedObjectModel>& models)
{
    const Sphere low{{0, 0, 0}, 8};
    // An empty crash list gives a plant without crash spheres, and `std::nullopt` leaves out the
    // global or the jostle sphere.
    const GreeneryGroup groups[] = {
        // Bushes sunk 2 units into the ground
        {0, 4, {{{0, 0, 0}, 4}}, Sphere{{0, 3, 0}, 6}, low, Shadow(8, 0.5f), -2.0f},
        // Grass that only sways
        {5, 7, {}, std::nullopt, Sphere{{0, 0, 0}, 4}, Shadow(5, 0.3f), 0.0f},
        // Solid stems that never sway
        {8, 9, {{{0, 2, 0}, 4}, {{0, 10, 0}, 4}}, std::nullopt, std::nullopt, Shadow(10, 0.5f), 0.0f},
        // Tall plants with a head
        {10, 14, {{{0, 12, 0}, 5}}, Sphere{{0, 6, 0}, 6}, Sphere{{0, 4, 0}, 8}, Shadow(8, 0.3f), 0.0f},
        // Bushes standing on the ground
        {15, 18, {{{0, 0, 0}, 4}}, Sphere{{0, 3, 0}, 6}, low, Shadow(8, 0.5f), 0.0f},
        // A wide tuft that only sways
        {19, 19, {}, std::nullopt, low, Shadow(8, 0.5f), 0.0f},
    };
    for (const GreeneryGroup& group : groups)
    {
        for (int n = group.first; n <= group.last; ++n)
        {
            // The number picks both the type and the model file, so the greenery types must have
            // consecutive values: n = 12 gives OBJECT_GREENERY0 + 12 and plant12.mod.
            FixedObjectModel m =
                FixedObject(static_cast<ObjectType>(OBJECT_GREENERY0 + n), "plant" + std::to_string(n) + ".mod");
            m.crashSpheres = CrashSpheres(GREENERY_SOUND, GREENERY_HARDNESS, group.crash);
            m.globalSphere = group.global;
            m.jostleSphere = group.jostle;
            m.shadow = group.shadow;
            m.lift = group.lift;
            models.push_back(m);
        }
    }
}

// Trees get crash spheres and a shadow but neither a global nor a jostle sphere, so they do not
// sway when touched.
void AddTrees(std::vector<FixedObjectModel>& models)
{
    // The row index is the tree number. The first four trees have thin spheres stacked up a
    // leaning trunk, the fifth has three large ones above each other, and the last has three wide
    // ones spread over the ground, up to 65 units from the origin along x and z.
    const SphereList trees[] = {
        {{{0, 3, 2}, 3}, {{-1, 10, 1}, 2}, {{0, 17, 0}, 2}, {{1, 27, 0}, 2}},
        {{{0, 3, 2}, 3}, {{-2, 11, 1}, 2}, {{-2, 19, 2}, 2}, {{2, 26, 0}, 2}, {{2, 34, -2}, 2}},
        {{{0, 3, 1}, 3}, {{-2, 10, 1}, 2}, {{-2, 19, 2}, 2}, {{2, 25, 0}, 2}, {{3, 32, -2}, 2}},
        {{{-2, 3, 2}, 3}, {{-3, 9, 1}, 2}, {{0, 18, 0}, 2}, {{0, 27, 7}, 2}},
        {{{0, 10, 0}, 10}, {{0, 21, 0}, 8}, {{0, 32, 0}, 7}},
        {{{0, 5, -10}, 25}, {{-65, 5, 65}, 20}, {{38, 5, 21}, 18}},
    };
    for (int n = 0; n < 6; ++n)
    {
        FixedObjectModel m = FixedObject(static_cast<ObjectType>(OBJECT_TREE0 + n), "tree" + std::to_string(n) + ".mod");
        m.crashSpheres = CrashSpheres(TREE_SOUND, TREE_HARDNESS, trees[n]);
        // Tree 5 needs the larger shadow because its spheres spread far wider than those of the
        // other trees.
        m.shadow = Shadow(n == 5 ? 50.0f : 8.0f, 0.5f);
        models.push_back(m);
    }
}

// The three tables run in parallel, indexed by the crystal's number, so a further crystal needs an
// entry in each of them as well as a higher loop bound.
void AddQuartz(std::vector<FixedObjectModel>& models)
{
    const float heights[] = {2, 4, 6, 10};
    const float radii[] = {3.5f, 5, 6, 10};
    const float shadows[] = {4, 5, 6, 10};
    for (int n = 0; n < 4; ++n)
    {
        FixedObjectModel m =
            FixedObject(static_cast<ObjectType>(OBJECT_QUARTZ0 + n), "quartz" + std::to_string(n) + ".mod");
        // Replaces the default ENGINE_OBJECT_FIXED that part 0 would otherwise be created with.
        m.engineType = Gfx::ENGINE_OBJECT_QUARTZ;
        m.crashSpheres = CrashSpheres(QUARTZ_SOUND, QUARTZ_HARDNESS, {{{0, heights[n], 0}, radii[n]}});
        // The same ball as the crash sphere. For crystal 2 it is centred 6 up with radius 6 and
        // just reaches the origin's height; for crystal 0, centred 2 up with radius 3.5, it goes
        // 1.5 below.
        m.globalSphere = Sphere{{0, heights[n], 0}, radii[n]};
        m.shadow = Shadow(shadows[n], 0.5f);
        models.push_back(m);
    }
}

// Part 0 is scaled by 2 and `zoomAfterSpheres` stays false, so radii in these tables count double
// while centres are used as written. A sphere {{-5, 1, 0}, 2} stays at (-5, 1, 0) but gets radius
// 4.
void AddStalks(std::vector<FixedObjectModel>& models)
{
    // Centres as given, radii before the doubling of part 0
    const SphereList stalk4 = {{{-7, 2, 3}, 4}, {{5, 2, -6}, 4}, {{6, 2, 6}, 3}, {{-11, 1, -2}, 2},
                               {{1, 1, -7}, 2}, {{-4, 10, 3}, 2}, {{1, 11, 7}, 2}, {{3, 11, -3}, 2},
                               {{-3, 17, 1}, 2}, {{-3, 23, -1}, 2}};
    // The last two rows share one list because stalks 4 and 5 have the same base model; the extra
    // part of stalk 5 gets no spheres of its own.
    const SphereList stalks[] = {
        {{{-5, 1, 0}, 2}, {{4, 1, 2}, 2}, {{4, 1, -3}, 2}, {{2, 5, -1}, 1.5f}, {{-4, 5, -1}, 1},
         {{-2, 8, -0.5f}, 1}, {{0, 10, -0.5f}, 1}},
        {{{-4, 1, 1}, 2}, {{0, 1, 2}, 1.5f}, {{3, 1, -2}, 2}, {{-2, 5, 1}, 1}, {{2, 5, 0}, 1}, {{0, 8, 1}, 1},
         {{0, 12, 1}, 1}},
        {{{-3, 1, 0.5f}, 2}, {{3, 1, -1}, 2}, {{-1, 4.5f, 0}, 1}, {{3, 7, 1}, 1}, {{0, 7, -1}, 1},
         {{4, 11, 1}, 1}},
        {{{-4, 1, 1}, 3}, {{4, 1, -3}, 3}, {{6, 1, 4}, 3}, {{-2.5f, 7, 2}, 2}, {{4, 7, 2}, 2}, {{3, 6, -1}, 1},
         {{0, 12, 0}, 2}, {{1, 16, 0}, 1}},
        stalk4,
        stalk4,
    };
    // Doubled by part 0's scale like the sphere radii: 16 gives a shadow of radius 32.
    const float shadows[] = {16, 16, 16, 22, 30, 30};
    for (int n = 0; n < 6; ++n)
    {
        // Stalk 5 reuses root4.mod for part 0 and adds root5.mod as part 1, turned and set high on
        // it. The other stalks have part 0 alone.
        const std::string model = "root" + std::to_string(n == 5 ? 4 : n) + ".mod";
        FixedObjectModel m = FixedObject(static_cast<ObjectType>(OBJECT_MEGASTALK0 + n), model);
        m.parts[0].zoom = Zoom(2);  // every stalk is drawn at twice its model's size
        if (n == 5)
            m.parts.push_back(Part(1, "root5.mod", 0, {-5, 28, -4}, Degrees(-30, 0, 20)));
        m.crashSpheres = CrashSpheres(STALK_SOUND, STALK_HARDNESS, stalks[n]);
        m.shadow = Shadow(shadows[n], 0.5f);
        models.push_back(m);
    }
}

// The global and jostle spheres are one and the same ball, larger than the crash sphere, so a
// passing object can make the mushroom sway without hitting it.
void AddMushrooms(std::vector<FixedObjectModel>& models)
{
    struct Mushroom
    {
        ObjectType type;
        const char* model;
        float crashHeight, height, shadow;  // of the crash sphere, of the global and jostle spheres
    };
    for (const Mushroom& mushroom : {Mushroom{OBJECT_MUSHROOM1, "mush1.mod", 4, 3, 6},
                                     Mushroom{OBJECT_MUSHROOM2, "mush2.mod", 5, 4, 5}})
    {
        FixedObjectModel m = FixedObject(mushroom.type, mushroom.model);
        // With radius 3, the sphere of the first mushroom spans heights 1 to 7 and that of the
        // second 2 to 8.
        m.crashSpheres = CrashSpheres(GREENERY_SOUND, GREENERY_HARDNESS, {{{0, mushroom.crashHeight, 0}, 3}});
        m.globalSphere = Sphere{{0, mushroom.height, 0}, 5.5f};
        m.jostleSphere = Sphere{{0, mushroom.height, 0}, 5.5f};
        m.shadow = Shadow(mushroom.shadow, 0.5f);
        models.push_back(m);
    }
}

// FixedObjectModels sorts the merged families, so the order of these calls shows only to code that
// reads NatureModels directly.
std::vector<FixedObjectModel> MakeNatureModels()
{
    std::vector<FixedObjectModel> models;
    AddGreenery(models);
    AddTrees(models);
    AddQuartz(models);
    AddStalks(models);
    AddMushrooms(models);
    return models;
}

} // namespace

// Built once, on the first call; the returned reference stays valid until the program ends.
const std::vector<FixedObjectModel>& NatureModels()
{
    static const std::vector<FixedObjectModel> models = MakeNatureModels();
    return models;
}

const std::vector<QuartzGlint>& QuartzGlints()
{
    // One row for each of the four crystal types that AddQuartz builds, in the same order.
    static const std::vector<QuartzGlint> glints = {
        {OBJECT_QUARTZ0, 4, 2},
        {OBJECT_QUARTZ1, 6, 4},
        {OBJECT_QUARTZ2, 10, 5},
        {OBJECT_QUARTZ3, 16, 8},
    };
    return glints;
}

} // namespace Models
