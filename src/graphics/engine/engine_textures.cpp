// The texture cache: textures by file name, failed names, recoloured textures and the
// background and foreground pictures.
#include "graphics/engine/engine.h"

#include "graphics/engine/planet.h"
#include "graphics/engine/text.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "common/image.h"
#include "common/logger.h"

#include "math/func.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! Textures every scene draws with: the interface sheets, effects, the cursor and the map
const char* const STANDARD_TEXTURES[] = {
    "text.png", "mouse.png", "button1.png", "button2.png", "button3.png",
    "effect00.png", "effect01.png", "effect02.png", "map.png",
};

//! Side of the texture the exclusion rectangles of ChangeTextureColor are given for
const float EXCLUDE_TEXTURE_SIDE = 256.0f;
//! Pixels at most this saturated keep their colour in the HSV mode of ChangeTextureColor
const float GREY_SATURATION = 0.01f;

//! The first pixel index of a range given as a share of the side, and the end (exclusive)
void PixelRange(float from, float to, int side, int& start, int& end)
{
    start = static_cast<int>(from * side);
    if (start < 0)
        start = 0;
    end = static_cast<int>(std::min(to * side, static_cast<float>(side)));
}

float RgbDistance(const Color& a, const Color& b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

//! The pixel moved by (new - ref) + shift in every channel, clamped
Color ShiftRgb(Color pixel, const Color& ref, const Color& target, float shift)
{
    pixel.r = Math::Clamp(pixel.r + target.r - ref.r + shift, 0.0f, 1.0f);
    pixel.g = Math::Clamp(pixel.g + target.g - ref.g + shift, 0.0f, 1.0f);
    pixel.b = Math::Clamp(pixel.b + target.b - ref.b + shift, 0.0f, 1.0f);
    return pixel;
}

//! The picture's pixels as bytes R, G, B, A, top row first
EngineTexturePicture KeepPicture(const CImage& image, const TextureCreateParams& params)
{
    EngineTexturePicture picture;
    picture.size = image.GetSize();
    picture.params = params;
    picture.pixels.reserve(static_cast<size_t>(picture.size.x) * picture.size.y * 4);
    for (int y = 0; y < picture.size.y; ++y)
    {
        for (int x = 0; x < picture.size.x; ++x)
        {
            IntColor color = image.GetPixelInt(Math::IntPoint(x, y));
            picture.pixels.insert(picture.pixels.end(), { color.r, color.g, color.b, color.a });
        }
    }
    return picture;
}

} // namespace

bool IsExcludeColor(Math::Point* exclude, int x, int y)
{
    for (int i = 0;; i += 2)
    {
        const Math::Point& min = exclude[i];
        const Math::Point& max = exclude[i + 1];
        if (min.x == 0.0f && min.y == 0.0f && max.y == 0.0f)
            return false;
        if (x >= static_cast<int>(min.x * EXCLUDE_TEXTURE_SIDE) && x < static_cast<int>(max.x * EXCLUDE_TEXTURE_SIDE) &&
            y >= static_cast<int>(min.y * EXCLUDE_TEXTURE_SIDE) && y < static_cast<int>(max.y * EXCLUDE_TEXTURE_SIDE))
            return true;
    }
}

// Cache entries ---------------------------------------------------------------------------

bool CEngine::LoadTextureImage(const std::string& name, CImage& image)
{
    if (image.Load(GetGameData()->GetFilePath(DIR_TEXTURES, name)))
        return true;
    GetLogger()->Error("Couldn't load texture '%s': %s, blacklisting\n", name.c_str(), image.GetError().c_str());
    m_texBlacklist.insert(name);
    return false;
}

void CEngine::RefreshTextureHandles(const std::string& name, const Texture& texture)
{
    // Handles are copies: a texture made again under a name gets a new id, and everything
    // that draws by handle must follow it.
    for (EngineBaseObject& baseObject : m_baseObjects)
    {
        if (!baseObject.used)
            continue;
        for (EngineBaseObjTexTier& texTier : baseObject.texTiers)
        {
            if (texTier.tex1Name == name)
                texTier.tex1 = texture;
            if (texTier.tex2Name == name)
                texTier.tex2 = texture;
        }
    }
    if (m_backgroundName == name)
        m_backgroundTex = texture;
    if (m_foregroundName == name)
        m_foregroundTex = texture;
    if (name == "mouse.png")
        m_miceTexture = texture;
}

