// Effect sequences: creation, the frame step, the end and the registry walks.
#include "graphics/engine/pyro.h"

#include "app/app.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro_kinds.h"
#include "graphics/engine/terrain.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"

#include <algorithm>
#include <vector>

namespace Gfx
{

namespace
{

//! The second texture of scorched parts
const char* const SCORCH_TEXTURE = "dirty04.png";
//! A centering angle of this value leaves that angle alone
const float CENTERING_KEEP = 99.9f;

// Sounds are picked by plain number in PlayStartSounds; this is the one place that turns such a
// number into the type that Play takes.
Sound SoundOf(int number)
{
    return static_cast<Sound>(number);
}

// Create gives these four kinds the fixed size 40 instead of measuring their box. The queen is not
// among them, so her size comes from her box.
bool IsInsectKind(ObjectType type)
{
    return type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER || type == OBJECT_ALIENWASP || type == OBJECT_ALIENWORM;
}

//! Items that are energy themselves
bool IsEnergyItem(ObjectType type)
{
    return type == OBJECT_URANIUMORE || type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL || type == OBJECT_TNT ||
           type == OBJECT_MINE;
}

//! Items whose fragments burst with the sound of ore
bool IsOreItem(ObjectType type)
{
    return type == OBJECT_TITANIUMORE || type == OBJECT_TITANIUM || type == OBJECT_ORGAMATTER ||
           type == OBJECT_BLACKBOX || IsKindIn(type, { { OBJECT_KEYA, OBJECT_KEYD } });
}

// PT_SPIDER and PT_EGG also burst into fragments but stay out of this test, so Create names them
// apart where they need the same treatment.
bool IsFragments(PyroType type)
{
    return type == PT_FRAGT || type == PT_FRAGO || type == PT_FRAGW;
}

bool IsExplosion(PyroType type)
{
    return type == PT_EXPLOT || type == PT_EXPLOO || type == PT_EXPLOW;
}

//! The point of the object's frame carried into the world by its part 0
Math::Vector WorldPoint(CObject* object, const Math::Vector& local)
{
    return Math::Transform(*object->GetWorldMatrix(0), local);
}

//! A random number in [0, 1)
float R()
{
    return RandomUnder1();
}

} // namespace

// Registry walks ------------------------------------------------------------------------------

bool StartPyro(PyroType type, CObject* object, float force)
{
    // The constructor already enters the new controller in the registry. If Create refuses, the
    // delete below takes it out again, so a failed start leaves no entry behind.
    CPyro* pyro = new CPyro();
    if (pyro->Create(type, object, force))
        return true;  // the controller runs it and deletes it at its end
    delete pyro;
    return false;
}

// Sends the event to each controller in rank order and deletes a controller right after the step
// in which it reports its end.
void FrameAllPyros(const Event& event)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        CPyro* pyro = static_cast<CPyro*>(instances->SearchInstance(CLASS_PYRO, rank));
        if (pyro == nullptr)
            break;
        pyro->EventProcess(event);
        if (pyro->IsEnded() != ERR_CONTINUE)
        {
            // The light has to be given back here, because the destructor only leaves the registry
            // and would lose the light's rank.
            pyro->DeleteObject();
            delete pyro;  // leaves the registry: the next one takes this rank
            // If rank 1 of ranks 0, 1 and 2 has just ended, rank drops to 0 and the loop raises it
            // to 1 again, where the former rank 2 now sits. Without this step that one would miss
            // the event.
            --rank;
        }
    }
}

// A controller keeps the object pointer it got in Create, so an object about to vanish has to be
// passed here first. Nothing is removed from the registry, which is why the rank can simply count
// up.
void CutObjectLinkAll(CObject* object)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        CPyro* pyro = static_cast<CPyro*>(instances->SearchInstance(CLASS_PYRO, rank));
        if (pyro == nullptr)
            break;
        pyro->CutObjectLink(object);
    }
}

// Takes rank 0 again and again, since each deletion moves the rest down. The loop ends only
// because the destructor unregisters the controller.
void DeleteAllPyros()
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (;;)
    {
        CPyro* pyro = static_cast<CPyro*>(instances->SearchInstance(CLASS_PYRO, 0));
        if (pyro == nullptr)
            break;
        pyro->DeleteObject();
        delete pyro;
    }
}

// Construction ----------------------------------------------------------------------------------

CPyro::CPyro()
    : m_engine(CEngine::GetInstancePointer()),
      m_main(CRobotMain::GetInstancePointer())
{
    // The main, the engine and the application must exist before a controller is built, as their
    // pointers are followed here. Terrain, camera and sound may be null and are tested before use.
    m_terrain = m_main->GetTerrain();
    m_camera = m_main->GetCamera();
    m_particle = m_engine->GetParticle();
    m_lightMan = m_engine->GetLightManager();
    m_sound = CApplication::GetInstancePointer()->GetSound();

    // -1 marks a slot that holds no part; BurnStart uses the same value to close the list of kept
    // wheels.
    for (int& part : m_burnKeepPart)
        part = -1;
    for (float& radius : m_crashSphereRadius)
        radius = 0.0f;

    // The result is kept because a full registry does not stop the construction. Create checks it
    // and refuses to run, and the destructor uses it to remove only what was really added.
    m_registered = CInstanceManager::GetInstancePointer()->AddInstance(CLASS_PYRO, this, PYRO_MAX);
}

CPyro::~CPyro()
{
    if (m_registered)
        CInstanceManager::GetInstancePointer()->DeleteInstance(CLASS_PYRO, this);
}

// Gives back the ground light, if there is one. Resetting the rank to -1 makes a second call do
// nothing. The overload with two flags, called at the end of ExploStart, is a different method.
void CPyro::DeleteObject()
{
    if (m_lightRank != -1)
    {
        m_lightMan->DeleteLight(m_lightRank);
        m_lightRank = -1;
    }
}

// Forgets the object only if it is the one this sequence works on. The controller stays registered
// and keeps its light until its own end.
void CPyro::CutObjectLink(CObject* object)
{
    if (m_object == object)
        m_object = nullptr;
}

// Creation --------------------------------------------------------------------------------------

