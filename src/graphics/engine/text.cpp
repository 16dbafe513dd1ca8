// The text renderer: fonts by kind and point size, glyphs kept in pages of textures, measuring,
// breaking, hit-testing and drawing of one-font and formatted texts.
#include "graphics/engine/text.h"

#include "graphics/engine/engine.h"

#include "app/gamedata.h"
#include "common/assertion.h"
#include "common/image.h"
#include "common/stringutils.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! The five fonts, in the order they are registered
struct FontFile
{
    FontType type;
    const char* fileName;
};
const FontFile FONT_FILES[] = {
    { FONT_SANS, "dvu_sans.ttf" },
    { FONT_SANS_BOLD, "dvu_sans_bold.ttf" },
    { FONT_SANS_ITALIC, "dvu_sans_italic.ttf" },
    { FONT_MONO, "dvu_sans_mono.ttf" },
    { FONT_MONO_BOLD, "dvu_sans_mono_bold.ttf" },
};

//! Highest window height at which the underline is one pixel thick
const int THIN_UNDERLINE_MAX_HEIGHT = 768;
//! Opacity of every highlight box
const float HIGHLIGHT_ALPHA = 0.5f;
//! Colour of the overflow marker and of the end-of-line marks
const Color MARK_COLOR(1.0f, 0.0f, 0.0f, 0.0f);
//! First byte value of the printable characters; below it are the control characters
const unsigned char FIRST_PRINTABLE = 32;
const char TAB = '\t';
const char LINE_FEED = '\n';

//! The visible form of the control characters 1 to 10; the others show "?"
const char* const SPECIAL_CHARS[] = {
    "\xE2\x8F\x85",  // 1
    "\xE2\x97\xBD",  // 2
    "?",             // 3
    "?",             // 4
    "\xE2\x96\xB6",  // 5, also the overflow marker
    "\xE2\x97\x80",  // 6
    "?",             // 7
    "?",             // 8
    ":",             // 9, the tab
    "\xE2\x86\xB2",  // 10, the line feed
};
const int SPECIAL_CHAR_COUNT = sizeof(SPECIAL_CHARS) / sizeof(SPECIAL_CHARS[0]);
//! The control character whose visible form marks a text cut at its width
const int OVERFLOW_MARK = 5;

//! Bottom and top colours of each highlight (ORDER FontHighlight, by value / 0x40)
struct HighlightColors
{
    bool drawn;
    Color bottom, top;
};
const Color HIGHLIGHT_TOP(0.96875f, 0.96875f, 0.96875f, HIGHLIGHT_ALPHA);
const HighlightColors HIGHLIGHTS[] = {
    { false, Color(), Color() },                                                       // none
    { true, Color(0.0f, 0.0f, 1.0f, HIGHLIGHT_ALPHA), Color(0.0f, 0.0f, 1.0f, HIGHLIGHT_ALPHA) },  // underline
    { true, Color(0.96875f, 0.859375f, 0.734375f, HIGHLIGHT_ALPHA), HIGHLIGHT_TOP },   // orange
    { true, Color(0.66015625f, 0.9140625f, 0.66015625f, HIGHLIGHT_ALPHA), HIGHLIGHT_TOP },  // green
    { true, Color(0.96875f, 0.6875f, 0.66015625f, HIGHLIGHT_ALPHA), HIGHLIGHT_TOP },   // red
    { true, Color(0.96875f, 0.66015625f, 0.96875f, HIGHLIGHT_ALPHA), HIGHLIGHT_TOP },  // violet
    { true, Color(0.75f, 0.75f, 0.75f, HIGHLIGHT_ALPHA), Color(0.75f, 0.75f, 0.75f, HIGHLIGHT_ALPHA) },  // grey
    { false, Color(), Color() },                                                       // table cell
};
static_assert(sizeof(HIGHLIGHTS) / sizeof(HIGHLIGHTS[0]) == (FONT_HIGHLIGHT_TABLE >> 6) + 1,
              "one row per FontHighlight");