void CEngine::CacheTexture(const std::string& name, const Texture& texture)
{
    auto old = m_texNameMap.find(name);
    if (old != m_texNameMap.end())
        m_revTexNameMap.erase(old->second);
    m_texNameMap[name] = texture;
    m_revTexNameMap[texture] = name;
    m_whiteGroundSpots.erase(name);  // a new texture under the name is another picture
    RefreshTextureHandles(name, texture);
}

Texture CEngine::CreateTexture(const std::string& name, const TextureCreateParams& params, CImage* image)
{
    if (name.empty() || m_texBlacklist.count(name) != 0)
        return Texture();

    CImage loaded;
    if (image == nullptr)
    {
        if (!LoadTextureImage(name, loaded))
            return Texture();
        image = &loaded;
    }

    return CreateDeviceTexture(name, image, params, image != &loaded);
}

Texture CEngine::CreateDeviceTexture(const std::string& name, CImage* image, const TextureCreateParams& params,
                                     bool inMemory)
{
    // Kept before the device pads the picture, so that a texture made again has its size
    EngineTexturePicture picture;
    if (inMemory && image != nullptr && !image->IsEmpty())
        picture = KeepPicture(*image, params);

    Texture texture = m_device->CreateTexture(image, params);
    if (!texture.Valid())
    {
        GetLogger()->Error("Couldn't load texture '%s', blacklisting\n", name.c_str());
        m_texBlacklist.insert(name);
        return texture;
    }
    CacheTexture(name, texture);
    if (inMemory)
        m_texPictures[name] = std::move(picture);
    else
        m_texPictures.erase(name);
    return texture;
}

Texture CEngine::LoadTexture(const std::string& name)
{
    return LoadTexture(name, m_defaultTexParams);
}

Texture CEngine::LoadTexture(const std::string& name, const TextureCreateParams& params)
{
    if (m_texBlacklist.count(name) != 0)
        return Texture();
    auto it = m_texNameMap.find(name);
    if (it != m_texNameMap.end())
        return it->second;
    return CreateTexture(name, params);
}

Texture CEngine::LoadTexture(const std::string& name, CImage* image)
{
    return CreateTexture(name, m_defaultTexParams, image);
}

bool CEngine::SetTexture(const std::string& name, int stage)
{
    auto it = m_texNameMap.find(name);
    if (it != m_texNameMap.end())
    {
        m_device->SetTexture(stage, it->second);
        return true;
    }
    Texture texture = LoadTexture(name);
    if (texture.Valid() && m_texNameMap.count(name) != 0)
    {
        m_device->SetTexture(stage, texture);
        return true;
    }
    m_device->SetTexture(stage, 0u);
    return false;
}

void CEngine::DeleteTexture(const std::string& name)
{
    auto it = m_texNameMap.find(name);
    if (it == m_texNameMap.end())
        return;
    m_device->DestroyTexture(it->second);
    m_revTexNameMap.erase(it->second);
    m_texNameMap.erase(it);
    m_texPictures.erase(name);
    m_whiteGroundSpots.erase(name);
    // No handle may keep the deleted id: the device could give it to the next texture.
    RefreshTextureHandles(name, Texture());
}

void CEngine::DeleteTexture(const Texture& texture)
{
    if (!texture.Valid())
        return;
    auto it = m_revTexNameMap.find(texture);
    if (it == m_revTexNameMap.end())
        return;
    std::string name = it->second;
    DeleteTexture(name);
}

void CEngine::FlushTextureCache()
{
    m_texNameMap.clear();
    m_revTexNameMap.clear();
    m_texBlacklist.clear();
    m_texPictures.clear();
    m_whiteGroundSpots.clear();
}

void CEngine::ResetAfterDeviceChanged()
{
    m_size = m_app->GetVideoConfig().size;
    SetFocus(m_focus);  // the projection follows the window's new shape

    if (m_text != nullptr)
        m_text->FlushCache();

    // The device may have ended its textures with the old window or kept them: every cached
    // one is given back (the device ignores those it no longer holds), and the textures that
    // objects, pictures and the cursor draw with are made again, so every handle is fresh.
    // Static buffers stay: the window system keeps the context across a video-mode change.
    // The ground-spot textures are painted, not read from files: they are painted again, with
    // the spots and the mark as they are now, before the tiers that name them are filled.
    // Textures made in memory come again from the pictures kept of them.
    const bool groundSpotsPainted = HasGroundSpotTextures();
    std::map<std::string, EngineTexturePicture> pictures;
    pictures.swap(m_texPictures);
    for (const auto& entry : m_texNameMap)
        m_device->DestroyTexture(entry.second);
    FlushTextureCache();
    for (EngineBaseObject& baseObject : m_baseObjects)
    {
        for (EngineBaseObjTexTier& texTier : baseObject.texTiers)
            texTier.tex1 = texTier.tex2 = Texture();
    }

    for (auto& entry : pictures)
    {
        CImage image(entry.second.size);
        image.SetDataPixels(entry.second.pixels.data());
        CreateDeviceTexture(entry.first, &image, entry.second.params, true);
    }
    if (groundSpotsPainted)
    {
        m_firstGroundSpot = true;
        UpdateGroundSpotTextures();
    }
    LoadMouseTexture();
    LoadAllTextures();
}