bool CPyro::Create(PyroType type, CObject* object, float force)
{
    // These fields are set before anything else because the helpers called further down, such as
    // PlayStartSounds and CreateTriangle, read the type or the object from them.
    m_object = object;
    m_force = force;
    m_type = type;
    if (object == nullptr)
        return false;

    // Part 0 must have an engine object: its box gives the size and the centre, and its shadow may
    // be removed. Without one the sequence is refused before any message is shown.
    ObjectType oType = object->GetType();
    int objRank = object->GetObjectRank(0);
    if (objRank == -1)
        return false;

    // The player learns of the loss even when the sequence cannot run.
    DisplayError(type, object);

    if (!m_registered)
    {
        // Unregistered, nobody would run or end the sequence: its object would stay as the
        // start left it (a falling cargo hanging in the air). Its end comes at once instead.
        GetLogger()->Error("CPyro::Create: %d effect sequences run already; sequence %d on object %d ends at once\n",
                           PYRO_MAX, static_cast<int>(type), object->GetID());
        EndAtOnce();
        return false;
    }

    Math::Vector min, max;
    m_engine->GetObjectBBox(objRank, min, max);
    Math::Vector pos = object->GetPosition(0);

    // The counter is both the index asked for and the number found, so the loop stops at the first
    // missing sphere or when the array is full. The controller then has its own copy of the
    // spheres.
    m_crashSphereUsed = 0;
    Math::Vector center;
    float radius = 0.0f;
    while (m_crashSphereUsed < PYRO_CRASH_SPHERES && object->GetCrashSphere(m_crashSphereUsed, center, radius))
    {
        m_crashSpherePos[m_crashSphereUsed] = center;
        m_crashSphereRadius[m_crashSphereUsed] = radius;
        ++m_crashSphereUsed;
    }

    // The size of the effect, from the object's box.
    if (IsInsectKind(oType))
        m_size = 40.0f;
    else
        m_size = Math::Clamp(Math::Distance(min, max) * 2.0f, 4.0f, 80.0f);
    // The doubling comes after the clamp, so these two can reach 160. A box diagonal of 3 gives 6
    // and then 12, which passes the limit of 10 that CreateBursts sets for its large PARTI_56
    // particle.
    if (oType == OBJECT_TNT || oType == OBJECT_MINE)
        m_size *= 2.0f;

    m_progress = 0.0f;
    // The default pace, written as one over a duration. Sequences that need another pace overwrite
    // it below, so this line has to come before them.
    m_speed = 1.0f / 20.0f;
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_lastParticleSmoke = 0.0f;
    m_lightRank = -1;

    // The middle of the box is added to the position as it is, without turning it. A box from (-2,
    // 0, -2) to (2, 6, 2) puts the centre 3 above the object's position.
    m_pos = pos + (min + max) / 2.0f;
    if (oType == OBJECT_TEEN28 || oType == OBJECT_TEEN31)
        m_pos.y = pos.y + 1.0f;

    // Where the object's energy is: the source of the energy sparks.
    CObject* power = object->GetPower();
    // A carried power source gives its position in the carrier's frame, so WorldPoint brings it
    // into the world, from a point 1 unit higher. The tests on the kind that follow may replace
    // this point.
    m_power = power != nullptr;
    if (m_power)
        m_posPower = WorldPoint(object, power->GetPosition(0) + Math::Vector(0.0f, 1.0f, 0.0f));
    if (IsEnergyItem(oType))
    {
        // The object is its own source here. The effect centre moves up by 1 as well, so sounds,
        // light and bursts start from the same point as the sparks.
        m_power = true;
        m_posPower = m_pos + Math::Vector(0.0f, 1.0f, 0.0f);
        m_pos = m_posPower;
    }
    if (oType == OBJECT_POWERSTATION || oType == OBJECT_POWERPLANT)
    {
        // The source sits off centre in the building, so a fixed point of its frame is carried
        // into the world and turns with the building. The effect centre moves there too.
        m_power = true;
        m_posPower = WorldPoint(object, oType == OBJECT_POWERSTATION ? Math::Vector(-15.0f, 7.0f, 0.0f)
                                                                     : Math::Vector(-7.0f, 6.0f, 0.0f));
        m_pos = m_posPower;
    }
    if (oType == OBJECT_NUCLEARPLANT || oType == OBJECT_POWERCAPTOR || oType == OBJECT_SCRAP4 ||
        oType == OBJECT_SCRAP5)
    {
        m_power = true;
        m_posPower = m_pos;
    }

    // Has to wait until m_pos and m_power are settled: the first gives the place of the sounds,
    // the second decides between sounds 58 and 2.
    PlayStartSounds();

    if (IsFragments(type))
        m_engine->DeleteShadow(objRank);

    // The sequences that only move the camera.
    if (type == PT_DEATH || type == PT_DEATH_WATER)
    {
        // Both deaths share this branch and differ in the motion's action, its duration and the
        // camera's move. The early return keeps light, fragments and bursts out of them.
        bool water = type == PT_DEATH_WATER;
        object->SetDead(true);
        CMotion* motion = object->GetMotion();
        if (motion != nullptr)
            motion->SetAction(water ? 13 : 8, water ? 4.0f : 1.0f);
        if (m_camera != nullptr)
        {
            m_camera->StartCentering(object, Math::PI / 2.0f, CENTERING_KEEP, 0.0f, water ? 3.0f : 1.5f);
            m_camera->StartOver(water ? CAM_OVER_DEATH_WATER : CAM_OVER_DEATH, m_pos, 1.0f);
        }
        m_speed = 1.0f / 10.0f;
        return true;
    }
    if (type == PT_SHOTT || type == PT_SHOTM)
    {
        if (m_camera != nullptr)
            m_camera->StartEffect(CAM_EFFECT_SHOT, m_pos, force);
        m_speed = 1.0f;
        return true;
    }
    if (type == PT_SHOTH)
    {
        // Only the selected object moves the camera when hit; for the others the sequence still
        // runs, without a camera move.
        if (m_camera != nullptr && object->GetSelect())
            m_camera->StartOver(CAM_OVER_HIT, m_pos, force);
        // This gives 5, a hundred times the default pace of 0.05, so the sequence is over almost
        // at once.
        m_speed = 1.0f / 0.2f;
        return true;
    }

    // Sets the pace and the starting state by type. Types not named keep the default pace for now,
    // and the burning ones get theirs further down. PT_BURNO has no case, so it skips BurnStart
    // and its moving parts.
    switch (type)
    {
        case PT_SHOTW: m_speed = 1.0f; break;
        case PT_BURNT: BurnStart(); break;
        case PT_SQUASH:
            m_speed = 1.0f / 8.0f;
            object->SetEnable(false);
            break;
        case PT_FLAG_CREATE: m_speed = 1.0f / 2.0f; break;
        case PT_FLAG_DELETE:
            m_speed = 1.0f / 2.0f;
            object->SetEnable(false);
            break;
        case PT_RESET:
            m_speed = 1.0f / 2.0f;
            // The object is put back first and then shrunk to nothing, so the sequence starts with
            // it in place but not visible.
            object->SetPosition(0, object->GetResetPosition());
            object->SetAngle(0, object->GetResetAngle());
            object->SetZoom(0, 0.0f);
            break;
        case PT_FOUND:
            // The bigger the object, the slower the sequence: size 13 gives 1/3, and from size 33
            // on it stays at 1/8. As m_size is never below 4, the divisor is at least 0.75 and
            // cannot become zero.
            m_speed = oType == OBJECT_APOLLOJEEP ? 0.5f : 1.0f / std::min((m_size - 1.0f) * 0.25f, 8.0f);
            break;
        case PT_EXPLOT:
        case PT_EXPLOO:
        case PT_EXPLOW:
            // The fragments of the body must be taken before ExploStart, which simplifies the
            // object and gives it the scorched texture. Only part 0 is broken up here; ExploStart
            // throws the other parts off whole.
            CreateTriangle(object, oType, 0);
            m_engine->DeleteShadow(objRank);
            ExploStart();
            break;
        case PT_SPIDER:
            m_speed = 1.0f / 15.0f;
            // Moved after the start sounds have played, so the sound comes from the old centre
            // while the light and the acid of CreateBursts use this point.
            m_pos = WorldPoint(object, Math::Vector(-3.0f, 2.0f, 0.0f));  // the abdomen
            m_engine->DeleteShadow(objRank);
            break;
        default: break;
    }

    if (type == PT_FALL)
    {
        // A fall needs no light, fragments or bursts, so it leaves before all of them and keeps
        // the default pace.
        FallStart();
        return true;
    }
    if (type == PT_BURNT || type == PT_BURNO)
    {
        // Shared by both burning types. The light swells while its colour turns from red-orange to
        // dark: at progress 0.15 the intensity is 0.5 and the colour (0.6, 0.1, -0.4). It stays
        // dark until 0.8 and fades out at 1.
        m_speed = 1.0f / 15.0f;
        LightOperFlush();
        LightOperAdd(0.0f, 0.0f, 2.0f, 1.0f, 0.0f);  // red-orange
        LightOperAdd(0.3f, 1.0f, -0.8f, -0.8f, -0.8f);  // dark
        LightOperAdd(0.8f, 1.0f, -0.8f, -0.8f, -0.8f);
        LightOperAdd(1.0f, 0.0f, -0.8f, -0.8f, -0.8f);
        CreateLight(m_pos, 40.0f);
        return true;
    }

    // These three get neither a light nor a camera effect. PT_EGG still gets its fragments below.
    if (type != PT_EGG && type != PT_WIN && type != PT_LOST)
    {
        float height = 40.0f;
        LightOperFlush();
        if (type == PT_FRAGT || type == PT_EXPLOT)
        {
            LightOperAdd(0.00f, 1.0f, 4.0f, 4.0f, 2.0f);  // yellow-white flash
            LightOperAdd(0.02f, 1.0f, 4.0f, 2.0f, 0.0f);  // red-orange
            LightOperAdd(0.16f, 1.0f, -0.8f, -0.8f, -0.8f);  // the scorch
            LightOperAdd(1.00f, 0.0f, -0.8f, -0.8f, -0.8f);
            // The blast light hangs higher over bigger objects: size 4 puts it at 8, size 80 at
            // 160. The other sequences here keep 40.
            height = m_size * 2.0f;
        }
        else if (type == PT_FRAGO || type == PT_EXPLOO || type == PT_SPIDER || type == PT_FRAGW ||
                 type == PT_EXPLOW || type == PT_SHOTW)
        {
            // All channels are negative, so the light darkens the ground. The channels at -0.5
            // lose less than those at -1 and give the tint: red for the spider, green for PT_FRAGO
            // and PT_EXPLOO, yellow for the rest.
            Color dark = type == PT_SPIDER ? Color(-0.5f, -1.0f, -1.0f, 0.0f)
                         : (type == PT_FRAGO || type == PT_EXPLOO) ? Color(-1.0f, -0.5f, -1.0f, 0.0f)
                                                                   : Color(-0.5f, -0.5f, -1.0f, 0.0f);
            LightOperAdd(0.00f, 0.0f, dark.r, dark.g, dark.b);
            LightOperAdd(0.05f, 1.0f, dark.r, dark.g, dark.b);
            LightOperAdd(1.00f, 0.0f, dark.r, dark.g, dark.b);
        }
        else if (type == PT_SQUASH || type == PT_FLAG_CREATE || type == PT_FLAG_DELETE || type == PT_RESET ||
                 type == PT_FOUND)
        {
            // Starts at full strength and fades evenly in one colour, so half of it is left at
            // progress 0.5.
            LightOperAdd(0.0f, 1.0f, 4.0f, 4.0f, 2.0f);
            LightOperAdd(1.0f, 0.0f, 4.0f, 4.0f, 2.0f);
        }
        else
        {
            LightOperAdd(0.00f, 0.0f, -0.8f, -0.8f, -0.8f);
            LightOperAdd(0.05f, 1.0f, -0.8f, -0.8f, -0.8f);
            LightOperAdd(1.00f, 0.0f, -0.8f, -0.8f, -0.8f);
        }
        CreateLight(m_pos, height);

        // These types get their light but do not disturb the camera with an explosion effect.
        bool quiet = type == PT_SQUASH || type == PT_SHOTW || type == PT_FLAG_CREATE || type == PT_FLAG_DELETE ||
                     type == PT_RESET || type == PT_FOUND;
        if (!quiet && m_camera != nullptr)
            m_camera->StartEffect(CAM_EFFECT_EXPLO, m_pos, force);
        // PT_SHOTW consists of its light alone, so it leaves before the fragments and bursts.
        if (type == PT_SHOTW)
            return true;
    }

    // Every part bursts into fragments.
    if (IsFragments(type) || type == PT_SPIDER || type == PT_EGG ||
        (type == PT_EXPLOT && (oType == OBJECT_TARGETBOT || oType == OBJECT_TEEN28 || oType == OBJECT_TEEN31)))
    {
        // Every part number is tried; CreateTriangle skips those the model does not have.
        for (int part = 0; part < OBJECT_MAX_PARTS; ++part)
            CreateTriangle(object, oType, part);
    }

    // Comes last because it needs the final centre, energy source and size. It tests the type
    // itself, so a type without bursts passes through it with no effect.
    CreateBursts(oType);
    return true;
}