//! How far a drawn line moves left of its position for the alignment
float AlignShift(float textWidth, float width, TextAlign align)
{
    if (align == TEXT_ALIGN_CENTER)
        return std::min(textWidth, width) / 2.0f;
    if (align == TEXT_ALIGN_RIGHT)
        return std::min(textWidth, width);
    return 0.0f;
}

bool IsControlChar(const UTF8Char& ch)
{
    unsigned char first = static_cast<unsigned char>(ch.byte1);
    return first >= 1 && first < FIRST_PRINTABLE;
}

//! The bytes of a character up to its first zero byte
std::string CharBytes(const UTF8Char& ch)
{
    std::string text;
    for (char c : { ch.byte1, ch.byte2, ch.byte3 })
    {
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

//! The nearest whole pixel of an interface coordinate along a side of \a pixels; kept as it
//! is without a window
float SnapToPixel(float coordinate, int pixels)
{
    if (pixels <= 0)
        return coordinate;
    return std::round(coordinate * pixels) / pixels;
}

//! The smallest power of two that holds the side
int PowerOfTwoSide(int side)
{
    return static_cast<int>(std::lround(std::pow(2.0, std::ceil(std::log(static_cast<double>(side)) / 0.6931472))));
}

//! Side of a glyph page in pixels: room for a few hundred glyphs of the usual sizes; a larger
//! glyph gets a page of its own
const int GLYPH_PAGE_SIDE = 512;
//! Transparent pixels between two boxes of a page: a quad that lands between screen pixels
//! samples one texel beyond its box, which must not be a neighbour's ink
const int GLYPH_GAP = 1;
//! How glyph pixels are kept and uploaded: 32-bit ARGB words, sampled sharp
const uint32_t GLYPH_RED_MASK = 0x00FF0000;
const uint32_t GLYPH_GREEN_MASK = 0x0000FF00;
const uint32_t GLYPH_BLUE_MASK = 0x000000FF;
const uint32_t GLYPH_ALPHA_MASK = 0xFF000000;
const TextureCreateParams GLYPH_TEXTURE_PARAMS{ false, TEX_PIXELS_RGBA, TEX_MIN_NEAREST, TEX_MAG_NEAREST, false };

} // namespace

GlyphPage::~GlyphPage()
{
    if (surface != nullptr)
        SDL_FreeSurface(surface);
}

CachedFont::~CachedFont()
{
    if (handle != nullptr)
        TTF_CloseFont(handle);
}

// Life cycle ------------------------------------------------------------------------------------

CText::CText(CEngine* engine) : m_engine(engine)
{
}

CText::~CText()
{
    m_fontTable.clear();
    m_engine = nullptr;
    m_device = nullptr;
}

void CText::SetDevice(CDevice* device)
{
    m_device = device;
}

bool CText::Create()
{
    if (TTF_Init() != 0)
    {
        m_errorText = std::string("TTF_Init error: ") + TTF_GetError();
        return false;
    }
    m_ttfStarted = true;

    for (const FontFile& file : FONT_FILES)
        m_fontTable[file.type].reset(new MultisizeFont(file.fileName));

    for (const auto& entry : m_fontTable)
    {
        CachedFont* font = GetOrOpenFont(entry.first, m_baseSize);
        if (font == nullptr || font->handle == nullptr)
            return false;
    }
    return true;
}

void CText::Destroy()
{
    m_fontTable.clear();
    m_memoFont = nullptr;
    if (m_ttfStarted)
    {
        TTF_Quit();
        m_ttfStarted = false;
    }
}

std::string CText::GetError()
{
    return m_errorText;
}

void CText::SetTabSize(int tabSize)
{
    m_tabWidth = tabSize;
}

int CText::GetTabSize()
{
    return m_tabWidth;
}

void CText::FlushCache()
{
    for (auto& font : m_fontTable)
    {
        for (auto& size : font.second->sizes)
        {
            for (auto& page : size.second->pages)
            {
                Texture texture;
                texture.id = page->textureId;
                if (texture.id != 0)
                    m_device->DestroyTexture(texture);
            }
            size.second->pages.clear();
            size.second->glyphs.clear();
            size.second->asciiWidest = -1.0f;
        }
    }
    m_memoType = FONT_SANS;
    m_memoPointSize = 0;
    m_memoFont = nullptr;
    m_glyphBatch.clear();
    m_batchPage = nullptr;
}

// Fonts and glyphs ------------------------------------------------------------------------------

CachedFont* CText::GetOrOpenFont(FontType font, float size)
{
    Math::IntPoint window = m_engine->GetWindowSize();
    float diagonal = std::hypot(static_cast<float>(window.x), static_cast<float>(window.y));
    float referenceDiagonal = std::hypot(static_cast<float>(REFERENCE_SIZE.x), static_cast<float>(REFERENCE_SIZE.y));
    int pointSize = static_cast<int>(size * diagonal / referenceDiagonal);

    if (m_memoFont != nullptr && font == m_memoType && pointSize == m_memoPointSize)
        return m_memoFont;

    auto it = m_fontTable.find(font);
    if (it == m_fontTable.end())
    {
        m_errorText = "Invalid font type " + std::to_string(static_cast<int>(font));
        return nullptr;
    }
    MultisizeFont& multisize = *it->second;

    auto sizeIt = multisize.sizes.find(pointSize);
    if (sizeIt == multisize.sizes.end())
    {
        std::unique_ptr<CachedFont> opened(new CachedFont());
        std::string path = GetGameData()->GetFilePath(DIR_FONTS, multisize.fileName);
        opened->handle = TTF_OpenFont(path.c_str(), pointSize);
        if (opened->handle == nullptr)
            m_errorText = std::string("TTF_OpenFont error ") + TTF_GetError();
        sizeIt = multisize.sizes.emplace(pointSize, std::move(opened)).first;
    }

    m_memoType = font;
    m_memoPointSize = pointSize;
    m_memoFont = sizeIt->second.get();
    return m_memoFont;
}

Math::Point CText::PixelsToInterface(Math::IntPoint pixels)
{
    return m_engine->WindowToInterfaceSize(pixels);
}

int CText::PlaceGlyph(CachedFont* font, Math::IntPoint size, Math::IntPoint& corner)
{
    // Shelves: boxes fill a row left to right; a box that does not fit starts the next row,
    // and one that fits in no row starts a new page.
    if (!font->pages.empty())
    {
        int index = static_cast<int>(font->pages.size()) - 1;
        GlyphPage& page = *font->pages.back();
        int width = page.surface->w, height = page.surface->h;
        if (page.cursorX + size.x > width)
        {
            page.shelfY += page.shelfHeight + GLYPH_GAP;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.cursorX + size.x <= width && page.shelfY + size.y <= height)
        {
            corner = Math::IntPoint(page.cursorX, page.shelfY);
            page.cursorX += size.x + GLYPH_GAP;
            page.shelfHeight = std::max(page.shelfHeight, size.y);
            return index;
        }
    }

    std::unique_ptr<GlyphPage> page(new GlyphPage());
    // New surfaces are cleared: the unused parts of every box are transparent black.
    page->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(GLYPH_PAGE_SIDE, size.x),
                                         std::max(GLYPH_PAGE_SIDE, size.y), 32, GLYPH_RED_MASK, GLYPH_GREEN_MASK,
                                         GLYPH_BLUE_MASK, GLYPH_ALPHA_MASK);
    if (page->surface == nullptr)
        return -1;
    page->cursorX = size.x + GLYPH_GAP;
    page->shelfHeight = size.y;
    corner = Math::IntPoint(0, 0);
    font->pages.push_back(std::move(page));
    return static_cast<int>(font->pages.size()) - 1;
}

