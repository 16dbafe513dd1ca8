// Dynamic lights and the choice of the lights that fill the device's slots.
#include "graphics/engine/lightmanager.h"

#include "graphics/core/device.h"

#include "common/logger.h"

#include "math/const.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <locale>
#include <sstream>

namespace Gfx
{

namespace
{

//! Weight of a light that must not take a slot: larger than any distance in the scene
const float UNUSABLE_LIGHT_WEIGHT = 10000.0f;
//! Intensities below this count as dark when colours are applied
const float DARK_INTENSITY = 1e-6f;
//! Ambient colour every light gets on the device; the scene's ambient comes from the engine
const Color DEVICE_LIGHT_AMBIENT(0.2f, 0.2f, 0.2f, 0.0f);

bool PassesTypeFilter(const DynamicLight& light, EngineObjectType type)
{
    if (light.includeType != ENGINE_OBJECT_NONE && light.includeType != type)
        return false;
    if (light.excludeType != ENGINE_OBJECT_NONE && light.excludeType == type)
        return false;
    return true;
}

//! The numbers in the default stream form between the brackets, separated by ", "
std::string ListText(std::initializer_list<float> values, const char* open, const char* close)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << open;
    const char* separator = "";
    for (float value : values)
    {
        s << separator << value;
        separator = ", ";
    }
    s << close;
    return s.str();
}

std::string ColorText(const Color& c)
{
    return ListText({ c.r, c.g, c.b, c.a }, "(", ")");
}

std::string VectorText(const Math::Vector& v)
{
    return ListText({ v.x, v.y, v.z }, "[", "]");
}

} // namespace

// Progressions ------------------------------------------------------------------------

void LightProgression::Init(float value)
{
    starting = ending = current = value;
    progress = 0.0f;
    speed = SPEED_INSTANT;
}

void LightProgression::Update(float rTime)
{
    if (speed >= SPEED_INSTANT)
    {
        current = ending;
        return;
    }
    if (progress < 1.0f)
    {
        progress += speed * rTime;
        if (progress > 1.0f)
            progress = 1.0f;
    }
    current = starting + progress * (ending - starting);
}

void LightProgression::SetTarget(float value)
{
    starting = current;
    ending = value;
    progress = 0.0f;
}

// Life cycle ------------------------------------------------------------------------------

CLightManager::CLightManager(CEngine* engine) : m_engine(engine)
{
}

CLightManager::~CLightManager() = default;

void CLightManager::SetDevice(CDevice* device)
{
    m_device = device;
    m_lightMap = std::vector<int>(m_device->GetMaxLightCount(), -1);
}

DynamicLight* CLightManager::FindLight(int lightRank)
{
    if (lightRank < 0 || lightRank >= static_cast<int>(m_dynamicLights.size()))
        return nullptr;
    return &m_dynamicLights[lightRank];
}

int CLightManager::CreateLight(LightPriority priority)
{
    int index = 0;
    while (index < static_cast<int>(m_dynamicLights.size()) && m_dynamicLights[index].used)
        ++index;
    if (index == static_cast<int>(m_dynamicLights.size()))
        m_dynamicLights.emplace_back();

    DynamicLight& light = m_dynamicLights[index];
    light = DynamicLight();
    light.rank = index;
    light.used = true;
    light.enabled = true;
    light.priority = priority;

    light.light.type = LIGHT_DIRECTIONAL;
    light.light.ambient = Color(0.0f, 0.0f, 0.0f, 0.0f);
    light.light.diffuse = Color(0.5f, 0.5f, 0.5f, 0.0f);
    light.light.specular = Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.light.position = Math::Vector(-100.0f, 100.0f, -100.0f);
    light.light.direction = Math::Vector(1.0f, -1.0f, 1.0f);
    light.light.attenuation0 = 1.0f;
    light.light.attenuation1 = 0.0f;
    light.light.attenuation2 = 0.0f;
    light.light.spotAngle = Math::PI / 2.0f;
    light.light.spotIntensity = 0.0f;

    light.intensity.Init(1.0f);
    light.colorRed.Init(0.5f);
    light.colorGreen.Init(0.5f);
    light.colorBlue.Init(0.5f);
    return index;
}

bool CLightManager::DeleteLight(int lightRank)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->used = false;
    return true;
}

void CLightManager::FlushLights()
{
    m_dynamicLights.clear();
}

// Light fields ---------------------------------------------------------------------------