// Chooses the sounds by the sequence type, the kind of object and the energy. The tests are
// independent, so several sounds can start together: PT_BURNO starts the crackling and also sound
// 66 twice. Without a sound system nothing plays.
void CPyro::PlayStartSounds()
{
    if (m_sound == nullptr)
        return;
    ObjectType oType = m_object->GetType();
    Math::Vector eye = m_engine->GetEyePt();
    auto play = [this](int sound, const Math::Vector& pos) { m_sound->Play(SoundOf(sound), pos, 1.0f, 1.0f, false); };

    if (m_type == PT_FRAGT || m_type == PT_FRAGW || m_type == PT_EXPLOT || m_type == PT_EXPLOW)
    {
        // The order matters: Create has set m_power for energy items, so testing m_power first
        // would give them sound 58 instead of 57.
        if (IsOreItem(oType))
            play(56, m_pos);
        else if (IsEnergyItem(oType))
            play(57, m_pos);
        else
            play(m_power ? 58 : 2, m_pos);
    }
    if (m_type == PT_FRAGO || m_type == PT_EXPLOO || m_type == PT_SPIDER || m_type == PT_SHOTM)
        play(33, m_pos);
    if (m_type == PT_BURNT || m_type == PT_BURNO)
    {
        // Burning crackles for 12 s and dies away over 5 s.
        m_soundChannel = m_sound->Play(SoundOf(21), m_pos, 1.0f, 1.0f, true);
        // The crackling was started as a loop, so it would not end by itself. The first envelope
        // holds it at full strength and passes on to the second, whose SOUND_NEXT_STOP ends it
        // after 17 s in all.
        m_sound->AddEnvelope(m_soundChannel, 1.0f, 1.0f, 12.0f, SOUND_NEXT_CONTINUE);
        m_sound->AddEnvelope(m_soundChannel, 0.0f, 1.0f, 5.0f, SOUND_NEXT_STOP);
    }
    if (m_type == PT_BURNO)
    {
        // Played once at the object and once at the eye, so the player hears it however far away
        // the object is.
        play(66, m_pos);
        play(66, eye);
    }
    if (m_type == PT_EGG)
        play(45, m_pos);
    if (m_type == PT_SQUASH || m_type == PT_FLAG_CREATE || m_type == PT_FLAG_DELETE)
        play(64, m_pos);
    if (oType == OBJECT_ME && m_type == PT_DEATH)
        play(69, m_pos);
    if (oType == OBJECT_ME && m_type == PT_DEATH_WATER)
        play(70, m_pos);
    if (oType == OBJECT_ME && m_type == PT_SHOTH && m_object->GetSelect())
    {
        play(63, m_pos);
        play(63, eye);
    }
}