CharTexture CText::CreateCharTexture(UTF8Char ch, CachedFont* font)
{
    CharTexture result;
    std::string bytes = CharBytes(ch);
    SDL_Color white = { 255, 255, 255, 0 };
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font->handle, bytes.c_str(), white);
    if (glyph == nullptr)
    {
        m_errorText = "TTF_Render error";
        return result;
    }

    // Each glyph has a power-of-two box of its own in a page, the glyph in its top-left corner.
    Math::IntPoint boxSize(PowerOfTwoSide(glyph->w), PowerOfTwoSide(glyph->h));
    Math::IntPoint corner;
    int index = PlaceGlyph(font, boxSize, corner);
    if (index == -1)
    {
        SDL_FreeSurface(glyph);
        m_errorText = "Texture create error";
        return result;
    }
    GlyphPage& page = *font->pages[index];

    // The glyph's pixels are copied as they are, alpha included.
    SDL_SetAlpha(glyph, 0, 0);
    SDL_Rect target = { static_cast<Sint16>(corner.x), static_cast<Sint16>(corner.y), 0, 0 };
    SDL_BlitSurface(glyph, nullptr, page.surface, &target);
    page.changed = true;

    float width = static_cast<float>(page.surface->w), height = static_cast<float>(page.surface->h);
    result.page = index;
    result.uvMin = Math::Point(corner.x / width, corner.y / height);
    result.uvMax = Math::Point((corner.x + boxSize.x) / width, (corner.y + boxSize.y) / height);
    result.textureSize = PixelsToInterface(boxSize);
    result.glyphSize = PixelsToInterface(Math::IntPoint(glyph->w, glyph->h));
    SDL_FreeSurface(glyph);
    return result;
}