void CEngine::LoadMouseTexture()
{
    m_miceTexture = LoadTexture("mouse.png", TextureCreateParams{ false, TEX_PIXELS_AUTO, TEX_MIN_NEAREST,
                                                                  TEX_MAG_NEAREST, false });
}

// Loading everything -------------------------------------------------------------------------

bool CEngine::LoadTexTierTextures(EngineBaseObjTexTier& texTier, const TextureCreateParams& params)
{
    bool ok = true;
    if (!texTier.tex1Name.empty())
    {
        texTier.tex1 = LoadTexture(texTier.tex1Name, params);
        ok = ok && texTier.tex1.Valid();
    }
    if (!texTier.tex2Name.empty())
    {
        texTier.tex2 = LoadTexture(texTier.tex2Name, params);
        ok = ok && texTier.tex2.Valid();
    }
    return ok;
}

bool CEngine::LoadAllTextures()
{
    for (const char* name : STANDARD_TEXTURES)
    {
        Texture texture = LoadTexture(name);
        if (std::string(name) == "mouse.png")
            m_miceTexture = texture;
    }

    if (!m_backgroundName.empty())
    {
        TextureCreateParams params = m_defaultTexParams;
        params.padToNearestPowerOfTwo = true;
        m_backgroundTex = LoadTexture(m_backgroundName, params);
    }
    else
    {
        m_backgroundTex.SetInvalid();
    }

    if (!m_foregroundName.empty())
        m_foregroundTex = LoadTexture(m_foregroundName);
    else
        m_foregroundTex.SetInvalid();

    if (m_planet != nullptr)
        m_planet->LoadTexture();

    bool ok = true;
    for (int objRank = 0; objRank < static_cast<int>(m_objects.size()); ++objRank)
    {
        const EngineObject& object = m_objects[objRank];
        if (!object.used || object.baseObjRank == -1)
            continue;
        CheckBaseObjectRank(object.baseObjRank);
        EngineBaseObject& baseObject = m_baseObjects[object.baseObjRank];
        if (!baseObject.used)
            continue;
        const TextureCreateParams& params =
            object.type == ENGINE_OBJECT_TERRAIN ? m_terrainTexParams : m_defaultTexParams;
        for (EngineBaseObjTexTier& texTier : baseObject.texTiers)
        {
            if (!LoadTexTierTextures(texTier, params))
                ok = false;
        }
    }
    return ok;
}

void CEngine::SetTextureQuality(int value)
{
    value = std::max(0, std::min(2, value));
    if (value == m_textureQuality)
        return;
    m_textureQuality = value;
    LoadAllTextures();
}

int CEngine::GetTextureQuality()
{
    return m_textureQuality;
}

// Changing textures ----------------------------------------------------------------------------

void CEngine::ChangeSecondTexture(int objRank, const std::string& tex2Name)
{
    CheckObjectRank(objRank);
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return;
    CheckBaseObjectRank(baseObjRank);
    EngineBaseObject& baseObject = m_baseObjects[baseObjRank];

    // Tiers are walked by index: AddLevel2 may append and move them.
    for (size_t i = 0; i < baseObject.texTiers.size(); ++i)
    {
        if (baseObject.texTiers[i].tex2Name == tex2Name)
            continue;
        std::string tex1Name = baseObject.texTiers[i].tex1Name;
        EngineBaseObjTexTier& newTier = AddLevel2(baseObject, tex1Name, tex2Name);
        EngineBaseObjTexTier& oldTier = baseObject.texTiers[i];
        for (EngineBaseObjLODTier& lodTier : oldTier.lodTiers)
            newTier.lodTiers.push_back(std::move(lodTier));
        oldTier.lodTiers.clear();

        if (!newTier.tex1.Valid() || !newTier.tex2.Valid())
            LoadTexTierTextures(newTier, m_defaultTexParams);
    }
}