void CPyro::CreateBursts(ObjectType oType)
{
    // Counts scaled by the particle density; r is drawn afresh for every value.
    const int n = static_cast<int>(std::lround(m_engine->GetParticleDensity() * 10.0f));
    // At density 1 these are 10 and 5; at density 0.5 they are 5 and 3, as lround takes 2.5 up to
    // 3. At density 0 both loops are empty, while the single flashes and the spider's acid still
    // appear.
    const int half = static_cast<int>(std::lround(m_engine->GetParticleDensity() * 5.0f));
    bool technical = m_type == PT_FRAGT || m_type == PT_EXPLOT;

    if (technical && m_power)
    {
        int count = (oType == OBJECT_TNT || oType == OBJECT_MINE) ? n * 3 : n;
        for (int i = 0; i < count; ++i)
        {
            // R() - 0.5 lies between -0.5 and 0.5, so the sparks spread up to 15 sideways in
            // either direction and rise at up to 30. None is thrown downwards.
            Math::Vector speed((R() - 0.5f) * 30.0f, R() * 30.0f, (R() - 0.5f) * 30.0f);
            float duration = 2.0f + R() * 3.0f;
            float mass = 15.0f + R() * 10.0f;
            m_particle->CreateTrack(m_posPower, speed, Math::Point(1.0f, 1.0f), PARTI_68, duration, mass,
                                    0.7f + R(), 1.0f);
        }
    }
    if (technical && m_size > 10.0f)
    {
        // m_posPower counts only when m_power is set. Otherwise the particle is laid 1 unit above
        // the floor under the centre, or above the centre itself when there is no terrain.
        Math::Vector pos = m_posPower;
        if (!m_power)
        {
            pos = m_pos;
            if (m_terrain != nullptr)
                m_terrain->AdjustToFloor(pos, false, false);
            pos.y += 1.0f;
        }
        float side = m_size * 0.4f;
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(side, side), PARTI_56, 2.0f, 0.0f, 0.0f,
                                   PARTICLE_SHEET_WORLD);
    }
    if (m_type == PT_FRAGO || m_type == PT_EXPLOO)
    {
        for (int i = 0; i < n; ++i)
        {
            Math::Vector speed((R() - 0.5f) * 30.0f, R() * 50.0f, (R() - 0.5f) * 30.0f);
            m_particle->CreateParticle(m_pos, speed, Math::Point(1.0f, 1.0f), PARTI_24, 0.8f + R(),
                                       15.0f + R() * 10.0f, 0.0f, PARTICLE_SHEET_WORLD);
        }
        for (int i = 0; i < half; ++i)
        {
            // The duration is drawn beforehand because the call needs it twice: once whole,
            // between 1.4 and 3.4, and once halved.
            Math::Vector speed((R() - 0.5f) * 30.0f, R() * 50.0f, (R() - 0.5f) * 30.0f);
            float duration = 1.4f + R() * 2.0f;
            m_particle->CreateTrack(m_pos, speed, Math::Point(1.0f, 1.0f), PARTI_71, duration, 15.0f + R() * 10.0f,
                                    duration / 2.0f, 2.0f);
        }
    }
    // The acid is 50 drops whatever the particle density; only the tracks thrown with it follow
    // the density. Both start from a small random box around the abdomen, so they do not all leave
    // from one point.
    if (m_type == PT_SPIDER)
    {
        // The acid never hits the spider that sprays it.
        for (int i = 0; i < 50; ++i)
        {
            Math::Vector pos = m_pos + Math::Vector((R() - 0.5f) * 3.0f, (R() - 0.5f) * 2.0f, (R() - 0.5f) * 3.0f);
            Math::Vector speed((R() - 0.5f) * 24.0f, 10.0f + R() * 10.0f, (R() - 0.5f) * 24.0f);
            int channel = m_particle->CreateParticle(pos, speed, Math::Point(1.0f, 1.0f), PARTI_20, 2.0f + R() * 2.0f,
                                                     10.0f, 0.0f, PARTICLE_SHEET_WORLD);
            m_particle->SetObjectFather(channel, m_object);
        }
        for (int i = 0; i < n; ++i)
        {
            Math::Vector pos = m_pos + Math::Vector((R() - 0.5f) * 3.0f, (R() - 0.5f) * 2.0f, (R() - 0.5f) * 3.0f);
            Math::Vector speed((R() - 0.5f) * 24.0f, 7.0f + R() * 7.0f, (R() - 0.5f) * 24.0f);
            m_particle->CreateTrack(pos, speed, Math::Point(1.0f, 1.0f), PARTI_70, 2.0f + R() * 2.0f, 10.0f, 2.0f,
                                    0.6f);
        }
    }
    // Small objects without energy get no flash. With energy even a small one does, and the flash
    // is as large as m_size.
    if ((m_type == PT_FRAGT || m_type == PT_FRAGW || m_type == PT_EXPLOT || m_type == PT_EXPLOW) &&
        (m_size > 10.0f || m_power))
    {
        m_particle->CreateParticle(m_pos, Math::Vector(), Math::Point(m_size, m_size), PARTI_96, 2.0f, 0.0f, 0.0f,
                                   PARTICLE_SHEET_WORLD);
    }
}

