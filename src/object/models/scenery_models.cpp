// The anchors of the scenery: barriers, ruins and wrecks, the landing relics, the house and the decorations.
#include "object/models/scenery_models.h"

#include <string>

namespace Models
{

namespace
{

using SphereList = std::vector<std::pair<Math::Vector, float>>;

//! Hard scenery rings when hit; the soft decorations (647 on) rustle
const int HARD_SOUND = 53;
// Shared by Hard() and the option spheres in DecorationOptions(). The antenna keeps the hard sound
// but passes its own 0.35, so a change here does not reach it.
const float HARD_HARDNESS = 0.45f;
const int SOFT_SOUND = 1;
// Only Teen() uses the soft pair, for OBJECT_TEEN27 and the types after it.
const float SOFT_HARDNESS = 0.1f;

// The shadow is round unless the caller asks otherwise; long, narrow objects such as barriers and
// rows pass the oriented type.
ShadowCircle Shadow(float radius, float intensity, Gfx::EngineShadowType type = Gfx::ENGINE_SHADOW_ROUND)
{
    return ShadowCircle{radius, intensity, type};
}

// Gives each sphere of the list the same hard sound and hardness, so the tables below need only
// centres and radii.
std::vector<CrashSphere> Hard(const SphereList& spheres)
{
    return CrashSpheres(HARD_SOUND, HARD_HARDNESS, spheres);
}

// Barriers --------------------------------------------------------------------------------------

FixedObjectModel Barrier(ObjectType type, const char* model, const std::vector<float>& xs, float shadow,
                         float intensity)
{
    // Builds a barrier whose obstacle is a row of small spheres along X, one for each entry of xs,
    // with centres at height 3 and radius 0.7. The model must therefore run along its own X axis.
    FixedObjectModel m = FixedObject(type, model);
    SphereList spheres;
    for (float x : xs)
        spheres.push_back({{x, 3, 0}, 0.7f});
    m.crashSpheres = Hard(spheres);
    m.shadow = Shadow(shadow, intensity, Gfx::ENGINE_SHADOW_ORIENTED);
    m.floorTilt = true;
    return m;
}

void AddBarriers(std::vector<FixedObjectModel>& models)
{
    // The spacing is uneven: 5 between the outer and inner positions, but 3.5 from the inner ones
    // to the centre. The short barrier 0 uses just the inner three.
    const std::vector<float> five = {8.5f, 3.5f, 0, -3.5f, -8.5f};
    models.push_back(Barrier(OBJECT_BARRIER0, "barrier0.mod", {3.5f, 0, -3.5f}, 6, 0.5f));
    models.push_back(Barrier(OBJECT_BARRIER1, "barrier1.mod", five, 12, 0.5f));
    models.push_back(Barrier(OBJECT_BARRIER2, "barrier2.mod", five, 12, 0.8f));
    models.push_back(Barrier(OBJECT_BARRIER3, "barrier3.mod", five, 10, 0.5f));
}

// Ruins and wrecks ------------------------------------------------------------------------------

//! A ruin; dy, dx and dz give its final pose: raised by dy, then tilted by dx and dz (radians)
FixedObjectModel Ruin(ObjectType type, const char* model, const SphereList& spheres, float shadow, float intensity,
                      bool tilts, float dy, float dx, float dz)
{
    // Gathers what the wrecks and ruins have in common. The global sphere stays as FixedObject()
    // left it, so a ruin that needs one sets it on the returned record before it is added to the
    // list.
    FixedObjectModel m = FixedObject(type, model);
    m.crashSpheres = Hard(spheres);
    m.shadow = Shadow(shadow, intensity);
    m.floorTilt = tilts;
    m.lift = dy;
    // Y is fixed at 0 because a ruin's pose only leans it; dx and dz are the turns about X and Z.
    m.tilt = Math::Vector(dx, 0, dz);
    return m;
}

//! A loose wheel of a wreck, or its torn-off cannon; angles in radians
ModelPart Debris(int part, const char* model, const Math::Vector& position, float x, float y, float z)
{
    // Each piece hangs directly on part 0, so its position and angles are relative to the wreck's
    // body and not to the ground.
    return Part(part, model, 0, position, Math::Vector(x, y, z));
}

void AddRuins(std::vector<FixedObjectModel>& models)
{
    const float PI = Math::PI;
    // The wheels take part numbers 6 to 9, as in Wheels() of the vehicle tables, and lie close to
    // where a wheeled robot has them: X -3 at the rear and 2 at the front. Numbers 1 to 5 are left
    // out, so a part number is not an index into the parts list.
    FixedObjectModel w1 = Ruin(OBJECT_WRECKBOTW1, "ruin1.mod", {{{0, 2.8f, 0}, 3}}, 4, 1, true, -0.5f, -0.1f, 0);
    w1.parts.push_back(Debris(6, "ruin1w.mod", {-3, 1.8f, -4}, -PI / 2, 0, 0));
    // The +Z wheels are turned by about half a turn (PI - 0.3 is roughly 163 degrees), since the
    // same wheel model serves both sides.
    w1.parts.push_back(Debris(7, "ruin1w.mod", {-3, 1, 3}, -0.3f, PI - 0.3f, 0));
    w1.parts.push_back(Debris(8, "ruin1w.mod", {2, 1.6f, -3}, 0, 0.3f, 0));
    w1.parts.push_back(Debris(9, "ruin1w.mod", {2, 1, 3}, 0.2f, PI - 0.2f, 0));
    models.push_back(w1);

    // The same body as the first wreck, leaning much further (-0.9 radians, about -52 degrees) and
    // lowered by 1.5. It keeps only the two +Z wheels, 7 and 9.
    FixedObjectModel w2 = Ruin(OBJECT_WRECKBOTW2, "ruin1.mod", {{{0, 2.8f, 0}, 3}}, 4, 1, true, -1.5f, -0.9f, -0.1f);
    w2.parts.push_back(Debris(7, "ruin1w.mod", {-3, 1, 3}, 0.4f, PI + 0.3f, 0));
    w2.parts.push_back(Debris(9, "ruin1w.mod", {2, 1, 3}, -0.3f, PI + 0.3f, 0));
    models.push_back(w2);

    FixedObjectModel t1 = Ruin(OBJECT_WRECKBOTT1, "ruin2.mod", {{{1, 2.8f, -1}, 5}}, 5, 1, true, -0.9f, -0.3f, 0);
    // The cannon has part number 1, as on the shooters. Its turn of -0.85 PI about X is -153
    // degrees, so it lies almost upside down beside the hull.
    t1.parts.push_back(Debris(1, "ruin2c.mod", {3, 5, -2.5f}, -0.85f * PI, -0.4f, -0.1f));
    models.push_back(t1);

    models.push_back(Ruin(OBJECT_WRECKBOTT2, "ruin2.mod", {{{0, 2.8f, 0}, 5}}, 5, 1, true, -1.5f, -0.3f, 0.8f));

    // At -0.6 PI, or -108 degrees, about X this wreck lies past its side, and its origin is lifted
    // by 4. The less tilted wrecks above have a negative lift instead.
    FixedObjectModel r1 = Ruin(OBJECT_WRECKBOTR1, "ruin3.mod", {{{1, 2.8f, -1}, 5}}, 5, 1, true, 4, -0.6f * PI, -0.2f);
    r1.globalSphere = Sphere{{1, 5, -1}, 10};
    models.push_back(r1);

    FixedObjectModel r2 = Ruin(OBJECT_WRECKBOTR2, "ruin3.mod", {{{0, 1, 0}, 5}}, 6, 1, true, 2, -0.1f, -0.3f);
    r2.globalSphere = Sphere{{0, 5, 0}, 10};
    models.push_back(r2);

    // The nine spheres follow the standing walls along the -Z and -X edges, with one more at the
    // +Z edge. The middle holds none, so objects can enter the ruin; a single large sphere would
    // block it.
    FixedObjectModel factory = Ruin(OBJECT_RUINBOTFACTORY, "ruin4.mod",
                                    {{{9, 1, -11}, 5}, {{0, 2, -11}, 4}, {{-10, 4, -10}, 5}, {{-12, 11, -4}, 3},
                                     {{-10, 4, -2}, 3}, {{-11, 8, 3}, 3}, {{-11, 2, 4}, 3}, {{-11, 2, 10}, 3},
                                     {{-4, 0, 10}, 3}},
                                    20, 0.7f, false, 0, 0, 0);
    factory.globalSphere = Sphere{{0, 0, 0}, 18};
    models.push_back(factory);

    models.push_back(Ruin(OBJECT_RUINDOOR, "ruin5.mod", {{{0, 0, 0}, 5}}, 6, 1, true, -0.5f, 0, -0.1f));
    models.push_back(Ruin(OBJECT_RUINSUPPORT, "ruin6.mod", {{{0, 0, 0}, 3}}, 3, 1, true, 0.5f, 0.1f, 0.1f));
    models.push_back(Ruin(OBJECT_RUINRADAR, "ruin7.mod", {{{0, 0, 0}, 5}}, 6, 1, true, -0.5f, 0.15f, 0.1f));

    // Both spheres sit at X -10, on one side of the origin, and leave the centre clear. Radius and
    // intensity 0 mean that it gets no visible shadow.
    FixedObjectModel convert =
        Ruin(OBJECT_RUINCONVERT, "ruin8.mod", {{{-10, 0, 4}, 5}, {{-10, 0, -4}, 5}}, 0, 0, false, -1, 0, 0);
    convert.zone = FlatZone{7, 9, 1, 0.5f};
    models.push_back(convert);

    // One large sphere fills the centre. Around it, five places 42 units out along X or Z each
    // have a lower sphere of radius 6 and an upper one of radius 4; the upper one at (-17, -42) is
    // only 10 high instead of 17. The last four spheres are scattered between the centre and the
    // -Z and +X sides.
    FixedObjectModel base = Ruin(OBJECT_RUINBASECAMP, "ruin9.mod",
                                 {{{0, 15, 0}, 28}, {{17, 6, 42}, 6}, {{17, 17, 42}, 4}, {{-17, 6, 42}, 6},
                                  {{-17, 17, 42}, 4}, {{-42, 6, 17}, 6}, {{-42, 17, 17}, 4}, {{-42, 6, -17}, 6},
                                  {{-42, 17, -17}, 4}, {{-17, 6, -42}, 6}, {{-17, 10, -42}, 4}, {{15, 13, -34}, 3},
                                  {{31, 15, -13}, 3}, {{21, 8, -39}, 5}, {{26, 8, -33}, 5}},
                                 40, 1, false, -1, 0.15f, 0);
    base.globalSphere = Sphere{{0, 0, 0}, 48};
    models.push_back(base);

    // The spheres are laid out about the model's Y axis: a large one, three below it down to -22,
    // and a ring of eight at (21, 9) and (9, 21) with every combination of signs. The tilt of 0.4
    // PI is 72 degrees about X.
    FixedObjectModel head = Ruin(OBJECT_RUINHEADCAMP, "ruin10.mod",
                                 {{{0, 13, 0}, 20}, {{0, -8, 0}, 5}, {{0, -16, 0}, 3}, {{0, -22, 0}, 3},
                                  {{-21, 7, 9}, 8}, {{-9, 7, 21}, 8}, {{21, 7, 9}, 8}, {{9, 7, 21}, 8},
                                  {{-21, 7, -9}, 8}, {{-9, 7, -21}, 8}, {{21, 7, -9}, 8}, {{9, 7, -21}, 8}},
                                 30, 1, true, 8, 0.4f * PI, 0);
    head.globalSphere = Sphere{{0, 0, 0}, 35};
    models.push_back(head);
}

// Decorations -----------------------------------------------------------------------------------

//! A decoration's record; its part 0 takes the scene's scale, which every radius follows
FixedObjectModel Teen(ObjectType type, const SphereList& spheres, std::optional<Sphere> global, ShadowCircle shadow)
{
    // The model's file name comes from the distance to OBJECT_TEEN0: OBJECT_TEEN11 gives 11 and
    // teen11.mod. This depends on the decoration types being numbered without gaps or changes of
    // order.
    const int number = type - OBJECT_TEEN0;
    FixedObjectModel m = FixedObject(type, "teen" + std::to_string(number) + ".mod");
    // The choice of sound is a comparison by type number, so where a new decoration is placed in
    // the enumeration decides whether it is hard or soft.
    m.crashSpheres = type >= OBJECT_TEEN27 ? CrashSpheres(SOFT_SOUND, SOFT_HARDNESS, spheres) : Hard(spheres);
    m.globalSphere = global;
    m.shadow = shadow;
    // Decorations follow the slope of the ground by default. Those that must stay level clear this
    // flag right after they are added.
    m.floorTilt = true;
    return m;
}

// Makes one sphere for each X, all with the same height, Z and radius, in the order given.
SphereList Row(const std::vector<float>& xs, float y, float z, float radius)
{
    SphereList spheres;
    for (float x : xs)
        spheres.push_back({{x, y, z}, radius});
    return spheres;
}

void AddDecorations(std::vector<FixedObjectModel>& models)
{
    const auto oriented = Gfx::ENGINE_SHADOW_ORIENTED;
    const std::optional<Sphere> none;
    // The records are collected in a local list so that m.back() can adjust the decoration just
    // added. Such an adjustment has to stand before the next push_back, or it changes another
    // object.
    std::vector<FixedObjectModel> m;
    // Spheres of radius 1 at a spacing of 2.5 leave gaps of 0.5, too narrow for anything but very
    // small objects. In the next decoration a spacing of 2 makes them touch.
    m.push_back(Teen(OBJECT_TEEN0, Row({5, 2.5f, 0, -2.5f, -5}, 1, 0, 1), none, Shadow(5, 0.8f, oriented)));
    m.push_back(Teen(OBJECT_TEEN1, Row({6, 4, 2, 0, -2, -4, -6}, 1, 0, 1), none, Shadow(6, 0.8f, oriented)));
    m.push_back(Teen(OBJECT_TEEN2, Row({7, 4.7f, 2.3f, 0, -2.3f, -4.7f, -7}, 1, 0, 1), none,
                     Shadow(6, 0.8f, oriented)));
    m.push_back(Teen(OBJECT_TEEN3, {{{0, 4, 0}, 4}}, Sphere{{0, 4, 0}, 4}, Shadow(6, 0.5f)));
    m.back().engineType = Gfx::ENGINE_OBJECT_METAL;
    m.push_back(Teen(OBJECT_TEEN4,
                     {{{-9, 1, 0}, 1}, {{-6, 1, 0}, 1.1f}, {{-3, 1, 0}, 1.2f}, {{0, 1, 0}, 1.3f},
                      {{5.1f, 1, -1.3f}, 2.6f}, {{8, 1, 2.2f}, 2.3f}, {{9.4f, 1, -2}, 2}},
                     none, Shadow(10, 0.5f, oriented)));
    // With no crash spheres nothing collides with this one; it has a flat zone instead and must
    // not lean with the ground.
    m.push_back(Teen(OBJECT_TEEN5, {}, none, Shadow(8, 0.2f)));
    m.back().zone = FlatZone{5.9f, 6.1f, 0.2f, 0.5f};
    m.back().floorTilt = false;
    // Two columns by three rows. With radius 5, the spacings of 9.5 along X and 7.5 along Z make
    // neighbours overlap, so the block has no way through.
    const SphereList six = {{{-5, 3, 7.5f}, 5}, {{4.5f, 3, 7.5f}, 5}, {{-5, 3, 0}, 5},
                            {{4.5f, 3, 0}, 5},  {{-5, 3, -7.5f}, 5}, {{4.5f, 3, -7.5f}, 5}};
    for (ObjectType type : {OBJECT_TEEN6, OBJECT_TEEN7, OBJECT_TEEN8, OBJECT_TEEN9})
    {
        // The four types share the same obstacle; only the last two also get a global sphere.
        const bool global = type == OBJECT_TEEN8 || type == OBJECT_TEEN9;
        m.push_back(Teen(type, six, global ? std::optional<Sphere>(Sphere{{0, 10, 0}, 12}) : none, Shadow(20, 0.2f)));
    }
    // Ten spheres spread along X from -26 to 24: a single one at each end and four pairs between
    // them, one on either side of Z 0.
    m.push_back(Teen(OBJECT_TEEN10,
                     {{{-26, 3, 0}, 6}, {{-15, 3, -4}, 6}, {{-15, 3, 5}, 6}, {{-4, 3, -4}, 6}, {{-4, 3, 5}, 6},
                      {{6, 3, -4}, 6}, {{6, 3, 4}, 6}, {{14, 3, -3}, 6}, {{14, 3, 2}, 6}, {{24, 3, 5}, 6}},
                     Sphere{{0, 6, 0}, 20}, Shadow(40, 0.2f)));
    m.push_back(Teen(OBJECT_TEEN11, {}, none, ShadowCircle()));
    m.push_back(Teen(OBJECT_TEEN12, {{{0, 4, 0}, 4}}, Sphere{{0, 9, 0}, 5}, Shadow(4.5f, 1)));
    m.back().engineType = Gfx::ENGINE_OBJECT_METAL;
    SphereList nine;
    // Z is the outer loop, so the order is (-10, -7), (0, -7), (10, -7), then the next row. At
    // radius 5 the spheres just touch along X, 10 apart, and overlap along Z, 7 apart.
    for (float z : {-7.0f, 0.0f, 7.0f})
        for (float x : {-10.0f, 0.0f, 10.0f})
            nine.push_back({{x, 4, z}, 5});
    for (ObjectType type : {OBJECT_TEEN13, OBJECT_TEEN14, OBJECT_TEEN15})
        m.push_back(Teen(type, nine, Sphere{{0, 5, 0}, 15}, Shadow(20, 1)));
    m.push_back(Teen(OBJECT_TEEN16, {{{-8, 4, 0}, 12}, {{8, 4, 0}, 12}}, Sphere{{0, 13, 0}, 20}, Shadow(18, 1)));
    // A centre at height 31 with radius 31 puts the lowest point of the sphere exactly at the
    // model's origin level.
    for (ObjectType type : {OBJECT_TEEN17, OBJECT_TEEN18})
        m.push_back(Teen(type, {{{0, 31, 0}, 31}}, Sphere{{0, 31, 0}, 31}, Shadow(24, 0.5f)));
    m.push_back(Teen(OBJECT_TEEN19, {{{0, 10, 0}, 32}}, Sphere{{0, 10, 0}, 32}, Shadow(33, 1)));
    SphereList posts;
    // Eight posts, two at each X. From -175 to -55 and from -37 to 83 are 120 units each with no
    // sphere between, so objects can pass under both spans. OBJECT_TEEN22 has one such span, from
    // -135 to -15.
    for (float x : {-175.0f, -55.0f, -37.0f, 83.0f})
    {
        posts.push_back({{x, 0, -5}, 4});
        posts.push_back({{x, 0, -35}, 4});
    }
    m.push_back(Teen(OBJECT_TEEN20, posts, none, ShadowCircle()));
    m.push_back(Teen(OBJECT_TEEN21, {}, none, ShadowCircle()));
    m.push_back(Teen(OBJECT_TEEN22, {{{-135, 0, -5}, 4}, {{-135, 0, -35}, 4}, {{-15, 0, -5}, 4}, {{-15, 0, -35}, 4}},
                     none, ShadowCircle()));
    // The spheres stand in two rows at X -23 and 23, and the space between them is open. Option 1
    // closes it with the spheres from DecorationOptions().
    m.push_back(Teen(OBJECT_TEEN23,
                     {{{-23, 2, 7}, 3}, {{-23, 2, 0}, 3}, {{-23, 2, -7}, 3}, {{23, 2, 7}, 3}, {{23, 2, 0}, 3},
                      {{23, 2, -7}, 3}},
                     none, Shadow(35, 0.8f, oriented)));
    for (ObjectType type : {OBJECT_TEEN24, OBJECT_TEEN25})
        m.push_back(Teen(type, {{{-12, 0, -3}, 3}, {{-12, 0, 3}, 3}}, none, Shadow(20, 0.2f)));
    m.push_back(Teen(OBJECT_TEEN26, {}, none, ShadowCircle()));
    // The first of the soft decorations. It is also CONSTANT_SHADOW_DECORATION in the header.
    m.push_back(Teen(OBJECT_TEEN27, {{{0, 0, 0}, 4}}, none, Shadow(40, 0.5f)));
    m.push_back(Teen(OBJECT_TEEN28, {{{0, 2, 0}, 5}}, none, Shadow(7, 0.6f)));
    m.back().engineType = Gfx::ENGINE_OBJECT_METAL;
    m.push_back(Teen(OBJECT_TEEN29, {}, none, ShadowCircle()));
    m.back().floorTilt = false;
    m.push_back(Teen(OBJECT_TEEN30, {{{0, 4, 0}, 15}}, Sphere{{0, 15, 0}, 17}, Shadow(20, 1)));
    m.push_back(Teen(OBJECT_TEEN31, {{{-10, 2, 0}, 5}, {{0, 2, 0}, 6}, {{9, 4, 1}, 6}}, Sphere{{0, 0, 0}, 10},
                     Shadow(16, 0.6f)));
    // Only the four corners are solid. They lie about 24.7 from the centre (17.5 times the square
    // root of 2), inside the global sphere of 26.
    m.push_back(Teen(OBJECT_TEEN32,
                     {{{17.5f, 1, 17.5f}, 3.5f}, {{17.5f, 1, -17.5f}, 3.5f}, {{-17.5f, 1, 17.5f}, 3.5f},
                      {{-17.5f, 1, -17.5f}, 3.5f}},
                     Sphere{{0, 0, 0}, 26}, Shadow(35, 0.3f)));
    m.push_back(Teen(OBJECT_TEEN33, {{{0, 2, 0}, 4}}, none, Shadow(10, 0.3f)));
    m.push_back(Teen(OBJECT_STONE, {{{0, 2, 0}, 4}}, none, Shadow(3, 1)));
    // Spheres of radius 10 every 20 units touch, which makes a closed wall from X -50 to 50.
    m.push_back(Teen(OBJECT_TEEN35, Row({-40, -20, 0, 20, 40}, 5, 0, 10), none, Shadow(40, 0.8f, oriented)));
    for (ObjectType type : {OBJECT_TEEN36, OBJECT_TEEN37})
    {
        m.push_back(Teen(type, {}, none, ShadowCircle()));
        m.back().floorTilt = false;  // they float on the water
    }
    m.push_back(Teen(OBJECT_TEEN38, {{{0, 2, 0}, 10}}, Sphere{{0, 2, 0}, 10}, Shadow(15, 0.5f)));
    // Teen() has already named part 0 after the type number; this object is split into three
    // models, so the name is replaced.
    m.back().parts[0].model = "teen38a.mod";
    // Part 2 hangs on part 1 at the same point, so its turn about X is carried round by part 1's
    // turn about Y. Hanging it on part 0 would separate the two movements.
    m.back().parts.push_back(Part(1, "teen38b.mod", 0, {0, 30, 0}));  // turns about Y
    m.back().parts.push_back(Part(2, "teen38c.mod", 1, {0, 0, 0}));   // turns about X
    m.push_back(Teen(OBJECT_TEEN39, {{{0, 2, 0}, 8.5f}}, Sphere{{0, 2, 0}, 8.5f}, Shadow(10, 1)));
    m.push_back(Teen(OBJECT_TEEN40, {{{0, 5, 0}, 11}}, Sphere{{0, 14, 0}, 15}, Shadow(15, 0.7f)));
    m.push_back(Teen(OBJECT_TEEN41, {}, none, ShadowCircle()));
    for (ObjectType type : {OBJECT_TEEN42, OBJECT_TEEN43})
        m.push_back(Teen(type, {{{0, 2, 0}, 2}}, none, Shadow(15, 0.4f)));
    m.push_back(Teen(OBJECT_TEEN44, {{{0, 10, 0}, 55}}, Sphere{{0, 10, 0}, 55}, Shadow(55, 1)));
    // Appends the finished records behind the ruins and keeps their order, which is the type order
    // promised in the header.
    models.insert(models.end(), m.begin(), m.end());
}

// Landing relics and the house ------------------------------------------------------------------

void AddRelics(std::vector<FixedObjectModel>& models)
{
    const float PI = Math::PI;
    // The lander's body is part 0, the legs are parts 1 to 4 and the last model is part 5, all
    // hanging on the body.
    FixedObjectModel lem = FixedObject(OBJECT_APOLLOLEM, "apollol1.mod");
    lem.parts[0].zoom = Zoom(1.2f);
    // The loop gives 0, 90, 180 and 270 degrees for parts 1 to 4, all about the body's own origin.
    for (int i = 0; i < 4; ++i)  // one leg turned by quarter turns
        lem.parts.push_back(Part(1 + i, "apollol2.mod", 0, {0, 0, 0}, Math::Vector(0, i * PI / 2, 0)));
    lem.parts.push_back(Part(5, "apollol3.mod", 0));
    // One sphere for the body and four at a distance of 11 along X and Z, matching the quarter
    // turns of the legs.
    lem.crashSpheres =
        Hard({{{0, 4, 0}, 9}, {{11, 5, 0}, 3}, {{-11, 5, 0}, 3}, {{0, 5, -11}, 3}, {{0, 5, 11}, 3}});
    lem.globalSphere = Sphere{{0, 4, 0}, 9};
    lem.shadow = Shadow(16, 0.5f);
    models.push_back(lem);

    FixedObjectModel flag = FixedObject(OBJECT_APOLLOFLAG, "apollof.mod");
    // The flag has a jostle sphere in place of crash spheres, so it is not set up as an obstacle.
    flag.jostleSphere = Sphere{{0, 4, 0}, 1};
    flag.shadow = Shadow(2, 0.3f);
    models.push_back(flag);

    FixedObjectModel module = FixedObject(OBJECT_APOLLOMODULE, "apollom.mod");
    module.crashSpheres = Hard({{{0, 2, 0}, 2}});
    module.shadow = Shadow(5, 0.8f);
    // Of the relics and the house, only this one is told to follow the slope of the ground.
    module.floorTilt = true;
    models.push_back(module);

    FixedObjectModel antenna = FixedObject(OBJECT_APOLLOANTENNA, "apolloa.mod");
    // The same model and angles as the jeep's part 1: -2 PI / 3 is -120 degrees about Y and PI / 4
    // is 45 degrees about Z.
    antenna.parts.push_back(Part(1, "apolloj2.mod", 0, {0, 5, 0}, Math::Vector(0, -2 * PI / 3, PI / 4)));
    antenna.crashSpheres = CrashSpheres(HARD_SOUND, 0.35f, {{{0, 4, 0}, 3}});
    antenna.shadow = Shadow(3, 0.7f);
    models.push_back(antenna);

    FixedObjectModel home = FixedObject(OBJECT_HOME, "home1.mod");
    home.parts[0].zoom = Zoom(1.3f);
    // The house has its own sound and a lower hardness than the hard scenery, so it does not go
    // through Hard().
    home.crashSpheres = CrashSpheres(55, 0.25f, {{{0, 5, 0}, 10}});
    home.shadow = Shadow(16, 0.5f);
    models.push_back(home);
}

std::vector<FixedObjectModel> MakeSceneryModels()
{
    // The calls are in ascending type order: 400, 600, 620, then 900 on. Changing their order
    // would break the order the header promises.
    std::vector<FixedObjectModel> models;
    AddBarriers(models);
    AddRuins(models);
    AddDecorations(models);
    AddRelics(models);
    return models;
}

} // namespace

const std::vector<FixedObjectModel>& SceneryModels()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // or pointers to its records.
    static const std::vector<FixedObjectModel> models = MakeSceneryModels();
    return models;
}

const std::vector<DecorationGlow>& DecorationGlows()
{
    // The glow and the light have separate positions: they differ for OBJECT_TEEN11 and coincide
    // for OBJECT_TEEN26. The colour components go above 1, so they act as strengths and not as
    // plain 0 to 1 colours.
    static const std::vector<DecorationGlow> glows = {
        {OBJECT_TEEN11, {-56, 22, 0}, 20, {-65, 40, 0}, Gfx::Color(4, 2, 0, 0)},
        {OBJECT_TEEN26, {0, 50, 0}, 100, {0, 50, 0}, Gfx::Color(4, 2, 0, 0)},
    };
    return glows;
}

const std::vector<DecorationOptionSpheres>& DecorationOptions()
{
    // Two spheres of radius 11 at X -10 and 10 cover X from -21 to 21, which fills the space
    // between the rows at -23 and 23 in the decoration's own record.
    static const std::vector<DecorationOptionSpheres> options = {
        {OBJECT_TEEN23, 1, CrashSpheres(HARD_SOUND, HARD_HARDNESS, {{{-10, 2, 0}, 11}, {{10, 2, 0}, 11}})},
    };
    return options;
}

} // namespace Models