void CText::FlushGlyphs()
{
    if (m_glyphBatch.empty() || m_batchPage == nullptr)
        return;
    GlyphPage& page = *m_batchPage;
    if (page.changed || page.textureId == 0)
    {
        if (page.textureId != 0)
        {
            Texture old;
            old.id = page.textureId;
            m_device->DestroyTexture(old);
        }
        ImageData data;
        data.surface = page.surface;
        page.textureId = m_device->CreateTexture(&data, GLYPH_TEXTURE_PARAMS).id;
        page.changed = false;
    }
    if (page.textureId != 0)
    {
        m_device->SetTexture(0, page.textureId);
        m_device->DrawPrimitive(PRIMITIVE_TRIANGLES, m_glyphBatch.data(), static_cast<int>(m_glyphBatch.size()),
                                m_batchColor);
    }
    else
    {
        m_errorText = "Texture create error";
    }
    m_glyphBatch.clear();
    m_batchPage = nullptr;
}

UTF8Char CText::TranslateSpecialChar(int specialChar)
{
    const char* form = (specialChar >= 1 && specialChar <= SPECIAL_CHAR_COUNT) ? SPECIAL_CHARS[specialChar - 1] : "?";
    std::string bytes(form);
    return CharAt(bytes, 0, static_cast<int>(bytes.size()));
}

UTF8Char CText::CharAt(const std::string& text, unsigned int index, int length)
{
    // Characters beyond three bytes have no room in the glyph key.
    if (length > 3)
        return UTF8Char('?');
    UTF8Char ch;
    ch.byte1 = text[index];
    if (length > 1)
        ch.byte2 = text[index + 1];
    if (length > 2)
        ch.byte3 = text[index + 2];
    return ch;
}

void CText::StringToUTFCharList(const std::string& text, std::vector<UTF8Char>& chars)
{
    unsigned int index = 0;
    while (index < text.size())
    {
        int length = StrUtils::Utf8CharSizeAt(text, index);
        chars.push_back(CharAt(text, index, length));
        index += length;
    }
}

FontType CText::FontAt(FormatIterator format, FormatIterator end, unsigned int index, FontType otherFont)
{
    if (static_cast<ptrdiff_t>(index) >= end - format)
        return otherFont;
    return static_cast<FontType>(*(format + index) & FONT_MASK_FONT);
}

FontHighlight CText::HighlightAt(FormatIterator format, FormatIterator end, unsigned int index)
{
    if (static_cast<ptrdiff_t>(index) >= end - format)
        return FONT_HIGHLIGHT_NONE;
    return static_cast<FontHighlight>(*(format + index) & FONT_MASK_HIGHLIGHT);
}

