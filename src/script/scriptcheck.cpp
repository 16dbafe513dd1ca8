// The built-in functions' argument checks and the reading of their arguments.
#include "script/scriptcheck.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskVar.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "math/const.h"

#include <cmath>

namespace
{

// Kinds of arguments --------------------------------------------------------------------------

bool IsNumber(TeskVar* arg)
{
    const int type = arg->GetType();
    // Relies on the order of the type constants: everything from TeskTypByte through TeskTypDouble
    // counts as a number, so a constant added between them would be accepted as one too.
    return type >= TeskTypByte && type <= TeskTypDouble;
}

bool IsString(TeskVar* arg)
{
    return arg->GetType() == TeskTypString;
}

bool IsList(TeskVar* arg)
{
    return arg->GetType() == TeskTypArrayPointer;
}

bool IsPointInstance(TeskVar* arg)
{
    const int type = arg->GetType();
    // The class is asked for only once the type says the value is an instance or a pointer to one;
    // both the check in cPoint and the reading in ScriptArgs::Point decide by this test.
    return (type == TeskTypClass || type == TeskTypIntrinsic || type == TeskTypPointer) &&
           arg->IsElemOfClass("point");
}

TeskTypResult Float()
{
    return TeskTypResult(TeskTypFloat);
}

TeskTypResult Boolean()
{
    return TeskTypResult(TeskTypBoolean);
}

TeskTypResult ObjectPointer()
{
    return TeskTypResult(TeskTypPointer, "object");
}

TeskTypResult Refused(int code)
{
    // An error code travels in the same type number that otherwise carries the value's type, so a
    // check refuses a call simply by returning this in place of the value type.
    return TeskTypResult(code);
}

// Taking arguments: 0 when the argument was taken, else the error ------------------------------

//! A required argument of a kind; \a wrongKind for another one
template <class Test>
int Take(TeskVar*& args, Test isKind, int wrongKind)
{
    // This comes before the kind test because the tests dereference the argument.
    if (args == nullptr)
        return TeskErrLowParam;
    if (!isKind(args))
        return wrongKind;
    // The list is passed by reference, so this step moves the caller on to the next argument;
    // after a refusal it still points at the argument that was refused.
    args = args->GetNext();
    return 0;
}

int TakeNumber(TeskVar*& args)
{
    return Take(args, IsNumber, TeskErrBadNum);
}

int TakeString(TeskVar*& args, int wrongKind = TeskErrBadString)
{
    // Callers may replace the error for a wrong kind: cPlayMusic and cFactory report a bad number
    // where a string was expected.
    return Take(args, IsString, wrongKind);
}

int TakeStringOrNumber(TeskVar*& args)
{
    return Take(args, [](TeskVar* arg) { return IsString(arg) || IsNumber(arg); }, TeskErrBadNum);
}

int TakeInt(TeskVar*& args)
{
    // Stricter than TakeNumber: the type must be exactly TeskTypInt, so a float such as 2.0 is
    // refused.
    return Take(args, [](TeskVar* arg) { return arg->GetType() == TeskTypInt; }, TeskErrBadNum);
}

//! A type of object: a number, or a list whose first element (when it has one) is a number
int TakeTypes(TeskVar*& args)
{
    return Take(args,
                [](TeskVar* arg) {
                    if (IsNumber(arg))
                        return true;
                    if (!IsList(arg))
                        return false;
                    // Only the first element is looked at, and an empty list passes; a list that
                    // starts with a number and goes on with something else gets through this
                    // check.
                    TeskVar* first = arg->GetItemList();
                    return first == nullptr || IsNumber(first);
                },
                TeskErrBadNum);
}

//! Optional numbers, each taken while arguments remain
int TakeOptionalNumbers(TeskVar*& args, int count)
{
    // Running out of arguments is no error here. Arguments beyond the count stay in the list for
    // End to refuse: with a count of 1 and two numbers given, the second one is left over.
    for (int i = 0; i < count && args != nullptr; ++i)
    {
        if (int error = TakeNumber(args))
            return error;
    }
    return 0;
}

//! The value type once the list is used up; 5026 for an argument too many
TeskTypResult End(TeskVar* args, const TeskTypResult& value)
{
    return args != nullptr ? Refused(TeskErrOverParam) : value;
}

//! A check of required numbers, then optional ones
TeskTypResult Numbers(TeskVar*& args, int required, int optional, const TeskTypResult& value)
{
    // The required numbers go first, so a short list fails with TeskErrLowParam. With 1 required
    // and 1 optional, as in cAim, one or two numbers pass, none is too few and three are too many.
    for (int i = 0; i < required; ++i)
    {
        if (int error = TakeNumber(args))
            return Refused(error);
    }
    if (int error = TakeOptionalNumbers(args, optional))
        return Refused(error);
    return End(args, value);
}

//! A check of a required string, then optional numbers
TeskTypResult StringThenNumbers(TeskVar*& args, int required, int optional, const TeskTypResult& value)
{
    if (int error = TakeString(args))
        return Refused(error);
    return Numbers(args, required, optional, value);
}

//! A check of one or more positions at the start, then optional numbers
TeskTypResult Points(TeskVar*& args, void* user, int points, int required, int optional,
                     const TeskTypResult& value)
{
    for (int i = 0; i < points; ++i)
    {
        // Type 0 from cPoint means that the position was taken and the list moved past it;
        // anything else is its refusal, handed on unchanged. For cDistance, the four numbers 1, 2,
        // 3, 4 are read as the positions (1, 2) and (3, 4).
        TeskTypResult point = ScriptCheck::cPoint(args, user);
        if (point.GetType() != 0)
            return point;
    }
    return Numbers(args, required, optional, value);
}

} // namespace

