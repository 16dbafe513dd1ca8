// The anchors of the astronaut, the technician, the helper robot, the worm and the insects, one table per kind.
#include "object/models/creature_models.h"

#include <algorithm>
#include <cstdio>

namespace Models
{

namespace
{

//! The insects' and the worm's collision spheres play this sound and have this hardness
const int INSECT_SOUND = 1;
const float INSECT_HARDNESS = 0.2f;

using Parts = std::vector<ModelPart>;

//! A part whose angles are given in degrees, as the creature tables give them
ModelPart P(int part, const std::string& model, int parent, const Math::Vector& position,
            const Math::Vector& degrees = Math::Vector())
{
    return Part(part, model, parent, position, Degrees(degrees.x, degrees.y, degrees.z));
}

ModelPart Mirrored(ModelPart part)
{
    part.mirrored = true;
    return part;
}

//! A model file name made of a pattern and a number
std::string Numbered(const char* pattern, int number)
{
    char name[32];
    std::snprintf(name, sizeof(name), pattern, number);
    return name;
}

CharacterValues Contacts(float front, float rear, float negZ, float posZ, float height)
{
    CharacterValues values;
    values.frontDistance = front;
    values.rearDistance = rear;
    values.leftDistance = negZ;  // the physics probes the left side toward -Z
    values.rightDistance = posZ;
    values.groundHeight = height;
    return values;
}

CrashSphere InsectCrash(const Math::Vector& centre, float radius)
{
    return CrashSphere{centre, radius, static_cast<Sound>(INSECT_SOUND), INSECT_HARDNESS};
}

// The ant and the wasp: three-segment legs on the ant's models ---------------------------------

//! A leg from its hip: its segments' models, each at the end of the one before (the offsets of
//! the second and later segments along -Z), from part `first` on; `side` -1 negates those offsets
//! and `mirrored` draws the mirror image, for the +Z twin of a -Z leg; the hip turned by `hipTurn`
Parts Leg(int first, const Math::Vector& hip, const std::vector<std::string>& models, const std::vector<float>& offsets,
          float side, bool mirrored, float hipTurn)
{
    Parts leg = {P(first, models[0], 0, hip, Math::Vector(0, hipTurn, 0))};
    for (size_t j = 1; j < models.size(); ++j)
    {
        const int part = first + static_cast<int>(j);
        leg.push_back(P(part, models[j], part - 1, Math::Vector(0, 0, -offsets[j - 1] * side)));
    }
    if (mirrored)
        for (ModelPart& part : leg)
            part = Mirrored(part);
    return leg;
}

//! Six legs from part `first` on: the -Z legs from the rear at the hips, then the +Z legs at the
//! hips with z negated, either mirror images of them or, `halfTurned`, the same models turned
//! half a turn at the hip
void AddSixLegs(Parts& parts, int first, const std::vector<Math::Vector>& hips, const std::vector<std::string>& models,
                const std::vector<float>& offsets, bool halfTurned)
{
    const int segments = static_cast<int>(models.size());
    for (int side = 0; side < 2; ++side)
    {
        for (int k = 0; k < 3; ++k)
        {
            const Math::Vector hip(hips[k].x, hips[k].y, side == 0 ? hips[k].z : -hips[k].z);
            const bool plusZ = side == 1;
            const Parts leg = Leg(first + segments * (k + 3 * side), hip, models, offsets, plusZ && !halfTurned ? -1.0f : 1.0f,
                                  plusZ && !halfTurned, plusZ && halfTurned ? 180.0f : 0.0f);
            parts.insert(parts.end(), leg.begin(), leg.end());
        }
    }
}

//! The ant's leg models, which the wasp and the legged robots walk on too, and their lengths
const std::vector<std::string> ANT_LEG = {"ant4.mod", "ant5.mod", "ant6.mod"};
const std::vector<float> ANT_LEG_OFFSETS = {1.0f, 2.0f};

CreatureModel Ant()
{
    CreatureModel ant;
    ant.type = OBJECT_ALIENANT;
    ant.parts = {P(0, "ant1.mod", -1, Math::Vector()), P(1, "ant2.mod", 0, Math::Vector(2.0f, 0, 0)),
                 P(2, "ant3.mod", 0, Math::Vector(-1.0f, 0, 0))};
    // Legs 0 to 2 from the rear on -Z, then their mirror images on +Z
    AddSixLegs(ant.parts, 3, {Math::Vector(-0.4f, -0.1f, -0.3f), Math::Vector(0.1f, -0.1f, -0.4f), Math::Vector(1.4f, -0.1f, -0.6f)},
               ANT_LEG, ANT_LEG_OFFSETS, false);
    ant.crashSphere = InsectCrash(Math::Vector(0, -2.0f, 0), 4.0f);
    ant.globalSphere = Sphere{Math::Vector(-0.5f, 1.0f, 0), 4.0f};
    ant.shadow = ShadowCircle{4.0f, 0.5f};
    ant.character = Contacts(3.0f, 3.0f, 5.0f, 5.0f, 1.2f);
    return ant;
}

CreatureModel Wasp()
{
    CreatureModel wasp;
    wasp.type = OBJECT_ALIENWASP;
    wasp.parts = {P(0, "bee1.mod", -1, Math::Vector()), P(1, "bee2.mod", 0, Math::Vector(1.6f, 0.3f, 0)),
                  P(2, "bee3.mod", 0, Math::Vector(-0.8f, 0, 0))};
    // The +Z legs are the -Z legs' models turned half a turn at the hip, not mirror images
    AddSixLegs(wasp.parts, 3, {Math::Vector(-0.3f, -0.1f, -0.2f), Math::Vector(0.3f, -0.1f, -0.4f), Math::Vector(1.0f, -0.1f, -0.7f)},
               ANT_LEG, ANT_LEG_OFFSETS, true);
    wasp.parts.push_back(P(21, "bee7.mod", 0, Math::Vector(0.8f, 0.4f, -0.5f)));
    wasp.parts.push_back(Mirrored(P(22, "bee7.mod", 0, Math::Vector(0.8f, 0.4f, 0.5f))));
    wasp.crashSphere = InsectCrash(Math::Vector(), 4.0f);
    wasp.globalSphere = Sphere{Math::Vector(-1.0f, 1.0f, 0), 5.0f};
    wasp.shadow = ShadowCircle{6.0f, 0.5f};
    wasp.character = Contacts(3.0f, 3.0f, 5.0f, 5.0f, 2.5f);
    wasp.cargo = CarryPoint{0, Math::Vector(0, -3.0f, 0), std::nullopt};
    return wasp;
}

// The spider: four legs a side of four segments ---------------------------------------------------

CreatureModel Spider()
{
    CreatureModel spider;
    spider.type = OBJECT_ALIENSPIDER;
    spider.parts = {P(0, "", -1, Math::Vector()), P(1, "spider1.mod", 0, Math::Vector(1.0f, 0, 0)),
                    P(2, "spider2.mod", 0, Math::Vector(1.0f, 0, 0))};
    const Math::Vector hips[4] = {Math::Vector(0.6f, 0, 0), Math::Vector(0.8f, 0, -0.2f), Math::Vector(1.0f, 0, -0.2f),
                                  Math::Vector(1.2f, 0, 0)};
    // Each leg segment by segment, the -Z segment before its mirrored twin
    for (int k = 0; k < 4; ++k)
    {
        for (int j = 0; j < 4; ++j)
        {
            const std::string model = Numbered("spider%d.mod", 3 + j);
            const int negZ = 3 + 4 * k + j, posZ = 19 + 4 * k + j;
            const Math::Vector offset = j == 0 ? hips[k] : Math::Vector(0, 0, -2.0f);
            spider.parts.push_back(P(negZ, model, j == 0 ? 0 : negZ - 1, offset));
            spider.parts.push_back(Mirrored(P(posZ, model, j == 0 ? 0 : posZ - 1, Math::Vector(offset.x, offset.y, -offset.z))));
        }
    }
    // The jaws, opening and closing in opposition
    spider.parts.push_back(P(35, "spider7.mod", 1, Math::Vector(0, 0, -0.3f)));
    spider.parts.push_back(Mirrored(P(36, "spider7.mod", 1, Math::Vector(0, 0, 0.3f))));
    spider.crashSphere = InsectCrash(Math::Vector(0, -2.0f, 0), 4.0f);
    spider.globalSphere = Sphere{Math::Vector(-0.5f, 1.0f, 0), 4.0f};
    spider.shadow = ShadowCircle{4.0f, 0.5f};
    spider.character = Contacts(4.0f, 4.0f, 6.0f, 6.0f, 0.6f);
    return spider;
}

// The queen: six two-segment legs, the head with its pincers and appendages -----------------------

CreatureModel Queen()
{
    CreatureModel queen;
    queen.type = OBJECT_ALIENQUEEN;
    queen.parts = {P(0, "mother1.mod", -1, Math::Vector()), P(1, "mother2.mod", 0, Math::Vector(16.0f, 3.0f, 0))};
    // The +Z legs are the -Z legs' models turned half a turn at the hip
    AddSixLegs(queen.parts, 2, {Math::Vector(-5.0f, -1.0f, -12.0f), Math::Vector(3.5f, -1.0f, -12.0f), Math::Vector(10.0f, -1.0f, -10.0f)},
               {"mother3.mod", "mother4.mod"}, {8.5f}, true);
    queen.parts.push_back(P(14, "mother5.mod", 1, Math::Vector(6.0f, 1.0f, -2.5f)));
    queen.parts.push_back(P(15, "mother6.mod", 14, Math::Vector(8.0f, 0, 0)));
    queen.parts.push_back(P(16, "mother5.mod", 1, Math::Vector(6.0f, 1.0f, 2.5f)));
    queen.parts.push_back(P(17, "mother6.mod", 16, Math::Vector(8.0f, 0, 0)));
    ModelPart appendage = P(18, "mother7.mod", 1, Math::Vector(-4.0f, -3.5f, -8.0f));
    appendage.zoom = Math::Vector(1.2f, 1.0f, 1.0f);
    queen.parts.push_back(appendage);
    appendage.part = 19;
    appendage.position.z = 8.0f;
    queen.parts.push_back(Mirrored(appendage));
    queen.crashSphere = InsectCrash(Math::Vector(), 20.0f);
    queen.globalSphere = Sphere{Math::Vector(-2.0f, 10.0f, 0), 25.0f};
    queen.shadow = ShadowCircle{18.0f, 0.8f};
    queen.character = Contacts(10.0f, 10.0f, 20.0f, 20.0f, 3.0f);
    return queen;
}

// The worm: nine segments around an invisible root ------------------------------------------------

CreatureModel Worm()
{
    CreatureModel worm;
    worm.type = OBJECT_ALIENWORM;
    worm.parts = {P(0, "", -1, Math::Vector()), P(1, "worm1.mod", 0, Math::Vector(4.0f, 0, 0))};
    for (int part = 2; part <= 8; ++part)
        worm.parts.push_back(P(part, "worm2.mod", 0, Math::Vector(5.0f - part, 0, 0)));
    worm.parts.push_back(P(9, "worm3.mod", 0, Math::Vector(-4.0f, 0, 0)));
    worm.crashSphere = InsectCrash(Math::Vector(), 4.0f);
    worm.globalSphere = Sphere{Math::Vector(), 5.0f};
    // The shadow's radius follows the tail every frame: it starts at nothing
    worm.shadow = ShadowCircle{0.0f, 1.0f, Gfx::ENGINE_SHADOW_ORIENTED};
    worm.character = Contacts(10.0f, 10.0f, 2.0f, 2.0f, -0.2f);
    return worm;
}

// The helper robot --------------------------------------------------------------------------------

CreatureModel Helper()
{
    CreatureModel toto;
    toto.type = OBJECT_TOTO;
    // Positions are in the body's units, which its half-size scale shrinks with it
    ModelPart body = P(0, "toto1.mod", -1, Math::Vector());
    body.zoom = Zoom(0.5f);
    toto.parts = {body,
                  P(1, "toto2.mod", 0, Math::Vector(1.0f, 0.17f, 0)),
                  Mirrored(P(2, "toto3.mod", 0, Math::Vector(0.85f, 1.04f, 0.25f), Math::Vector(0, -20, 0))),
                  P(3, "toto3.mod", 0, Math::Vector(0.85f, 1.04f, -0.25f), Math::Vector(0, 20, 0)),
                  P(4, "toto4.mod", 0, Math::Vector(0, 1.9f, 0.3f), Math::Vector(30, 0, 0)),
                  P(5, "toto4.mod", 4, Math::Vector(0, 0.67f, 0), Math::Vector(30, 0, 0)),
                  P(6, "toto5.mod", 5, Math::Vector(0, 0.7f, 0), Math::Vector(30, 0, 0)),
                  P(7, "toto4.mod", 0, Math::Vector(0, 1.9f, -0.3f), Math::Vector(-30, 0, 0)),
                  P(8, "toto4.mod", 7, Math::Vector(0, 0.67f, 0), Math::Vector(-30, 0, 0)),
                  P(9, "toto5.mod", 8, Math::Vector(0, 0.7f, 0), Math::Vector(-30, 0, 0))};
    return toto;
}

// The astronaut and the technician ----------------------------------------------------------------

//! The limbs, parts 2 to 13, at the angles of the standing pose: the right side (-Z) as the
//! designs give it, the left side its mirror image (X and Y angles negated)
Parts HumanLimbs()
{
    return {P(2, "human3.mod", 0, Math::Vector(0, 2.3f, -1.2f), Math::Vector(90, 90, -50)),
            P(3, "human4r.mod", 2, Math::Vector(1.3f, 0, 0), Math::Vector(0, -20, 0)),
            P(4, "human5.mod", 3, Math::Vector(1.2f, 0, 0)),
            P(5, "human6.mod", 0, Math::Vector(0, 0, -0.7f), Math::Vector(10, 0, 5)),
            P(6, "human7.mod", 5, Math::Vector(0, -1.5f, 0), Math::Vector(0, 0, -10)),
            P(7, "human8.mod", 6, Math::Vector(0, -1.5f, 0), Math::Vector(-10, 5, 5)),
            Mirrored(P(8, "human3.mod", 0, Math::Vector(0, 2.3f, 1.2f), Math::Vector(-90, -90, -50))),
            Mirrored(P(9, "human4l.mod", 8, Math::Vector(1.3f, 0, 0), Math::Vector(0, 20, 0))),
            Mirrored(P(10, "human5.mod", 9, Math::Vector(1.2f, 0, 0))),
            Mirrored(P(11, "human6.mod", 0, Math::Vector(0, 0, 0.7f), Math::Vector(-10, 0, 5))),
            Mirrored(P(12, "human7.mod", 11, Math::Vector(0, -1.5f, 0), Math::Vector(0, 0, -10))),
            Mirrored(P(13, "human8.mod", 12, Math::Vector(0, -1.5f, 0), Math::Vector(10, -5, 5)))};
}

//! The head of the option 1 and 2 figures is a little taller
const Math::Vector TALL_HEAD(1.0f, 1.05f, 1.0f);

ModelPart HumanHead(ObjectType type, int option, int face)
{
    ModelPart head = P(1, "", 0, Math::Vector(0, 2.7f, 0));
    if (type == OBJECT_TECH)
        head.model = "human2t.mod";
    else if (option == 0)
        head.model = Numbered("human2c%d.mod", face + 1);
    else if (option == 1 || option == 2)
        head.model = Numbered("human2h%d.mod", face + 1);
    if (option == 1 || option == 2)
        head.zoom = TALL_HEAD;
    return head;
}

void SetHumanValues(CreatureModel& human, ObjectType type)
{
    human.type = type;
    human.character = Contacts(4.0f, 4.0f, 4.0f, 4.0f, 3.5f);
}

} // namespace

ModelPart HumanToolInHand()
{
    return P(14, "human9.mod", 4, Math::Vector(0.6f, 0.1f, 0.3f));
}

ModelPart HumanToolAtHip()
{
    return P(14, "human9.mod", 0, Math::Vector(-1.5f, 0.3f, -1.35f), Math::Vector(0, 0, 180));
}

CreatureModel HumanModel(ObjectType type, int option, int face, int glasses)
{
    static const char* const bodies[HUMAN_OPTION_COUNT] = {"human1c.mod", "human1h.mod", "human1v.mod"};
    CreatureModel human;
    SetHumanValues(human, type);
    human.parts.push_back(P(0, option >= 0 && option < HUMAN_OPTION_COUNT ? bodies[option] : "", -1, Math::Vector()));
    human.parts.push_back(HumanHead(type, option, face));
    if (type == OBJECT_ME && glasses != 0)
        human.parts.push_back(P(15, Numbered("human2g%d.mod", glasses), 1, Math::Vector()));
    const Parts limbs = HumanLimbs();
    human.parts.insert(human.parts.end(), limbs.begin(), limbs.end());
    // The tool hangs upside down at the right hip; the building task moves it into the hand
    if (option != 2)
        human.parts.push_back(HumanToolAtHip());
    human.crashSphere = CrashSphere{Math::Vector(), 2.0f, static_cast<Sound>(63), 0.2f};
    human.globalSphere = Sphere{Math::Vector(0, 1.0f, 0), 4.0f};
    human.shadow = ShadowCircle{2.0f, 0.8f};
    human.cargo = CarryPoint{4, Math::Vector(1.7f, -0.5f, 1.1f), Math::Vector(0, 0.1f, 0.8f)};
    return human;
}

CreatureModel HumanHeadOnlyModel(ObjectType type, int face, int glasses)
{
    CreatureModel head;
    SetHumanValues(head, type);
    head.parts.push_back(P(0, Numbered("human2h%d.mod", face + 1), -1, Math::Vector()));
    if (glasses != 0)
        head.parts.push_back(P(1, Numbered("human2g%d.mod", glasses), 0, Math::Vector()));
    return head;
}

const std::vector<CreatureModel>& CreatureModels()
{
    static const std::vector<CreatureModel> models = {Helper(), Queen(), Ant(), Spider(), Wasp(), Worm()};
    return models;
}

const CreatureModel* FindCreatureModel(ObjectType type)
{
    const std::vector<CreatureModel>& models = CreatureModels();
    auto it = std::find_if(models.begin(), models.end(), [type](const CreatureModel& m) { return m.type == type; });
    return it == models.end() ? nullptr : &*it;
}

} // namespace Models