// Metrics -----------------------------------------------------------------------------------------

float CText::VerticalMetric(FontType font, float size, int (*metric)(const TTF_Font*))
{
    MORVANE_ASSERT(font != FONT_BUTTON);
    CachedFont* cf = GetOrOpenFont(font, size);
    MORVANE_ASSERT(cf != nullptr);
    if (cf->handle == nullptr)
        return 0.0f;
    return PixelsToInterface(Math::IntPoint(0, metric(cf->handle))).y;
}

float CText::GetAscent(FontType font, float size)
{
    return VerticalMetric(font, size, TTF_FontAscent);
}

float CText::GetDescent(FontType font, float size)
{
    return VerticalMetric(font, size, TTF_FontDescent);
}

float CText::GetHeight(FontType font, float size)
{
    return VerticalMetric(font, size, TTF_FontHeight);
}

float CText::GetCharWidth(UTF8Char ch, FontType font, float size, float /* offset */)
{
    if (font == FONT_BUTTON)
        return 0.0f;
    CachedFont* cf = GetOrOpenFont(font, size);
    MORVANE_ASSERT(cf != nullptr);
    if (cf->handle == nullptr)
        return 0.0f;

    float multiplier = 1.0f;
    if (IsControlChar(ch))
    {
        if (ch.byte1 == TAB)
            multiplier = static_cast<float>(m_tabWidth);
        ch = UTF8Char(':');
    }

    auto it = cf->glyphs.find(ch);
    if (it != cf->glyphs.end())
        return it->second.glyphSize.x * multiplier;

    int width = 0;
    TTF_SizeUTF8(cf->handle, CharBytes(ch).c_str(), &width, nullptr);
    return PixelsToInterface(Math::IntPoint(width, 0)).x * multiplier;
}

float CText::GetStringWidth(std::string text, FontType font, float size)
{
    MORVANE_ASSERT(font != FONT_BUTTON);
    for (char& c : text)
    {
        if (static_cast<unsigned char>(c) < FIRST_PRINTABLE)
            c = ':';
    }
    CachedFont* cf = GetOrOpenFont(font, size);
    MORVANE_ASSERT(cf != nullptr);
    if (cf->handle == nullptr)
        return 0.0f;
    int width = 0;
    TTF_SizeUTF8(cf->handle, text.c_str(), &width, nullptr);
    return PixelsToInterface(Math::IntPoint(width, 0)).x;
}

float CText::GetStringWidth(const std::string& text, FormatIterator format, FormatIterator end, float size)
{
    float width = 0.0f;
    unsigned int index = 0;
    while (index < text.size())
    {
        int length = StrUtils::Utf8CharSizeAt(text, index);
        width += GetCharWidth(CharAt(text, index, length), FontAt(format, end, index, FONT_SANS), size, width);
        index += length;
    }
    return width;
}

void CText::SizeText(const std::string& text, FontType font, float size, Math::Point pos, TextAlign align,
                     Math::Point& lowerLeft, Math::Point& upperRight)
{
    BoxOfLine(pos, GetStringWidth(text, font, size), GetHeight(font, size), align, lowerLeft, upperRight);
}

void CText::SizeText(const std::string& text, FormatIterator format, FormatIterator end, float size, Math::Point pos,
                     TextAlign align, Math::Point& lowerLeft, Math::Point& upperRight)
{
    BoxOfLine(pos, GetStringWidth(text, format, end, size), GetHeight(FONT_SANS, size), align, lowerLeft, upperRight);
}

void CText::BoxOfLine(Math::Point pos, float width, float height, TextAlign align, Math::Point& lowerLeft,
                      Math::Point& upperRight)
{
    float left = pos.x;
    if (align == TEXT_ALIGN_CENTER)
        left -= width / 2.0f;
    else if (align == TEXT_ALIGN_RIGHT)
        left -= width;
    // The drawn line reaches from pos.y (the bottom of the descenders) to pos.y + the line height.
    lowerLeft = Math::Point(left, pos.y);
    upperRight = Math::Point(left + width, pos.y + height);
}