namespace ScriptCheck
{

TeskTypResult cNull(TeskVar*& args, void*)
{
    return End(args, Float());
}

TeskTypResult cOneFloat(TeskVar*& args, void*)
{
    return Numbers(args, 1, 0, Float());
}

TeskTypResult cTwoFloat(TeskVar*& args, void*)
{
    return Numbers(args, 2, 0, Float());
}

TeskTypResult cString(TeskVar*& args, void*)
{
    if (int error = TakeStringOrNumber(args))
        return Refused(error);
    return End(args, Float());
}

TeskTypResult cStringString(TeskVar*& args, void*)
{
    if (int error = TakeStringOrNumber(args))
        return Refused(error);
    return End(args, TeskTypResult(TeskTypString));
}

TeskTypResult cEndMission(TeskVar*& args, void*)
{
    return Numbers(args, 2, 0, Float());
}

TeskTypResult cPlayMusic(TeskVar*& args, void*)
{
    if (int error = TakeString(args, TeskErrBadNum))
        return Refused(error);
    return Numbers(args, 1, 0, Float());
}

TeskTypResult cDelete(TeskVar*& args, void*)
{
    if (int error = TakeNumber(args))
        return Refused(error);
    if (args != nullptr)
    {
        // The second argument must be an exact integer, while the first and the third may be any
        // kind of number.
        if (int error = TakeInt(args))
            return Refused(error);
    }
    return Numbers(args, 0, 1, Float());
}

TeskTypResult cDetect(TeskVar*& args, void*)
{
    return Numbers(args, 1, 0, Boolean());
}

TeskTypResult cCanBuild(TeskVar*& args, void*)
{
    return Numbers(args, 1, 0, Boolean());
}

TeskTypResult cGrabDrop(TeskVar*& args, void*)
{
    return Numbers(args, 0, 1, Float());
}

TeskTypResult cReceive(TeskVar*& args, void*)
{
    // rReceive reads the name from its first argument without a null test, so it depends on the
    // string being required here.
    return StringThenNumbers(args, 0, 1, Float());
}

TeskTypResult cSend(TeskVar*& args, void*)
{
    // Name, value, then an optional range: the order in which rSend reads them. The name must be
    // required, since rSend uses the first argument without a null test.
    return StringThenNumbers(args, 1, 1, Float());
}

TeskTypResult cDeleteInfo(TeskVar*& args, void*)
{
    return StringThenNumbers(args, 0, 1, Float());
}

TeskTypResult cTestInfo(TeskVar*& args, void*)
{
    return StringThenNumbers(args, 0, 1, Boolean());
}

TeskTypResult cShield(TeskVar*& args, void*)
{
    // Both numbers are required even to lower the shield, because rShield reads the radius before
    // it looks at the operation.
    return Numbers(args, 2, 0, Float());
}

TeskTypResult cAim(TeskVar*& args, void*)
{
    return Numbers(args, 1, 1, Float());
}

TeskTypResult cMotor(TeskVar*& args, void*)
{
    return Numbers(args, 2, 0, Float());
}

TeskTypResult cMessage(TeskVar*& args, void*)
{
    if (int error = TakeStringOrNumber(args))
        return Refused(error);
    return Numbers(args, 0, 1, Float());
}

TeskTypResult cPenDown(TeskVar*& args, void*)
{
    // Colour comes first and width second, so a width can be given only together with a colour;
    // rPenDown tells by position which of them were given.
    return Numbers(args, 0, 2, Float());
}

TeskTypResult cOneObject(TeskVar*& args, void*)
{
    if (args == nullptr)
        return Refused(TeskErrLowParam);
    // An argument of any kind is accepted here; only its presence is checked.
    args = args->GetNext();
    return End(args, Float());
}

TeskTypResult cGetObject(TeskVar*& args, void*)
{
    return Numbers(args, 1, 0, ObjectPointer());
}

TeskTypResult cRadar(TeskVar*& args, void*)
{
    // Without arguments the call is complete; once there are some, the first must be a type or a
    // list of types, and up to six numbers may follow.
    if (args == nullptr)
        return ObjectPointer();
    if (int error = TakeTypes(args))
        return Refused(error);
    return Numbers(args, 0, 6, ObjectPointer());
}

TeskTypResult cSearch(TeskVar*& args, void* user)
{
    if (args == nullptr)
        return Refused(TeskErrLowParam);
    if (int error = TakeTypes(args))
        return Refused(error);
    if (args != nullptr)
    {
        TeskTypResult point = cPoint(args, user);
        if (point.GetType() != 0)
            return point;
    }
    return End(args, ObjectPointer());
}

TeskTypResult cDirection(TeskVar*& args, void* user)
{
    return Points(args, user, 1, 0, 0, Float());
}

TeskTypResult cDistance(TeskVar*& args, void* user)
{
    return Points(args, user, 2, 0, 0, Float());
}

TeskTypResult cSpace(TeskVar*& args, void* user)
{
    const TeskTypResult point(TeskTypIntrinsic, "point");
    if (args == nullptr)
        return point;
    return Points(args, user, 1, 0, 3, point);
}

TeskTypResult cFlatGround(TeskVar*& args, void* user)
{
    return Points(args, user, 1, 1, 0, Float());
}

TeskTypResult cGoto(TeskVar*& args, void* user)
{
    // After the position come up to three numbers, which rGoto reads as altitude, goal mode and
    // crash mode. With 10, 20, 5 the position is (10, 20) and the altitude 5.
    return Points(args, user, 1, 0, 3, Float());
}

TeskTypResult cTopo(TeskVar*& args, void* user)
{
    return Points(args, user, 1, 0, 0, Float());
}

TeskTypResult cProduce(TeskVar*& args, void* user)
{
    // Since a leading number selects the short form, the long form's position has to be a point
    // instance: 10, 20 passes as type and power, and 10, 20, 0 is refused as one argument too
    // many.
    if (args == nullptr)
        return Refused(TeskErrLowParam);
    // A first number is the short form: type [, power].
    if (IsNumber(args))
        return Numbers(args, 1, 1, Float());

    // The long form: position, angle, type [, program [, power]].
    TeskTypResult point = cPoint(args, user);
    if (point.GetType() != 0)
        return point;
    for (int i = 0; i < 2; ++i)
    {
        if (int error = TakeNumber(args))
            return Refused(error);
    }
    // The program is optional but TakeString refuses an empty list, so the check ends here without
    // one. A power can follow only after a program.
    if (args == nullptr)
        return Float();
    if (int error = TakeString(args))
        return Refused(error);
    return Numbers(args, 0, 1, Float());
}

TeskTypResult cFire(TeskVar*& args, void* user)
{
    // A program compiled for no robot, or for one that is gone, is checked as another robot's.
    CObject* robot = user != TeskUserNone && user != TeskUserDeleted ? static_cast<CObject*>(user) : nullptr;
    const ObjectType type = robot != nullptr ? robot->GetType() : OBJECT_NULL;
    // These branches must agree with rFire, which reads a position for the ant, nothing for the
    // spider and an optional duration for other types. OBJECT_NULL falls through to the duration.
    if (type == OBJECT_ALIENANT)
        return Points(args, user, 1, 0, 0, Float());
    if (type == OBJECT_ALIENSPIDER)
        return End(args, Float());
    return Numbers(args, 0, 1, Float());
}

TeskTypResult cPoint(TeskVar*& args, void*)
{
    if (args == nullptr)
        return Refused(TeskErrLowParam);
    // A position is either one point instance or two numbers, x and y. The list moves on by one
    // argument or by two accordingly, so what follows is checked from the right place.
    if (!IsNumber(args))
    {
        if (!IsPointInstance(args))
            return Refused(TeskErrBadParam);
        args = args->GetNext();
        return TeskTypResult(0);
    }
    // The first argument is already known to be a number, so only y is left to test.
    args = args->GetNext();
    if (int error = TakeNumber(args))
        return Refused(error);
    return TeskTypResult(0);
}

// Methods ------------------------------------------------------------------------------------

TeskTypResult cBusy(TeskVar*, TeskVar*& args)
{
    return End(args, Boolean());
}

TeskTypResult cFactory(TeskVar*, TeskVar*& args)
{
    if (int error = TakeNumber(args))
        return Refused(error);
    if (args != nullptr)
    {
        if (int error = TakeString(args, TeskErrBadNum))
            return Refused(error);
    }
    return End(args, Float());
}

TeskTypResult cClassOneFloat(TeskVar*, TeskVar*& args)
{
    // cOneFloat ignores its user pointer, so null will do.
    return cOneFloat(args, nullptr);
}

TeskTypResult cClassNull(TeskVar*, TeskVar*& args)
{
    return End(args, Float());
}

TeskTypResult cPointConstruct(TeskVar* object, TeskVar*& args)
{
    // The object under construction is checked before its arguments, so a wrong object is refused
    // even when the list is empty.
    if (object == nullptr || !object->IsElemOfClass("point"))
        return Refused(TeskErrBadNum);
    if (args == nullptr)
        return TeskTypResult(TeskTypVoid);
    // x and y, and z when given
    return Numbers(args, 2, 1, TeskTypResult(TeskTypVoid));
}

TeskTypResult cfconstruct(TeskVar*, TeskVar*& args)
{
    // Accepts none, one or two strings, whereas cfopen requires its first.
    for (int i = 0; i < 2 && args != nullptr; ++i)
    {
        if (int error = TakeString(args))
            return Refused(error);
    }
    return End(args, TeskTypResult(TeskTypVoid));
}

TeskTypResult cfopen(TeskVar*, TeskVar*& args)
{
    if (int error = TakeString(args))
        return Refused(error);
    if (args != nullptr)
    {
        if (int error = TakeString(args))
            return Refused(error);
    }
    return End(args, Boolean());
}

TeskTypResult cfclose(TeskVar*, TeskVar*& args)
{
    return End(args, TeskTypResult(TeskTypVoid));
}

TeskTypResult cfwrite(TeskVar*, TeskVar*& args)
{
    if (int error = TakeString(args))
        return Refused(error);
    return End(args, TeskTypResult(TeskTypVoid));
}

TeskTypResult cfread(TeskVar*, TeskVar*& args)
{
    return End(args, TeskTypResult(TeskTypString));
}

TeskTypResult cfeof(TeskVar*, TeskVar*& args)
{
    return End(args, Boolean());
}

} // namespace ScriptCheck