bool CLightManager::SetLight(int lightRank, const Light& record)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->light = record;
    light->colorRed.Init(record.diffuse.r);
    light->colorGreen.Init(record.diffuse.g);
    light->colorBlue.Init(record.diffuse.b);
    return true;
}

bool CLightManager::GetLight(int lightRank, Light& record)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    record = light->light;
    return true;
}

bool CLightManager::SetLightEnabled(int lightRank, bool enabled)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->enabled = enabled;
    return true;
}

bool CLightManager::SetLightPriority(int lightRank, LightPriority priority)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->priority = priority;
    return true;
}

bool CLightManager::SetLightIncludeType(int lightRank, EngineObjectType type)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->includeType = type;
    return true;
}

bool CLightManager::SetLightExcludeType(int lightRank, EngineObjectType type)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->excludeType = type;
    return true;
}

bool CLightManager::SetLightPos(int lightRank, const Math::Vector& position)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->light.position = position;
    return true;
}

Math::Vector CLightManager::GetLightPos(int lightRank)
{
    DynamicLight* light = FindLight(lightRank);
    return light != nullptr ? light->light.position : Math::Vector(0.0f, 0.0f, 0.0f);
}

bool CLightManager::SetLightDir(int lightRank, const Math::Vector& direction)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->light.direction = direction;
    return true;
}

Math::Vector CLightManager::GetLightDir(int lightRank)
{
    DynamicLight* light = FindLight(lightRank);
    return light != nullptr ? light->light.direction : Math::Vector(0.0f, 0.0f, 0.0f);
}

bool CLightManager::SetLightIntensity(int lightRank, float value)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->intensity.SetTarget(value);
    return true;
}

bool CLightManager::SetLightIntensitySpeed(int lightRank, float speed)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->intensity.speed = speed;
    return true;
}

float CLightManager::GetLightIntensity(int lightRank)
{
    DynamicLight* light = FindLight(lightRank);
    return light != nullptr ? light->intensity.current : 0.0f;
}

bool CLightManager::SetLightColor(int lightRank, const Color& color)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->colorRed.SetTarget(color.r);
    light->colorGreen.SetTarget(color.g);
    light->colorBlue.SetTarget(color.b);
    return true;
}

bool CLightManager::SetLightColorSpeed(int lightRank, float speed)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return false;
    light->colorRed.speed = speed;
    light->colorGreen.speed = speed;
    light->colorBlue.speed = speed;
    return true;
}

Color CLightManager::GetLightColor(int lightRank)
{
    DynamicLight* light = FindLight(lightRank);
    if (light == nullptr)
        return Color(0.5f, 0.5f, 0.5f, 0.5f);
    return Color(light->colorRed.current, light->colorGreen.current, light->colorBlue.current, 0.0f);
}

// Per frame --------------------------------------------------------------------------------

void CLightManager::UpdateProgression(float rTime)
{
    if (m_engine->GetPause())
        return;

    m_time += rTime;
    for (int i = 0; i < static_cast<int>(m_dynamicLights.size()); ++i)
    {
        DynamicLight& light = m_dynamicLights[i];
        if (!light.used)
            continue;

        light.intensity.Update(rTime);
        light.colorRed.Update(rTime);
        light.colorGreen.Update(rTime);
        light.colorBlue.Update(rTime);

        if (light.includeType == ENGINE_OBJECT_QUARTZ)
        {
            float a = i * Math::PI / 2.0f + m_time;
            light.light.direction = Math::Vector(std::sin(a), std::cos(a * 2.7f) * 0.5f - 1.0f, std::cos(a * 1.1f));
        }
        if (light.includeType == ENGINE_OBJECT_METAL)
        {
            Math::Vector eye = m_engine->GetEyePt();
            Math::Vector lookat = m_engine->GetLookatPt();
            float b = Math::RotateAngle(eye.x - lookat.x, eye.z - lookat.z) + i * Math::PI / 2.0f;
            light.light.direction.x = std::sin(b * 2.0f);
            light.light.direction.z = std::cos(b * 2.0f);
        }
    }
}

void CLightManager::UpdateLights()
{
    for (DynamicLight& light : m_dynamicLights)
    {
        if (!light.used)
            continue;
        float value = light.intensity.current;
        if (std::fabs(value) < DARK_INTENSITY || !light.enabled)
        {
            light.light.diffuse.r = light.light.diffuse.g = light.light.diffuse.b = 0.0f;
            continue;
        }
        light.light.diffuse.r = value * light.colorRed.current;
        light.light.diffuse.g = value * light.colorGreen.current;
        light.light.diffuse.b = value * light.colorBlue.current;
    }
}

