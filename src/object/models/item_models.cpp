// The anchors of the resources, items and flags: one-part objects that robots carry, and the flags with their cloth of four segments.
#include "object/models/item_models.h"

namespace Models
{

namespace
{

//! What a resource's shape group gives it
enum class ItemGroup
{
    ITEM,    //!< what robots carry: a small sphere
    MARK,    //!< marks on the ground: no sphere
    MINE,    //!< a flat charge
    BAG,     //!< a large sack, sunk into the ground
    EGG,     //!< the alien egg
    MARKER,  //!< the visit marker: nothing but its model, not put on the ground
};

FixedObjectModel Item(ObjectType type, const char* model, ItemGroup group)
{
    FixedObjectModel m = FixedObject(type, model);
    m.floorTilt = group != ItemGroup::MARKER;
    m.shadow = ShadowCircle{1.5f, 1.0f, Gfx::ENGINE_SHADOW_ROUND};
    switch (group)
    {
    case ItemGroup::ITEM:
        m.crashSpheres = CrashSpheres(ITEM_SOUND, ITEM_HARDNESS, {{{0, 1, 0}, 1}});
        m.globalSphere = Sphere{{0, 1, 0}, 1.5f};
        break;
    case ItemGroup::MARK:
        break;
    case ItemGroup::MINE:
        m.crashSpheres = CrashSpheres(ITEM_SOUND, ITEM_HARDNESS, {{{0, 0, 0}, 3}});
        m.globalSphere = Sphere{{0, 0, 0}, 3};
        m.shadow.radius = 3;
        break;
    case ItemGroup::BAG:
        m.crashSpheres = CrashSpheres(ITEM_SOUND, ITEM_HARDNESS, {{{0, 0, 0}, 4}});
        m.globalSphere = Sphere{{0, 0, 0}, 4};
        m.parts[0].zoom = Zoom(1.5f);
        m.zoomAfterSpheres = true;
        m.shadow.radius = 5;
        m.lift = -1.4f;
        break;
    case ItemGroup::EGG:
        m.crashSpheres = CrashSpheres(ITEM_SOUND, ITEM_HARDNESS, {{{-1, 2.8f, 0}, 3}});
        m.globalSphere = Sphere{{0, 5, 0}, 10};
        m.shadow.radius = 3;
        break;
    case ItemGroup::MARKER:
        m.shadow = ShadowCircle();
        break;
    }
    return m;
}

//! Whose texture mapping follows their energy
FixedObjectModel Cell(ObjectType type, const char* model)
{
    FixedObjectModel m = Item(type, model, ItemGroup::ITEM);
    m.parts[0].copy = true;
    return m;
}

//! A pole and four cloth segments, each hanging from the one before
FixedObjectModel Flag(ObjectType type, char colour)
{
    const std::string pole = std::string("flag1") + colour + ".mod";
    const std::string cloth = std::string("flag2") + colour + ".mod";
    FixedObjectModel m = FixedObject(type, pole);
    m.parts.push_back(Part(1, cloth, 0, {0.15f, 5, 0}));
    for (int part = 2; part <= 4; ++part)
        m.parts.push_back(Part(part, cloth, part - 1, {0.79f, 0, 0}));
    m.jostleSphere = Sphere{{0, 4, 0}, 1};
    m.shadow = ShadowCircle{2, 0.3f, Gfx::ENGINE_SHADOW_ROUND};
    m.floorTilt = true;
    return m;
}

std::vector<FixedObjectModel> MakeItemModels()
{
    using G = ItemGroup;
    return {
        Item(OBJECT_TYPE30, "", G::ITEM),  // an invisible item: the type has no model
        Item(OBJECT_TITANIUMORE, "stone.mod", G::ITEM),
        Item(OBJECT_URANIUMORE, "uranium.mod", G::ITEM),
        Item(OBJECT_TITANIUM, "metal.mod", G::ITEM),
        Cell(OBJECT_POWERCELL, "power.mod"),
        Cell(OBJECT_NUCLEARCELL, "atomic.mod"),
        Item(OBJECT_ORGAMATTER, "bullet.mod", G::ITEM),
        Item(OBJECT_BLACKBOX, "bbox.mod", G::ITEM),
        Item(OBJECT_TNT, "tnt.mod", G::ITEM),
        Item(OBJECT_SCRAP1, "scrap1.mod", G::ITEM),
        Item(OBJECT_SCRAP2, "scrap2.mod", G::ITEM),
        Item(OBJECT_SCRAP3, "scrap3.mod", G::ITEM),
        Item(OBJECT_SCRAP4, "scrap4.mod", G::ITEM),
        Item(OBJECT_SCRAP5, "scrap5.mod", G::ITEM),
        // The power spot draws the second cross and the titanium spot the first.
        Item(OBJECT_POWERSPOT, "cross2.mod", G::MARK),
        Item(OBJECT_TITANIUMSPOT, "cross1.mod", G::MARK),
        Item(OBJECT_URANIUMSPOT, "cross3.mod", G::MARK),
        Item(OBJECT_KEYASPOT, "crossa.mod", G::MARK),
        Item(OBJECT_KEYBSPOT, "crossb.mod", G::MARK),
        Item(OBJECT_KEYCSPOT, "crossc.mod", G::MARK),
        Item(OBJECT_KEYDSPOT, "crossd.mod", G::MARK),
        Item(OBJECT_MINE, "bomb.mod", G::MINE),
        Item(OBJECT_FIREWORK, "winfire.mod", G::ITEM),
        Item(OBJECT_SHOW, "show.mod", G::MARKER),
        Item(OBJECT_BAG, "bag.mod", G::BAG),
        Item(OBJECT_WAYPOINT, "waypoint.mod", G::MARK),
        Flag(OBJECT_BLUEFLAG, 'b'),
        Flag(OBJECT_REDFLAG, 'r'),
        Flag(OBJECT_GREENFLAG, 'g'),
        Flag(OBJECT_YELLOWFLAG, 'y'),
        Flag(OBJECT_VIOLETFLAG, 'v'),
        Item(OBJECT_KEYA, "keya.mod", G::ITEM),
        Item(OBJECT_KEYB, "keyb.mod", G::ITEM),
        Item(OBJECT_KEYC, "keyc.mod", G::ITEM),
        Item(OBJECT_KEYD, "keyd.mod", G::ITEM),
        Item(OBJECT_ALIENEGG, "egg.mod", G::EGG),
    };
}

} // namespace

const std::vector<FixedObjectModel>& ItemModels()
{
    static const std::vector<FixedObjectModel> models = MakeItemModels();
    return models;
}

} // namespace Models