// Turns a share of one part's triangles into flying fragments. It works on copies of the
// triangles, so the part itself is unchanged, and a missing part is skipped.
void CPyro::CreateTriangle(CObject* object, ObjectType oType, int part)
{
    int objRank = object->GetObjectRank(part);
    if (objRank == -1)
        return;

    // The more triangles a part has, the smaller the share taken, which evens out the number of
    // fragments: 60 triangles ask for about 6, 30 for 7 or 8, 10 for 5. MAX_FRAGMENTS_PER_PART
    // limits the result.
    int total = m_engine->GetObjectTotalTriangles(objRank);
    float percent = total > 49 ? 0.1f : (total > 19 ? 0.25f : 0.5f);
    // These exceptions replace the share found by the count, and a later one wins over an earlier
    // one: in PT_EGG the share is 0.3 whatever the kind.
    if (IsEnergyItem(oType) || oType == OBJECT_TEEN28)
        percent = 0.75f;
    if (oType == OBJECT_TARGETBOT)
        percent = 0.5f;
    if (m_type == PT_EGG)
        percent = 0.3f;
    // As a rule only the near level of detail supplies triangles; these three kinds accept all
    // levels in the low eight bits of the mask.
    int lodMask = (oType == OBJECT_ALIENQUEEN || oType == OBJECT_TEEN28 || oType == OBJECT_TEEN31) ? 255 : LOD_NEAR;

    std::vector<EngineTriangle> triangles;
    m_engine->GetPartialTriangles(objRank, lodMask, percent, MAX_FRAGMENTS_PER_PART, triangles);
    const Math::Matrix& world = *object->GetWorldMatrix(part);

    for (EngineTriangle& triangle : triangles)
    {
        // No edge longer than 5: big faces break into small pieces.
        Math::Vector& p1 = triangle.triangle[0].coord;
        Math::Vector& p2 = triangle.triangle[1].coord;
        Math::Vector& p3 = triangle.triangle[2].coord;
        // Pulls the second point towards the first along their edge: from 0 to 20 with a limit of
        // 5 the factor is 0.25, so the point lands at 5. Shorter edges stay as they are, and an
        // edge of length zero is never divided by.
        auto shorten = [](const Math::Vector& from, Math::Vector& to) {
            float length = Math::Distance(from, to);
            if (length > MAX_FRAGMENT_EDGE)
                to = from + (to - from) * (MAX_FRAGMENT_EDGE / length);
        };
        shorten(p1, p2);
        shorten(p2, p3);
        shorten(p3, p1);

        // A fragment is described around its own centre. Corners (0, 0, 0), (3, 0, 0) and (0, 3,
        // 0) have the centre (1, 1, 0), so the first becomes (-1, -1, 0). Only the centre then
        // goes through the part's matrix, to give the starting place in the world.
        Math::Vector offset = (p1 + p2 + p3) / 3.0f;
        p1 -= offset;
        p2 -= offset;
        p3 -= offset;
        offset = Math::Transform(world, offset);

        Math::Vector speed;
        float mass;
        if (m_type == PT_EGG)
        {
            speed = Math::Vector((R() - 0.5f) * 10.0f, R() * 15.0f, (R() - 0.5f) * 10.0f);
            mass = 20.0f + R() * 20.0f;
        }
        else if (m_type == PT_SPIDER)
        {
            speed = Math::Vector((R() - 0.5f) * 10.0f, R() * 20.0f, (R() - 0.5f) * 10.0f);
            mass = 15.0f + R() * 10.0f;
        }
        else
        {
            speed = Math::Vector((R() - 0.5f) * 30.0f, R() * 30.0f, (R() - 0.5f) * 30.0f);
            mass = 15.0f + R() * 10.0f;
        }
        // Ore fragments are thrown less far. For uranium the highest upward speed of 30 becomes
        // 12.
        if (oType == OBJECT_TITANIUMORE)
            speed *= 0.5f;
        if (oType == OBJECT_URANIUMORE)
            speed *= 0.4f;

        m_particle->CreateFrag(offset, speed, &triangle, PARTI_22, 3.0f + R() * 3.0f, mass, 0.5f,
                               PARTICLE_SHEET_WORLD);
    }
}

