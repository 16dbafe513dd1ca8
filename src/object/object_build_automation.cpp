// The one place that decides which automation an object runs: buildings, the nest, the egg,
// flags, the largest stalk, the second mushroom and the animated decorations.
#include "object/object.h"

#include "object/auto/autobase.h"
#include "object/auto/autoconvert.h"
#include "object/auto/autoderrick.h"
#include "object/auto/autodestroyer.h"
#include "object/auto/autoegg.h"
#include "object/auto/autoenergy.h"
#include "object/auto/autofactory.h"
#include "object/auto/autoflag.h"
#include "object/auto/autohuston.h"
#include "object/auto/autoinfo.h"
#include "object/auto/autokid.h"
#include "object/auto/autolabo.h"
#include "object/auto/automush.h"
#include "object/auto/autonest.h"
#include "object/auto/autonuclear.h"
#include "object/auto/autopara.h"
#include "object/auto/autoportico.h"
#include "object/auto/autoradar.h"
#include "object/auto/autorepair.h"
#include "object/auto/autoresearch.h"
#include "object/auto/autoroot.h"
#include "object/auto/autosafe.h"
#include "object/auto/autostation.h"
#include "object/auto/autotower.h"

namespace
{

//! The automation of the type, or null for the types that run none (the start and goal
//! areas, the targets, plants, ruins and most decorations among them)
CAuto* MakeAutomation(ObjectType type, CObject* object)
{
    // Each case allocates a new automation bound to the object and hands it to the caller, which
    // has to keep the pointer. Nothing is cached or shared between objects.
    switch (type)
    {
    case OBJECT_PORTICO: return new CAutoPortico(object);
    case OBJECT_SPACESHIP: return new CAutoBase(object);
    case OBJECT_DERRICK: return new CAutoDerrick(object);
    case OBJECT_BOTFACTORY: return new CAutoFactory(object);
    case OBJECT_POWERSTATION: return new CAutoStation(object);
    case OBJECT_CONVERTER: return new CAutoConvert(object);
    case OBJECT_REPAIRCENTER: return new CAutoRepair(object);
    case OBJECT_DEFENSETOWER: return new CAutoTower(object);
    case OBJECT_ALIENNEST: return new CAutoNest(object);
    case OBJECT_RESEARCHCENTER: return new CAutoResearch(object);
    case OBJECT_RADARSTATION: return new CAutoRadar(object);
    case OBJECT_POWERPLANT: return new CAutoEnergy(object);
    case OBJECT_AUTOLAB: return new CAutoLabo(object);
    case OBJECT_NUCLEARPLANT: return new CAutoNuclear(object);
    case OBJECT_EXCHANGEPOST: return new CAutoInfo(object);
    case OBJECT_POWERCAPTOR: return new CAutoPara(object);
    case OBJECT_VAULT: return new CAutoSafe(object);
    case OBJECT_HOUSTON: return new CAutoHuston(object);
    case OBJECT_DESTROYER: return new CAutoDestroyer(object);
    // The five flag colours fall through to one class. A red flag, for example, gets the same
    // CAutoFlag as a violet one, and the constructor receives only the object, not the colour.
    case OBJECT_BLUEFLAG:
    case OBJECT_REDFLAG:
    case OBJECT_GREENFLAG:
    case OBJECT_YELLOWFLAG:
    case OBJECT_VIOLETFLAG: return new CAutoFlag(object);
    case OBJECT_ALIENEGG: return new CAutoEgg(object);
    case OBJECT_TEEN36:
    case OBJECT_TEEN37:
    case OBJECT_TEEN38: return new CAutoKid(object);
    // CreateRoot reaches this through BuildStandingObject; any other stalk type falls to the
    // default and stays without automation.
    case OBJECT_MEGASTALK5: return new CAutoRoot(object);
    case OBJECT_MUSHROOM2: return new CAutoMush(object);
    // No error is logged here, so a new type that needs an automation stays inert until it gets a
    // case above.
    default: return nullptr;
    }
}

} // namespace

// Builders call this once part 0 and the child parts exist, but not at one fixed height:
// BuildStandingObject and CreateTeen raise part 0 afterwards, CreateBuilding before. An
// automation's constructor therefore cannot count on the final height.
void CObject::CreateOtherObject(ObjectType type)
{
    CAuto* automat = MakeAutomation(type, this);
    // With no automation m_auto is left untouched, so builders can call this for any type;
    // DeleteObject checks the pointer before using it.
    if (automat != nullptr)
        m_auto = automat;
}