// Breaking and hit testing ---------------------------------------------------------------------------

float CText::WidestAsciiChar(FontType font, float size)
{
    CachedFont* cf = GetOrOpenFont(font, size);
    if (cf == nullptr)
        return -1.0f;
    const Math::IntPoint window = m_engine->GetWindowSize();
    if (cf->asciiWidest < 0.0f || cf->asciiWindow.x != window.x || cf->asciiWindow.y != window.y)
    {
        float widest = 0.0f;
        for (int c = FIRST_PRINTABLE; c < 0x7f; ++c)
            widest = std::max(widest, GetCharWidth(UTF8Char(static_cast<char>(c)), font, size, 0.0f));
        cf->asciiWidest = widest;
        cf->asciiWindow = window;
    }
    return cf->asciiWidest;
}

int CText::Justify(const std::string& text, FontType font, float size, float width)
{
    MORVANE_ASSERT(font != FONT_BUTTON);
    std::vector<FontMetaChar> none;
    return JustifyWith(text, none.cbegin(), none.cend(), font, size, width);
}

int CText::Justify(const std::string& text, FormatIterator format, FormatIterator end, float size, float width)
{
    return JustifyWith(text, format, end, FONT_SANS, size, width);
}

int CText::JustifyWith(const std::string& text, FormatIterator format, FormatIterator end, FontType otherFont,
                       float size, float width)
{
    // A line of printable ASCII in one font that fits even if each of its characters were the
    // widest ends at its line feed without a character measured (a program written to its file:
    // lines far narrower than the writing width). The margin covers the rounding of the sum.
    if (width >= 0.0f)
    {
        const FontType font = FontAt(format, end, 0, otherFont);
        std::size_t count = 0;
        while (count < text.size() && static_cast<unsigned char>(text[count]) >= FIRST_PRINTABLE &&
               static_cast<unsigned char>(text[count]) < 0x7f && FontAt(format, end, count, otherFont) == font)
            ++count;
        const bool lineEnds = count == text.size() ||
                              (text[count] == LINE_FEED && FontAt(format, end, count, otherFont) != FONT_BUTTON);
        if (lineEnds && (count == 0 || font != FONT_BUTTON))
        {
            const float widest = count == 0 ? 0.0f : WidestAsciiChar(font, size);
            if (widest >= 0.0f && static_cast<float>(count) * widest * 1.01f <= width)
                return static_cast<int>(count == text.size() ? count : count + 1);
        }
    }

    float pos = 0.0f;
    int cut = 0;
    unsigned int index = 0;
    while (index < text.size())
    {
        int length = StrUtils::Utf8CharSizeAt(text, index);
        UTF8Char ch = CharAt(text, index, length);
        FontType font = FontAt(format, end, index, otherFont);
        // Button glyphs are drawn by the interface: never a break, no width here.
        if (font != FONT_BUTTON)
        {
            if (ch.byte1 == LINE_FEED)
                return index + 1;
            if (ch.byte1 == ' ')
                cut = index + 1;
            // No character takes negative room: a line narrower than nothing (an edit not
            // sized yet) ends here without a width measured.
            if (width < 0.0f)
                return cut != 0 ? cut : static_cast<int>(index);
            pos += GetCharWidth(ch, font, size, pos);
            if (pos > width)
                return cut != 0 ? cut : static_cast<int>(index);
        }
        index += length;
    }
    return static_cast<int>(text.size());
}

int CText::Detect(const std::string& text, FontType font, float size, float offset)
{
    MORVANE_ASSERT(font != FONT_BUTTON);
    std::vector<FontMetaChar> none;
    return DetectWith(text, none.cbegin(), none.cend(), font, size, offset);
}

int CText::Detect(const std::string& text, FormatIterator format, FormatIterator end, float size, float offset)
{
    return DetectWith(text, format, end, FONT_SANS, size, offset);
}