// Tells the player about a loss, for the fragment, explosion and burning types only. It takes its
// arguments directly and does not depend on the state of the sequence, so Create can call it
// before knowing whether the sequence can run.
void CPyro::DisplayError(PyroType type, CObject* object)
{
    if (!IsFragments(type) && !IsExplosion(type) && type != PT_BURNT && type != PT_BURNO)
        return;

    ObjectType oType = object->GetType();
    if (IsBuildingKind(oType))
    {
        // A building is shown where it stood, to be visited.
        m_main->DisplayError(ERR_BUILDING_DESTROYED, object->GetPosition(0), 5.0f, 60.0f, 10.0f);
        return;
    }

    // ERR_OK stands for no message: objects of other kinds are destroyed without a word.
    Error err = ERR_OK;
    if (IsPlayerRobotKind(oType))
        err = ERR_BOT_DESTROYED;
    else if (oType == OBJECT_ALIENQUEEN)
        err = INFO_QUEEN_KILLED;
    else if (oType == OBJECT_ALIENANT)
        err = INFO_ANT_KILLED;
    else if (oType == OBJECT_ALIENWASP)
        err = INFO_WASP_KILLED;
    else if (oType == OBJECT_ALIENWORM)
        err = INFO_WORM_KILLED;
    else if (oType == OBJECT_ALIENSPIDER)
        err = INFO_SPIDER_KILLED;
    if (err != ERR_OK)
        m_main->DisplayError(err, object, 10.0f);
}

// Explosion, burning and fall set-ups ------------------------------------------------------------

void CPyro::LeaveSelection()
{
    // The camera watches the object go; the player's selection moves on.
    if (m_object->GetSelect())
    {
        // The object loses its selection before DeselectAll settles the rest. An object that was
        // not selected leaves the camera and the player's selection alone.
        m_object->SetSelect(false, true);
        if (m_camera != nullptr)
            m_camera->SetType(CAM_TYPE_EXPLO);
        m_main->DeselectAll();
    }
    m_object->DeleteDeselList(m_object);
}

void CPyro::ScorchParts()
{
    for (int part = 0; part < OBJECT_MAX_PARTS; ++part)
    {
        int objRank = m_object->GetObjectRank(part);
        if (objRank == -1)
            continue;
        // A copy of its own: other objects of the model keep their clean texture.
        int shared = m_engine->GetObjectBaseRank(objRank);
        if (shared != -1)
        {
            // The copy is made and assigned before the texture changes. In the other order the
            // scorch would reach the model that other objects share.
            int copy = m_engine->CreateBaseObject();
            m_engine->CopyBaseObject(shared, copy);
            m_engine->SetObjectBaseRank(objRank, copy);
        }
        m_engine->ChangeSecondTexture(objRank, SCORCH_TEXTURE);
    }
}

// Sets up the three explosion types: the object is locked and marked, taken out of the selection
// and scorched, then each part is tied to a particle that carries it. The kind and the height
// above the floor are noted first, before the object is changed.
void CPyro::ExploStart()
{
    m_burnType = m_object->GetType();
    Math::Vector pos = m_object->GetPosition(0);
    m_burnFall = m_terrain != nullptr ? m_terrain->GetHeightToFloor(pos, true, false) : 0.0f;

    m_object->Simplify();
    m_object->SetLock(true);
    m_object->SetExplo(true);
    // Must come before the loop below, which hands the position of each part to its particle
    // directly, without going through a parent's matrix.
    m_object->FlatParent();
    LeaveSelection();

    ScorchParts();
    for (int part = 0; part < OBJECT_MAX_PARTS; ++part)
    {
        int objRank = m_object->GetObjectRank(part);
        if (objRank == -1)
            continue;

        // Each part flies off carried by a thrown particle; the body drops where it stands.
        Math::Vector speed(0.0f, -1.0f, 0.0f);
        float weight = 0.0f;
        if (part != 0)
        {
            // Parts other than the body fly up at 10 to 30 and sideways at up to 10 in either
            // direction. Their weight is the diagonal of their box, while the body keeps weight 0.
            speed = Math::Vector((R() - 0.5f) * 20.0f, 10.0f + R() * 20.0f, (R() - 0.5f) * 20.0f);
            Math::Vector min, max;
            m_engine->GetObjectBBox(objRank, min, max);
            weight = Math::Distance(min, max);
        }
        int channel = m_particle->CreatePart(m_object->GetPosition(part), speed, PARTI_67, 10.0f, 20.0f, weight, 0.5f,
                                             PARTICLE_SHEET_WORLD);
        // -1 means that no particle could be made; the part then gets no carrier.
        if (channel != -1)
            m_object->SetMasterParticle(part, channel);
    }
    m_engine->LoadTexture(SCORCH_TEXTURE);

    DeleteObject(false, true);
}