bool CEngine::ChangeTextureColor(const std::string& texName, Color colorRef1, Color colorNew1, Color colorRef2,
                                 Color colorNew2, float tolerance1, float tolerance2, Math::Point ts, Math::Point ti,
                                 Math::Point* exclude, float shift, bool hsv)
{
    if (colorRef1.r == colorNew1.r && colorRef1.g == colorNew1.g && colorRef1.b == colorNew1.b &&
        colorRef2.r == colorNew2.r && colorRef2.g == colorNew2.g && colorRef2.b == colorNew2.b)
        return true;

    DeleteTexture(texName);

    CImage image;
    if (!LoadTextureImage(texName, image))
        return false;

    Math::IntPoint size = image.GetSize();
    int startX, endX, startY, endY;
    PixelRange(ts.x, ti.x, size.x, startX, endX);
    PixelRange(ts.y, ti.y, size.y, startY, endY);

    ColorHSV ref1 = RGB2HSV(colorRef1), new1 = RGB2HSV(colorNew1);
    ColorHSV ref2 = RGB2HSV(colorRef2), new2 = RGB2HSV(colorNew2);

    for (int y = startY; y < endY; ++y)
    {
        for (int x = startX; x < endX; ++x)
        {
            if (exclude != nullptr && IsExcludeColor(exclude, x, y))
                continue;
            Math::IntPoint pixel(x, y);
            Color color = image.GetPixel(pixel);

            if (!hsv)
            {
                if (RgbDistance(color, colorRef1) < tolerance1 * 3.0f)
                    color = ShiftRgb(color, colorRef1, colorNew1, shift);
                else if (tolerance2 != -1.0f && RgbDistance(color, colorRef2) < tolerance2 * 3.0f)
                    color = ShiftRgb(color, colorRef2, colorNew2, shift);
                else
                    continue;
            }
            else
            {
                ColorHSV c = RGB2HSV(color);
                if (c.s <= GREY_SATURATION)
                    continue;
                ColorHSV ref, target;
                if (std::fabs(c.h - ref1.h) < tolerance1)
                {
                    ref = ref1;
                    target = new1;
                }
                else if (tolerance2 != -1.0f && std::fabs(c.h - ref2.h) < tolerance2)
                {
                    ref = ref2;
                    target = new2;
                }
                else
                {
                    continue;
                }
                c.h += target.h - ref.h;
                c.s += target.s - ref.s;
                c.v += target.v - ref.v;
                if (c.h < 0.0f)
                    c.h += 1.0f;
                if (c.h > 1.0f)
                    c.h -= 1.0f;
                Color shifted = HSV2RGB(c);
                shifted.r = Math::Clamp(shifted.r + shift, 0.0f, 1.0f);
                shifted.g = Math::Clamp(shifted.g + shift, 0.0f, 1.0f);
                shifted.b = Math::Clamp(shifted.b + shift, 0.0f, 1.0f);
                shifted.a = color.a;
                color = shifted;
            }
            image.SetPixel(pixel, color);
        }
    }

    return CreateDeviceTexture(texName, &image, m_defaultTexParams, true).Valid();
}

// Background and foreground ------------------------------------------------------------------

void CEngine::ReplacePicture(Texture& texture, const std::string& name, const TextureCreateParams& params)
{
    if (texture.Valid())
    {
        DeleteTexture(texture);
        texture.SetInvalid();
    }
    if (!name.empty())
        texture = LoadTexture(name, params);
}

void CEngine::SetBackground(const std::string& name, Color up, Color down, Color cloudUp, Color cloudDown, bool full)
{
    m_backgroundColorUp = up;
    m_backgroundColorDown = down;
    m_backgroundCloudUp = cloudUp;
    m_backgroundCloudDown = cloudDown;
    m_backgroundFull = full;

    // The picture is padded to powers of two; its drawing shows only the original part.
    TextureCreateParams params = m_defaultTexParams;
    params.padToNearestPowerOfTwo = true;
    // The old texture is deleted under the old name, before the new name is kept.
    ReplacePicture(m_backgroundTex, "", params);
    m_backgroundName = name;
    ReplacePicture(m_backgroundTex, name, params);
}

void CEngine::GetBackground(std::string& name, Color& up, Color& down, Color& cloudUp, Color& cloudDown, bool& full)
{
    name = m_backgroundName;
    up = m_backgroundColorUp;
    down = m_backgroundColorDown;
    cloudUp = m_backgroundCloudUp;
    cloudDown = m_backgroundCloudDown;
    full = m_backgroundFull;
}

void CEngine::SetForegroundName(const std::string& name)
{
    ReplacePicture(m_foregroundTex, "", m_defaultTexParams);
    m_foregroundName = name;
    ReplacePicture(m_foregroundTex, name, m_defaultTexParams);
}

} // namespace Gfx