int CText::DetectWith(const std::string& text, FormatIterator format, FormatIterator end, FontType otherFont,
                      float size, float offset)
{
    float pos = 0.0f;
    unsigned int index = 0;
    while (index < text.size())
    {
        int length = StrUtils::Utf8CharSizeAt(text, index);
        UTF8Char ch = CharAt(text, index, length);
        if (ch.byte1 == LINE_FEED)
            return index;
        float width = GetCharWidth(ch, FontAt(format, end, index, otherFont), size, pos);
        if (offset <= pos + width / 2.0f)
            return index;
        pos += width;
        index += length;
    }
    return static_cast<int>(text.size());
}

// Drawing -------------------------------------------------------------------------------------------

void CText::DrawText(const std::string& text, FontType font, float size, Math::Point pos, float width,
                     TextAlign align, int eol, Color color)
{
    pos.x -= AlignShift(GetStringWidth(text, font, size), width, align);
    DrawString(text, font, size, pos, width, eol, color);
}

void CText::DrawText(const std::string& text, FormatIterator format, FormatIterator end, float size, Math::Point pos,
                     float width, TextAlign align, int eol, Color color)
{
    pos.x -= AlignShift(GetStringWidth(text, format, end, size), width, align);
    DrawString(text, format, end, size, pos, width, eol, color);
}

void CText::DrawString(const std::string& text, FontType font, float size, Math::Point pos, float /* width */,
                       int /* eol */, Color color)
{
    // One-font texts are never cut: the width served the alignment only.
    MORVANE_ASSERT(font != FONT_BUTTON);
    m_engine->SetState(ENGINE_STATE_TEX_ALPHA, Color(1.0f, 1.0f, 1.0f, 1.0f));
    pos = SnapPen(pos);
    std::vector<UTF8Char> chars;
    StringToUTFCharList(text, chars);
    for (const UTF8Char& ch : chars)
        DrawCharAndAdjustPos(ch, font, size, pos, color);
    FlushGlyphs();
}

void CText::DrawString(const std::string& text, FormatIterator format, FormatIterator end, float size,
                       Math::Point pos, float width, int eol, Color color)
{
    m_engine->SetState(ENGINE_STATE_TEX_ALPHA, Color(1.0f, 1.0f, 1.0f, 1.0f));
    pos = SnapPen(pos);
    float start = pos.x;
    unsigned int index = 0;
    while (index < text.size())
    {
        int length = StrUtils::Utf8CharSizeAt(text, index);
        UTF8Char ch = CharAt(text, index, length);
        FontType font = FontAt(format, end, index, FONT_SANS);
        index += length;
        if (font == FONT_BUTTON)
            continue;

        float charWidth = GetCharWidth(ch, font, size, pos.x - start);
        if (pos.x - start + charWidth > width)
        {
            UTF8Char mark = TranslateSpecialChar(OVERFLOW_MARK);
            pos.x = start + width - GetCharWidth(mark, font, size, 0.0f);
            DrawCharAndAdjustPos(mark, font, size, pos, MARK_COLOR);
            break;
        }

        FontHighlight highlight = HighlightAt(format, end, index - length);
        if (highlight != FONT_HIGHLIGHT_NONE)
            DrawHighlight(highlight, pos, Math::Point(charWidth, GetHeight(font, size)));

        DrawCharAndAdjustPos(ch, font, size, pos, color);
    }

    if (eol != 0)
        DrawCharAndAdjustPos(TranslateSpecialChar(eol), FONT_SANS, size, pos, MARK_COLOR);
    FlushGlyphs();
}

Math::Point CText::SnapPen(Math::Point pos)
{
    // Every glyph is a whole number of pixels wide: a pen that starts on a pixel stays on them,
    // and all the glyphs of a line round alike.
    const Math::IntPoint window = m_engine->GetWindowSize();
    return Math::Point(SnapToPixel(pos.x, window.x), SnapToPixel(pos.y, window.y));
}

