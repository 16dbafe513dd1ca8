// The anchor record of a fixed object: sphere lists and the lookup over every fixed-object family.
#include "object/models/fixed_model.h"

#include "object/models/building_models.h"
#include "object/models/item_models.h"
#include "object/models/nature_models.h"
#include "object/models/scenery_models.h"

#include <algorithm>

namespace Models
{

// Keeps the order of the list, so the spheres are made in the order the tables give them. An empty
// list gives an empty result, meaning an object with no crash spheres.
std::vector<CrashSphere> CrashSpheres(int sound, float hardness,
                                      const std::vector<std::pair<Math::Vector, float>>& spheres)
{
    std::vector<CrashSphere> result;
    for (const auto& sphere : spheres)
        result.push_back(CrashSphere{sphere.first, sphere.second, static_cast<Sound>(sound), hardness});
    return result;
}

// The table is built on the first call, by copying the four families' records, and kept until the
// program ends, so references and pointers into it stay valid.
const std::vector<FixedObjectModel>& FixedObjectModels()
{
    static const std::vector<FixedObjectModel> models = [] {
        std::vector<FixedObjectModel> all;
        for (const std::vector<FixedObjectModel>* family :
             {&BuildingModels(), &ItemModels(), &NatureModels(), &SceneryModels()})
            all.insert(all.end(), family->begin(), family->end());
        // FindFixedObjectModel searches by halving, so it depends on this order by type. The sort
        // is not stable: two records of one type would end up in no defined order.
        std::sort(all.begin(), all.end(),
                  [](const FixedObjectModel& a, const FixedObjectModel& b) { return a.type < b.type; });
        return all;
    }();
    return models;
}

const FixedObjectModel* FindFixedObjectModel(ObjectType type)
{
    const std::vector<FixedObjectModel>& models = FixedObjectModels();
    auto it = std::lower_bound(models.begin(), models.end(), type,
                               [](const FixedObjectModel& model, ObjectType t) { return model.type < t; });
    // The search stops at the first record whose type is not below the one asked for. A type
    // without a record therefore lands on the next higher type or on the end, and both must be
    // ruled out.
    return it != models.end() && it->type == type ? &*it : nullptr;
}

} // namespace Models
