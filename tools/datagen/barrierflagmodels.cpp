// The models of the barriers (fences along x, 3 high) and of the flags (a pole, and a cloth segment that the flag hangs four times, one from the other).
#include "fixedmodels.h"

#include <cmath>

namespace DataGen
{

namespace
{

Gfx::Material Steel() { return Paint(0.65f, 0.67f, 0.7f); }
Gfx::Material Dark() { return Paint(0.25f, 0.25f, 0.27f); }

// Barriers ------------------------------------------------------------------------------------

//! A metal fence of posts and rails reaching half the length either side
void Fence(CSolidBuilder& b, float half, const Gfx::Material& rails)
{
    UseTile(b, Dark(), Tiles::DARK_METAL);
    for (float x = -half; x <= half + 0.01f; x += half / (half > 4 ? 2.0f : 1.0f))
    {
        Block(b, Math::Vector(x - 0.25f, 0, -0.25f), Math::Vector(x + 0.25f, 3.8f, 0.25f));
        Block(b, Math::Vector(x - 0.5f, 0, -0.8f), Math::Vector(x + 0.5f, 0.3f, 0.8f));
    }
    UseTile(b, rails, Tiles::HAZARD);
    for (float y : {1.4f, 3.0f})
        Block(b, Math::Vector(-half - 0.2f, y - 0.3f, -0.15f), Math::Vector(half + 0.2f, y + 0.3f, 0.15f));
}

void ShortFence(CSolidBuilder& b) { Fence(b, 3.7f, Paint(1.0f, 0.85f, 0.2f)); }
void LongFence(CSolidBuilder& b) { Fence(b, 8.7f, Paint(1.0f, 0.85f, 0.2f)); }

//! A row of concrete blocks with a red and white stripe
void ConcreteBarrier(CSolidBuilder& b)
{
    for (int i = 0; i < 3; ++i)
    {
        const float x = -6 + 6 * i;
        UseTile(b, Paint(0.8f, 0.78f, 0.75f), Tiles::CONCRETE);
        b.PushPlacement(Placed(Math::Vector(x, 0, 0)));
        b.PushPlacement(Placed(Math::Vector(0, 0, 0), Math::Vector(0, 90, 0)));
        b.Prism({{-1.3f, 0}, {1.3f, 0}, {0.5f, 1.2f}, {-0.5f, 1.2f}}, -2.9f, 2.9f);  // a wide foot, a narrow wall
        b.Prism({{-0.5f, 1.2f}, {0.5f, 1.2f}, {0.4f, 3.4f}, {-0.4f, 3.4f}}, -2.9f, 2.9f);
        b.PopPlacement();
        UseTile(b, Paint(0.9f, 0.2f, 0.15f), Tiles::WARNING);
        Block(b, Math::Vector(-2.95f, 2.6f, -0.46f), Math::Vector(2.95f, 3.1f, 0.46f));
        b.PopPlacement();
    }
}

//! Crossed beams of tank traps with barbed wire along them
void TankTraps(CSolidBuilder& b)
{
    for (int i = 0; i < 4; ++i)
    {
        const float x = -7.5f + 5 * i;
        UseTile(b, Paint(0.55f, 0.45f, 0.35f), Tiles::RUST);
        for (float angle : {40.0f, -40.0f})
        {
            b.PushPlacement(Placed(Math::Vector(x, 2, 0), Math::Vector(0, angle, 50)));
            Block(b, Math::Vector(-2.6f, -0.3f, -0.3f), Math::Vector(2.6f, 0.3f, 0.3f));
            b.PopPlacement();
        }
        b.PushPlacement(Placed(Math::Vector(x, 2, 0), Math::Vector(0, 0, -50)));
        Block(b, Math::Vector(-2.6f, -0.3f, -0.3f), Math::Vector(2.6f, 0.3f, 0.3f));
        b.PopPlacement();
    }
    UseTile(b, Steel(), Tiles::DARK_METAL);
    for (float y : {1.5f, 3.2f})
        b.Rod(Math::Vector(-9, y, 0), Math::Vector(9, y, 0), 0.07f, 5);
}

// Flags ---------------------------------------------------------------------------------------

//! The colours of the flags, in the order of their letters b, r, g, y, v
const char FLAG_LETTERS[] = {'b', 'r', 'g', 'y', 'v'};
Gfx::Material FlagColour(int flag)
{
    const float colours[5][3] = {{0.2f, 0.4f, 1.0f}, {1.0f, 0.2f, 0.15f}, {0.2f, 0.85f, 0.25f}, {1.0f, 0.9f, 0.15f},
                                 {0.7f, 0.3f, 0.95f}};
    return Paint(colours[flag][0], colours[flag][1], colours[flag][2]);
}

//! The pole, with a knob of the flag's colour on top and a small foot
void Pole(CSolidBuilder& b, int flag)
{
    UseTile(b, Steel(), Tiles::LIGHT_METAL);
    Column(b, Math::Vector(0, 0, 0), 0.1f, 5.4f, 8);
    Frustum(b, Math::Vector(0, 0, 0), 0.45f, 0.15f, 0.3f, 8);
    UseTile(b, FlagColour(flag), Tiles::PLAIN);
    b.Sphere(Math::Vector(0, 5.5f, 0), 0.2f, 4, 8);
}

//! One segment of the cloth: 0.79 along x from where it hangs, 1.5 high below its top edge
void Cloth(CSolidBuilder& b, int flag)
{
    UseTile(b, FlagColour(flag), Tiles::CLOTH);
    Block(b, Math::Vector(0, -1.5f, -0.03f), Math::Vector(0.8f, 0, 0.03f));
}

} // namespace

std::vector<ModelRecipe> BarrierFlagModelRecipes()
{
    std::vector<ModelRecipe> recipes = {
        {"barrier0.mod", ShortFence},
        {"barrier1.mod", LongFence},
        {"barrier2.mod", ConcreteBarrier},
        {"barrier3.mod", TankTraps},
    };
    for (int flag = 0; flag < 5; ++flag)
    {
        const std::string letter(1, FLAG_LETTERS[flag]);
        recipes.push_back({"flag1" + letter + ".mod", [flag](CSolidBuilder& b) { Pole(b, flag); }});
        recipes.push_back({"flag2" + letter + ".mod", [flag](CSolidBuilder& b) { Cloth(b, flag); }});
    }
    return recipes;
}

std::unique_ptr<CGenerator> MakeBarrierFlagModelGenerator()
{
    return std::make_unique<CModelFamilyGenerator>("barrierflagmodels", 1, BarrierFlagModelRecipes);
}

} // namespace DataGen