void CText::DrawHighlight(FontHighlight hl, Math::Point pos, Math::Point size)
{
    int row = static_cast<int>(hl) >> 6;
    if (row < 0 || row >= static_cast<int>(sizeof(HIGHLIGHTS) / sizeof(HIGHLIGHTS[0])) || !HIGHLIGHTS[row].drawn)
        return;
    const HighlightColors& colors = HIGHLIGHTS[row];
    // The box lies under this glyph and over the ones before it.
    FlushGlyphs();

    float height = size.y;
    if (hl == FONT_HIGHLIGHT_UNDERLINE)
    {
        int windowHeight = m_engine->GetWindowSize().y;
        height = (windowHeight <= THIN_UNDERLINE_MAX_HEIGHT ? 1.01f : 2.0f) / windowHeight;
    }

    // Clockwise, as every interface quad: the interface states cull the other winding.
    VertexCol quad[4] = {
        { Math::Vector(pos.x, pos.y, 0.0f), colors.bottom },
        { Math::Vector(pos.x, pos.y + height, 0.0f), colors.top },
        { Math::Vector(pos.x + size.x, pos.y, 0.0f), colors.bottom },
        { Math::Vector(pos.x + size.x, pos.y + height, 0.0f), colors.top },
    };
    m_device->SetTextureEnabled(0, false);
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4);
    m_engine->AddStatisticTriangle(2);
    m_device->SetTextureEnabled(0, true);
}

void CText::DrawCharAndAdjustPos(UTF8Char ch, FontType font, float size, Math::Point& pos, Color color)
{
    if (font == FONT_BUTTON)
        return;
    CachedFont* cf = GetOrOpenFont(font, size);
    if (cf == nullptr || cf->handle == nullptr)
        return;

    float advance = 1.0f;
    if (IsControlChar(ch))
    {
        if (ch.byte1 == TAB)
            advance = static_cast<float>(m_tabWidth);
        ch = TranslateSpecialChar(static_cast<unsigned char>(ch.byte1));
    }

    CharTexture glyph;
    auto it = cf->glyphs.find(ch);
    if (it != cf->glyphs.end())
    {
        glyph = it->second;
    }
    else
    {
        glyph = CreateCharTexture(ch, cf);
        if (glyph.page == -1)
            return;  // not stored: the next drawing tries again
        cf->glyphs[ch] = glyph;
        cf->asciiWidest = -1.0f;  // a drawn glyph answers its width from its box
    }

    GlyphPage* page = cf->pages[glyph.page].get();
    if (page != m_batchPage || !(color == m_batchColor))
    {
        FlushGlyphs();
        m_batchPage = page;
        m_batchColor = color;
    }

    // Glyphs are sampled texel for pixel without filtering: a quad that began half a pixel off
    // the grid would lose a row or a column of its glyph to rounding (the bar of an "e"), so
    // it begins on the nearest whole pixel. A line's pen starts on one (SnapPen) and moves by
    // whole glyphs, so this only takes away the rounding errors of the sums.
    const Math::Point corner = SnapPen(pos);
    float x = corner.x, y = corner.y;

    // The quad of a strip (left bottom, left top, right bottom, right top) as the two
    // triangles the strip would make, corners in the strip's order
    float tw = glyph.textureSize.x, th = glyph.textureSize.y, gh = glyph.glyphSize.y;
    Math::Vector normal(0.0f, 0.0f, -1.0f);
    Vertex quad[4] = {
        { Math::Vector(x, y + gh - th, 0.0f), normal, Math::Point(glyph.uvMin.x, glyph.uvMax.y) },
        { Math::Vector(x, y + gh, 0.0f), normal, Math::Point(glyph.uvMin.x, glyph.uvMin.y) },
        { Math::Vector(x + tw, y + gh - th, 0.0f), normal, Math::Point(glyph.uvMax.x, glyph.uvMax.y) },
        { Math::Vector(x + tw, y + gh, 0.0f), normal, Math::Point(glyph.uvMax.x, glyph.uvMin.y) },
    };
    for (int corner : { 0, 1, 2, 2, 1, 3 })
        m_glyphBatch.push_back(quad[corner]);
    m_engine->AddStatisticTriangle(2);

    pos.x += glyph.glyphSize.x * advance;
}

} // namespace Gfx