// Prepares the wreck of a burning object. Nothing moves yet: each BurnAddPart call stores where a
// part is now and where it shall end. Part 0, the body, is entered first for every kind, then the
// tests on the kind add further parts.
void CPyro::BurnStart()
{
    m_burnType = m_object->GetType();
    Math::Vector pos = m_object->GetPosition(0);
    m_burnFall = m_terrain != nullptr ? m_terrain->GetHeightToFloor(pos, true, false) : 0.0f;

    m_object->Simplify();
    m_object->SetLock(true);
    LeaveSelection();
    ScorchParts();
    m_engine->LoadTexture(SCORCH_TEXTURE);

    // Lies between -0.5 and 0.5, so a factor of 0.4 allows a turn of up to 0.2 radians, about 11
    // degrees, either way.
    auto signedRand = []() { return R() - 0.5f; };
    const ObjectType type = m_burnType;

    // The body sinks and tilts.
    float sink, turnX, turnZ;
    // The first matching branch decides, and each branch sets all three values, so none is left
    // without a value.
    if (IsKindIn(type, { { 4, 5 }, { 7, 9 }, { 11, 11 }, { 13, 14 }, { 24, 24 } }))
        sink = 4.0f + R() * 4.0f, turnX = signedRand() * 0.4f, turnZ = signedRand() * 0.4f;
    else if (type == OBJECT_POWERSTATION || type == OBJECT_RADARSTATION || type == OBJECT_EXCHANGEPOST)
        sink = 1.0f + R(), turnX = signedRand() * 0.2f, turnZ = signedRand() * 0.2f;
    else if (IsKindIn(type, { { 15, 15 }, { 19, 19 }, { 22, 23 } }))
        sink = 10.0f + R() * 10.0f, turnX = signedRand() * 0.4f, turnZ = signedRand() * 0.4f;
    else if (IsWheeledRobot(type))
        sink = 0.5f + R(), turnX = signedRand() * 0.8f, turnZ = signedRand() * 0.4f;
    else if (type == OBJECT_TEEN31)
        sink = 0.0f, turnX = signedRand() * 0.8f, turnZ = signedRand() * 0.2f;
    else
        sink = 2.0f + R() * 2.0f, turnX = signedRand() * 0.8f, turnZ = signedRand() * 0.8f;
    BurnAddPart(0, Math::Vector(0.0f, -sink, 0.0f), Math::Vector(turnX, 0.0f, turnZ));

    // Starts with an empty list of kept parts; only the wheeled robots fill it, further down.
    m_burnKeepPart[0] = -1;
    auto down = [](float d) { return Math::Vector(0.0f, -d, 0.0f); };
    auto none = Math::Vector(0.0f, 0.0f, 0.0f);

    // From here on the tests do not exclude one another. By the ranges below, kind 112 gets part 1
    // from one test and parts 6 to 8 from another. A kind that matches no test only has its body
    // moved.
    if (type == OBJECT_DERRICK)
        BurnAddPart(1, down(40.0f), none);
    if (type == OBJECT_REPAIRCENTER || type == OBJECT_DESTROYER)
        BurnAddPart(1, down(12.0f), Math::Vector(signedRand() * 0.2f, signedRand() * 0.2f, -Math::PI / 2.0f));
    if (type == OBJECT_CONVERTER)
    {
        // One turn is drawn for all three parts, so they tilt alike as they sink. Drawing it
        // inside the loop would turn each one differently.
        Math::Vector turn(signedRand() * 0.5f, signedRand() * 0.5f, 0.0f);
        for (int part = 1; part <= 3; ++part)
            BurnAddPart(part, down(200.0f), turn);
    }
    if (type == OBJECT_DEFENSETOWER || type == OBJECT_RESEARCHCENTER)
    {
        float k = type == OBJECT_DEFENSETOWER ? 0.4f : 0.2f;
        BurnAddPart(1, down(7.0f), Math::Vector(signedRand() * k, signedRand() * k, 0.0f));
    }
    if (type == OBJECT_RADARSTATION || type == OBJECT_EXCHANGEPOST)
    {
        for (int part = 1; part <= 2; ++part)
            BurnAddPart(part, down(14.0f), Math::Vector(signedRand() * 0.4f, signedRand() * 0.4f, 0.0f));
    }
    if (type == OBJECT_AUTOLAB)
        BurnAddPart(1, down(12.0f), none);
    if (type == OBJECT_NUCLEARPLANT)
        BurnAddPart(1, none, Math::Vector(0.0f, 0.0f, -Math::PI * 3.0f / 4.0f));
    if (IsKindIn(type, { { 110, 113 } }))
        BurnAddPart(1, Math::Vector(2.0f, -5.0f, 0.0f),
                    Math::Vector(signedRand() * 0.2f, signedRand() * 0.2f, Math::ToRadians(40.0f)));
    if (IsKindIn(type, { { 140, 143 } }))
        BurnAddPart(1, down(7.0f), Math::Vector(signedRand() * 0.2f, signedRand() * 0.2f, Math::ToRadians(50.0f)));
    if (IsKindIn(type, { { 120, 123 }, { 130, 133 } }))
        BurnAddPart(1, Math::Vector(-1.5f, -5.0f, 0.0f),
                    Math::Vector(signedRand() * 0.2f, signedRand() * 0.2f, Math::ToRadians(-25.0f)));
    if (type == OBJECT_THUMPER || type == OBJECT_PHAZERSHOOTER)
    {
        BurnAddPart(1, down(10.0f), none);
        BurnAddPart(2, down(10.0f), none);
    }
    if (type == OBJECT_RECYCLER)
    {
        BurnAddPart(1, down(10.0f), none);
        BurnAddPart(4, none, Math::Vector(0.0f, 0.0f, -Math::PI / 2.0f));
        // 1.2566371 radians are 72 degrees.
        BurnAddPart(2, none, Math::Vector(0.0f, 0.0f, 1.2566371f));
    }
    if (type == OBJECT_SHIELDER)
    {
        BurnAddPart(1, down(10.0f), none);
        BurnAddPart(2, down(5.0f), none);
        BurnAddPart(3, down(5.0f), none);
    }
    if (type == OBJECT_SUBBER)
        BurnAddPart(1, down(10.0f), none);

    if (IsWheeledRobot(type))
    {
        // The wheels stay with the wreck.
        for (int part = 6; part <= 9; ++part)
        {
            // Each wheel rises by up to 0.5 and turns by up to 45 degrees either way about two
            // axes.
            BurnAddPart(part, Math::Vector(0.0f, R() * 0.5f, 0.0f),
                        Math::Vector(signedRand() * Math::PI / 2.0f, signedRand() * Math::PI / 2.0f, 0.0f));
            // Parts 6 to 9 go into slots 0 to 3, and the -1 in slot 4 closes the list.
            m_burnKeepPart[part - 6] = part;
        }
        m_burnKeepPart[4] = -1;
    }
    if (IsKindIn(type, { { 111, 111 }, { 121, 121 }, { 131, 131 }, { 141, 141 }, { 200, 203 }, { 210, 210 },
                         { 212, 212 } }))
    {
        for (int part = 6; part <= 7; ++part)
        {
            // The turns reach 10, 5 and 15 degrees either way. Both parts sink by 4 and shift by 2
            // in opposite directions along z.
            Math::Vector angle(signedRand() * Math::ToRadians(20.0f), signedRand() * Math::ToRadians(10.0f),
                               signedRand() * Math::ToRadians(30.0f));
            BurnAddPart(part, Math::Vector(0.0f, -4.0f, part == 6 ? 2.0f : -2.0f), angle);
        }
    }
    if (IsKindIn(type, { { 102, 102 }, { 112, 112 }, { 122, 122 }, { 132, 132 }, { 142, 142 } }))
    {
        for (int part = 6; part <= 8; ++part)
            BurnAddPart(part, down(3.0f), Math::Vector(0.0f, 0.0f, signedRand() * Math::PI / 2.0f));
    }
    if (IsKindIn(type, { { 113, 113 }, { 123, 123 }, { 133, 133 }, { 143, 143 } }))
    {
        for (int part = 6; part <= 11; ++part)
            BurnAddPart(part, down(3.0f),
                        Math::Vector(0.0f, signedRand() * Math::PI / 4.0f, signedRand() * Math::PI / 4.0f));
    }
}