void CLightManager::AdaptLightColor(const Color& color, float factor)
{
    for (DynamicLight& light : m_dynamicLights)
    {
        if (!light.used)
            continue;
        light.colorRed.Init(factor * color.r + light.colorRed.current);
        light.colorGreen.Init(factor * color.g + light.colorGreen.current);
        light.colorBlue.Init(factor * color.b + light.colorBlue.current);
    }
    UpdateLights();
}

void CLightManager::UpdateDeviceLights(EngineObjectType type)
{
    if (m_device == nullptr)
        return;

    std::fill(m_lightMap.begin(), m_lightMap.end(), -1);

    std::vector<DynamicLight> sortedLights = m_dynamicLights;
    std::sort(sortedLights.begin(), sortedLights.end(), LightsComparator(m_engine->GetEyePt(), type));

    size_t slot = 0;
    for (const DynamicLight& light : sortedLights)
    {
        if (slot == m_lightMap.size())
            break;
        if (!light.used || !light.enabled || light.intensity.current == 0.0f || !PassesTypeFilter(light, type))
            continue;
        m_lightMap[slot++] = light.rank;
    }

    for (int index = 0; index < static_cast<int>(m_lightMap.size()); ++index)
    {
        int rank = m_lightMap[index];
        if (rank == -1)
        {
            m_device->SetLightEnabled(index, false);
            continue;
        }
        Light record = m_dynamicLights[rank].light;
        record.ambient = DEVICE_LIGHT_AMBIENT;
        m_device->SetLight(index, record);
        m_device->SetLightEnabled(index, true);
    }
}

void CLightManager::DebugDumpLights()
{
    CLogger* log = GetLogger();
    log->Debug("Dynamic lights:\n");
    for (const DynamicLight& light : m_dynamicLights)
    {
        if (!light.used)
            continue;
        int deviceLight = -1;
        for (int index = 0; index < static_cast<int>(m_lightMap.size()); ++index)
        {
            if (m_lightMap[index] == light.rank)
                deviceLight = index;
        }
        log->Debug(" light %d\n", light.rank);
        log->Debug("  enabled = %s\n", light.enabled ? "true" : "false");
        log->Debug("  priority = %d\n", static_cast<int>(light.priority));
        log->Debug("  device light = %d\n", deviceLight);
        log->Debug("  light:\n");
        log->Debug("   type = %d\n", static_cast<int>(light.light.type));
        log->Debug("   ambient = %s\n", ColorText(light.light.ambient).c_str());
        log->Debug("   diffuse = %s\n", ColorText(light.light.diffuse).c_str());
        log->Debug("   specular = %s\n", ColorText(light.light.specular).c_str());
        log->Debug("   position = %s\n", VectorText(light.light.position).c_str());
        log->Debug("   direction = %s\n", VectorText(light.light.direction).c_str());
        log->Debug("   attenuation0 = %f\n", light.light.attenuation0);
        log->Debug("   attenuation1 = %f\n", light.light.attenuation1);
        log->Debug("   attenuation2 = %f\n", light.light.attenuation2);
        log->Debug("   spotAngle = %f\n", light.light.spotAngle);
        log->Debug("   spotIntensity = %f\n", light.light.spotIntensity);
        log->Debug(" intensity: %f\n", light.intensity.current);
        log->Debug(" color: %f %f %f\n", light.colorRed.current, light.colorGreen.current, light.colorBlue.current);
        log->Debug(" includeType: %d\n", static_cast<int>(light.includeType));
        log->Debug(" excludeType: %d\n", static_cast<int>(light.excludeType));
    }
}

// Comparator -----------------------------------------------------------------------------

CLightManager::LightsComparator::LightsComparator(Math::Vector eyePos, EngineObjectType objectType)
    : m_eyePos(eyePos), m_objectType(objectType)
{
}

float CLightManager::LightsComparator::GetLightWeight(const DynamicLight& light)
{
    if (light.priority == LIGHT_PRI_HIGHEST)
        return -1.0f;

    if (!light.used || !light.enabled || light.intensity.current == 0.0f || !PassesTypeFilter(light, m_objectType))
        return UNUSABLE_LIGHT_WEIGHT;

    return Math::Distance(light.light.position, m_eyePos) * static_cast<float>(light.priority);
}

bool CLightManager::LightsComparator::operator()(const DynamicLight& left, const DynamicLight& right)
{
    return GetLightWeight(left) < GetLightWeight(right);
}

} // namespace Gfx