namespace ScriptArgs
{

namespace
{

//! The argument's value when it is a finite number
bool Finite(TeskVar* arg, float& value, int& exception)
{
    if (arg == nullptr)
    {
        exception = TeskErrLowParam;
        return false;
    }
    // The value is written before it is tested, so after a failure the caller's variable may hold
    // an unusable number; callers must stop on false.
    value = arg->GetValFloat();
    // Two tests are needed: the mark catches a value flagged as not a number, isfinite an infinity
    // or a NaN in the float itself.
    if (arg->GetInit() == TeskNotANumber || !std::isfinite(value))
    {
        exception = TeskErrNan;
        return false;
    }
    return true;
}

} // namespace

bool Float(TeskVar* arg, float& value, int& exception)
{
    return Finite(arg, value, exception);
}

bool Int(TeskVar* arg, int& value, int& exception)
{
    float number = 0.0f;
    if (!Finite(arg, number, exception))
        return false;
    // The float served only to test the argument. The integer is read afresh because a float holds
    // whole numbers exactly only up to 16777216; 16777217 would come out one lower.
    value = arg->GetValInt();
    return true;
}

bool Point(TeskVar*& args, Math::Vector& pos, int& exception)
{
    // Script units become world units and the axes are swapped: at a scale of 2, script (3, 5, 1)
    // gives world (6, 2, 10). On failure neither the position nor the list is changed.
    const float unit = GetUnitScale();
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (args != nullptr && IsPointInstance(args))
    {
        if (!Finite(args->GetItem("x"), x, exception) || !Finite(args->GetItem("y"), y, exception) ||
            !Finite(args->GetItem("z"), z, exception))
            return false;
        args = args->GetNext();
    }
    else
    {
        // The first test fails on a missing argument, so GetNext is called only on one that
        // exists, and past this line both are known to exist. In this form z stays 0.
        if (!Finite(args, x, exception) || !Finite(args->GetNext(), y, exception))
            return false;
        args = args->GetNext()->GetNext();
    }
    // The script's y is the world's horizontal z, its z the height.
    pos = Math::Vector(x * unit, z * unit, y * unit);
    return true;
}

TeskVar* Next(TeskVar* arg)
{
    // Null stays null, so calls can be nested past the end of the list, and an optional argument
    // there simply reads as absent.
    return arg != nullptr ? arg->GetNext() : nullptr;
}

bool OptionalFloat(TeskVar* arg, float& value, int& exception)
{
    // An absent argument succeeds and leaves the caller's default in place; one that is present
    // but not finite still fails with the exception set.
    return arg == nullptr || Float(arg, value, exception);
}

bool OptionalInt(TeskVar* arg, int& value, int& exception)
{
    return arg == nullptr || Int(arg, value, exception);
}

void SetNumber(TeskVar* result, float value)
{
    // Programs get the not-a-number mark instead of an infinite or NaN value, the same mark that
    // Finite refuses when the result is later passed as an argument.
    if (std::isfinite(value))
        result->SetValFloat(value);
    else
        result->SetInit(TeskNotANumber);
}

void SetPoint(TeskVar* point, const Math::Vector& pos)
{
    const float unit = GetUnitScale();
    // The inverse of Point, with y and z swapped back: at a scale of 2, world (6, 2, 10) gives
    // script (3, 5, 1).
    const float values[3] = { pos.x / unit, pos.z / unit, pos.y / unit };
    const char* const names[3] = { "x", "y", "z" };
    for (int i = 0; i < 3; ++i)
    {
        TeskVar* field = point->GetItem(names[i]);
        if (field != nullptr)
            SetNumber(field, values[i]);
    }
}

float Radians(float degrees)
{
    // 180 degrees give pi. The sign is kept; rTurn reverses it itself.
    return degrees * Math::PI / 180.0f;
}

CObject* ObjectOf(TeskVar* var)
{
    if (var == nullptr || !var->IsElemOfClass("object"))
        return nullptr;
    TeskVarClass* instance = var->GetPointer();
    if (instance == nullptr)
        return nullptr;
    // A view keeps the values it was last read with; an object gone leaves them as they were.
    instance->Maj(nullptr, false);
    // The object is found through its id rather than a stored pointer, so an instance whose id is
    // missing or not defined yields null.
    TeskVar* id = instance->GetItem("id");
    if (id == nullptr || id->GetInit() != TeskDefined)
        return nullptr;
    // The lookup is made anew at every call, so the answer follows what the manager holds now;
    // callers must be ready for null.
    return CObjectManager::GetInstancePointer()->SearchInstance(id->GetValInt());
}

} // namespace ScriptArgs
