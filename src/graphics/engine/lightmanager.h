// Dynamic lights: priorities, type filters, smooth changes, and the choice of device light slots.
#pragma once

#include "graphics/core/light.h"
#include "graphics/engine/engine.h"

#include "common/color.h"

#include "math/vector.h"

#include <vector>

namespace Gfx
{

class CDevice;

//! How strongly a light claims a device slot (smaller first)
enum LightPriority
{
    LIGHT_PRI_HIGHEST = 0,  //!< always given a slot first
    LIGHT_PRI_HIGH = 1,     //!< the scene's lights
    LIGHT_PRI_LOW = 2,      //!< lights of objects, effects, tasks and displays
};

//! A value moving smoothly from a start to a target
struct LightProgression
{
    float starting = 0.0f;  //!< value at the start of the change
    float ending = 0.0f;    //!< target value
    float current = 0.0f;   //!< value now
    float progress = 0.0f;  //!< 0 to 1 along the change
    float speed = 0.0f;     //!< progress per second; SPEED_INSTANT or more jumps at once

    //! Speeds from this value on reach the target in the next step
    static constexpr float SPEED_INSTANT = 100.0f;

    void Init(float value);
    void Update(float rTime);
    void SetTarget(float value);
};

//! One dynamic light
struct DynamicLight
{
    int rank = 0;                                //!< its own index
    bool used = false;                           //!< false after DeleteLight: the slot is reused
    bool enabled = false;                        //!< switched on
    LightPriority priority = LIGHT_PRI_LOW;      //!< claim on a device slot
    Light light;                                 //!< the device record
    LightProgression intensity;                  //!< brightness factor
    LightProgression colorRed;                   //!< red of the diffuse colour
    LightProgression colorGreen;                 //!< green of the diffuse colour
    LightProgression colorBlue;                  //!< blue of the diffuse colour
    EngineObjectType includeType = ENGINE_OBJECT_NONE;  //!< when set, the only kind it lights
    EngineObjectType excludeType = ENGINE_OBJECT_NONE;  //!< when set, the one kind it leaves dark
};

class CLightManager
{
public:
    explicit CLightManager(CEngine* engine);
    virtual ~CLightManager();

    //! Keeps the device and sizes the slot map by its light count
    void SetDevice(CDevice* device);

    int CreateLight(LightPriority priority = LIGHT_PRI_LOW);
    bool DeleteLight(int lightRank);
    //! Removes every light; ranks start again from 0
    void FlushLights();

    //! Replaces the record; the colour progressions rest on its diffuse colour
    bool SetLight(int lightRank, const Light& light);
    bool GetLight(int lightRank, Light& light);
    bool SetLightEnabled(int lightRank, bool enabled);
    bool SetLightPriority(int lightRank, LightPriority priority);
    bool SetLightIncludeType(int lightRank, EngineObjectType type);
    bool SetLightExcludeType(int lightRank, EngineObjectType type);
    bool SetLightPos(int lightRank, const Math::Vector& position);
    Math::Vector GetLightPos(int lightRank);
    bool SetLightDir(int lightRank, const Math::Vector& direction);
    Math::Vector GetLightDir(int lightRank);
    //! Starts a change from the current intensity
    bool SetLightIntensity(int lightRank, float value);
    bool SetLightIntensitySpeed(int lightRank, float speed);
    float GetLightIntensity(int lightRank);
    //! Starts a change of the red, green and blue from their current values
    bool SetLightColor(int lightRank, const Color& color);
    bool SetLightColorSpeed(int lightRank, float speed);
    Color GetLightColor(int lightRank);

    //! Moves the progressions and the swinging lights by unpaused time
    void UpdateProgression(float rTime);
    //! Intensity times colour into every light's diffuse colour
    void UpdateLights();
    //! Adds factor times the colour to every light's colour at once (view under or above water)
    void AdaptLightColor(const Color& color, float factor);
    //! Fills the device's slots with the best lights for a kind of object
    void UpdateDeviceLights(EngineObjectType type);
    //! Writes every light to the log at debug level
    void DebugDumpLights();

    //! Orders lights by their claim on a slot for one eye position and kind of object
    class LightsComparator
    {
    public:
        LightsComparator(Math::Vector eyePos, EngineObjectType objectType);

        float GetLightWeight(const DynamicLight& light);
        bool operator()(const DynamicLight& left, const DynamicLight& right);

    private:
        Math::Vector m_eyePos;           // eye position
        EngineObjectType m_objectType;   // kind of object being lit
    };

private:
    //! The light of a rank, null for a rank outside the table
    DynamicLight* FindLight(int lightRank);

    CEngine* m_engine;                         // pause state and eye position
    CDevice* m_device = nullptr;               // null until SetDevice
    float m_time = 0.0f;                       // unpaused seconds
    std::vector<DynamicLight> m_dynamicLights; // every light, indexed by rank
    std::vector<int> m_lightMap;               // rank in each device slot; -1 none
};

} // namespace Gfx
