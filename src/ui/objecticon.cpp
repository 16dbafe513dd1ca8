// The pictures of object types.
#include "ui/objecticon.h"

#include "object/object_family.h"

namespace Ui
{

// Maps an object type to the number of its picture cell, first by a range test for the practice
// robots and then by a switch over single types. The result depends on the type alone, and a type
// that matches neither step gives -1.
int GetObjectIcon(ObjectType type)
{
    // Practice robots share one picture; the other robots of four drives have one each.
    if (ObjectFamily::InRange(type, OBJECT_PRACTICEBOT, OBJECT_LEGGEDPRACTICEBOT))
        return 30;

    // The numbers run row by row through a sheet eight cells wide, as CShortcut::DrawVertex splits
    // them: 43 is column 43 % 8 = 3 of row 43 / 8 = 5.
    switch (type)
    {
    case OBJECT_SPACESHIP: return 43;
    case OBJECT_DERRICK: return 33;
    case OBJECT_BOTFACTORY: return 32;
    case OBJECT_POWERSTATION: return 36;
    case OBJECT_CONVERTER: return 34;
    case OBJECT_REPAIRCENTER: return 41;
    case OBJECT_DESTROYER: return 41;
    case OBJECT_DEFENSETOWER: return 37;
    case OBJECT_RESEARCHCENTER: return 35;
    case OBJECT_RADARSTATION: return 40;
    case OBJECT_POWERPLANT: return 39;
    case OBJECT_AUTOLAB: return 38;
    case OBJECT_NUCLEARPLANT: return 42;
    case OBJECT_EXCHANGEPOST: return 44;
    case OBJECT_POWERCAPTOR: return 46;
    case OBJECT_TARGET1: return 45;
    case OBJECT_TARGETBOT: return 45;
    case OBJECT_VAULT: return 47;
    // Four types share cell 48, so the picture alone does not tell them apart.
    case OBJECT_HOUSTON: return 48;
    case OBJECT_SCRIBBLER: return 48;
    case OBJECT_TEEN28: return 48;
    case OBJECT_STONE: return 48;
    case OBJECT_WHEELEDGRABBER: return 9;
    case OBJECT_TRACKEDGRABBER: return 10;
    case OBJECT_WINGEDGRABBER: return 11;
    case OBJECT_LEGGEDGRABBER: return 22;
    case OBJECT_WHEELEDSHOOTER: return 15;
    case OBJECT_TRACKEDSHOOTER: return 16;
    case OBJECT_WINGEDSHOOTER: return 17;
    case OBJECT_LEGGEDSHOOTER: return 23;
    case OBJECT_WHEELEDORGASHOOTER: return 25;
    case OBJECT_TRACKEDORGASHOOTER: return 26;
    case OBJECT_WINGEDORGASHOOTER: return 27;
    case OBJECT_LEGGEDORGASHOOTER: return 28;
    case OBJECT_WHEELEDSNIFFER: return 12;
    case OBJECT_TRACKEDSNIFFER: return 13;
    case OBJECT_WINGEDSNIFFER: return 14;
    case OBJECT_LEGGEDSNIFFER: return 24;
    case OBJECT_THUMPER: return 18;
    case OBJECT_PHAZERSHOOTER: return 19;
    case OBJECT_RECYCLER: return 20;
    case OBJECT_SHIELDER: return 29;
    case OBJECT_SUBBER: return 21;
    case OBJECT_ME: return 8;
    case OBJECT_ALIENQUEEN: return 31;
    case OBJECT_ALIENANT: return 31;
    case OBJECT_ALIENSPIDER: return 31;
    case OBJECT_ALIENWASP: return 31;
    case OBJECT_ALIENWORM: return 31;
    case OBJECT_APOLLOJEEP: return 49;
    // A caller has to test for -1 before it splits the number into column and row, since -1 % 8
    // would give column -1.
    default: return -1;
    }
}

} // namespace Ui