// Takes the move and the turn as differences from the present state: a part at height 5 moved by
// -40 ends at -35. Entries fill up in call order, so the index of an entry is not the part number.
void CPyro::BurnAddPart(int part, Math::Vector pos, Math::Vector angle)
{
    // A part the model does not have stays out; a sequence moves 10 parts at most.
    if (m_burnPartTotal >= PYRO_BURN_PARTS || m_object->GetObjectRank(part) == -1)
        return;
    PyroBurnPart& burn = m_burnPart[m_burnPartTotal++];
    burn.part = part;
    burn.initialPos = m_object->GetPosition(part);
    burn.finalPos = burn.initialPos + pos;
    burn.initialAngle = m_object->GetAngle(part);
    burn.finalAngle = burn.initialAngle + angle;
}

// Only prepares the fall: the floor level under the object is looked up once, 0 without terrain,
// and the speed starts from rest. The position is left as it is.
void CPyro::FallStart()
{
    // Marked burning, nobody takes the falling object.
    m_object->SetBurn(true);
    Math::Vector pos = m_object->GetPosition(0);
    m_fallFloor = m_terrain != nullptr ? m_terrain->GetFloorLevel(pos, false, false) : 0.0f;
    m_fallSpeed = 0.0f;
    m_fallBulletTime = 0.0f;
    m_fallEnding = false;
}

// Light timeline ------------------------------------------------------------------------------

void CPyro::CreateLight(Math::Vector pos, float height)
{
    // With lights switched off the rank stays at -1, as Create set it, and the sequence goes on
    // without a light.
    if (!m_engine->GetLightMode())
        return;

    m_lightHeight = height;

    Light light;
    light.type = LIGHT_SPOT;
    light.ambient = Color(0.0f, 0.0f, 0.0f, 0.0f);
    light.diffuse = Color(0.8f, 0.8f, 0.8f, 0.0f);
    light.specular = Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.position = Math::Vector(pos.x, pos.y + height, pos.z);
    light.direction = Math::Vector(0.0f, -1.0f, 0.0f);  // shines down on the ground
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    light.spotAngle = Math::PI / 4.0f;
    light.spotIntensity = 1.0f;

    m_lightRank = m_lightMan->CreateLight(LIGHT_PRI_LOW);
    if (m_lightRank == -1)
        return;
    m_lightMan->SetLight(m_lightRank, light);
    // The light starts at zero intensity, so the grey colour set above is not seen before
    // LightOperFrame applies the timeline.
    m_lightMan->SetLightIntensity(m_lightRank, 0.0f);
    // Only the terrain is lit. The glow or the scorch shows on the ground and does not tint the
    // objects nearby.
    m_lightMan->SetLightIncludeType(m_lightRank, ENGINE_OBJECT_TERRAIN);
}

// Only the count is reset; the old keys are overwritten by the next LightOperAdd calls.
void CPyro::LightOperFlush()
{
    m_lightOperTotal = 0;
}

// Keys have to be added in rising progress, from 0 to 1, because LightOperFrame searches between
// neighbours. A key beyond the capacity is dropped silently.
void CPyro::LightOperAdd(float progress, float intensity, float r, float g, float b)
{
    if (m_lightOperTotal >= PYRO_LIGHT_KEYS)
        return;
    PyroLightOper& key = m_lightOper[m_lightOperTotal++];
    key.progress = progress;
    key.intensity = intensity;
    key.color = Color(r, g, b, 0.0f);
}

// Finds the two keys around the progress and blends intensity and colour in a straight line. In
// the blast, progress 0.09 lies halfway between the keys at 0.02 and 0.16, which gives intensity 1
// and the colour (1.6, 0.6, -0.4).
void CPyro::LightOperFrame(float progress)
{
    for (int i = 0; i + 1 < m_lightOperTotal; ++i)
    {
        const PyroLightOper& a = m_lightOper[i];
        const PyroLightOper& b = m_lightOper[i + 1];
        // The lower end belongs to the interval and the upper one does not, so a progress exactly
        // on a key picks a single pair. At the last key or beyond no pair fits, and the light
        // keeps its last values.
        if (progress < a.progress || progress >= b.progress)
            continue;
        float span = b.progress - a.progress;
        float t = span > 0.0f ? (progress - a.progress) / span : 1.0f;
        m_lightMan->SetLightIntensity(m_lightRank, a.intensity + t * (b.intensity - a.intensity));
        Color color(a.color.r + t * (b.color.r - a.color.r), a.color.g + t * (b.color.g - a.color.g),
                    a.color.b + t * (b.color.b - a.color.b), 0.0f);
        m_lightMan->SetLightColor(m_lightRank, color);
        return;
    }
}

// Tells whether the next particle of one kind is due. The caller keeps a separate lastTime for
// each kind, and the engine adapts the interval before it is compared.
bool CPyro::Emit(float& lastTime, float interval)
{
    if (m_time < lastTime + m_engine->ParticleAdapt(interval))
        return false;
    // Set to the present time, not moved on by one interval, so a long frame is not made up for.
    // With an adapted interval of 0.05 and a last time of 1.00, a frame at 1.20 emits once and the
    // next is due at 1.25.
    lastTime = m_time;
    return true;
}

} // namespace Gfx
