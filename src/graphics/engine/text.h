// The text renderer: measuring, breaking, hit-testing and drawing text in TrueType fonts.
#pragma once

#include "graphics/core/vertex.h"

#include "common/color.h"

#include "math/intpoint.h"
#include "math/point.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace Gfx
{

class CEngine;
class CDevice;

//! Font of a character: bit 0 monospace family, bit 2 bold, bit 3 italic
enum FontType
{
    FONT_SANS = 0x00,
    FONT_MONO = 0x01,
    FONT_BUTTON = 0x03,      //!< drawn as a button glyph by the interface, not by the renderer
    FONT_SANS_BOLD = 0x04,
    FONT_MONO_BOLD = 0x05,
    FONT_SANS_ITALIC = 0x08,
};

//! Highlight drawn under a character: bits 6-8 of a format word
enum FontHighlight
{
    FONT_HIGHLIGHT_NONE = 0x000,
    FONT_HIGHLIGHT_UNDERLINE = 0x040,
    FONT_HIGHLIGHT_ORANGE = 0x080,
    FONT_HIGHLIGHT_GREEN = 0x0C0,
    FONT_HIGHLIGHT_RED = 0x100,
    FONT_HIGHLIGHT_VIOLET = 0x140,
    FONT_HIGHLIGHT_GREY = 0x180,
    FONT_HIGHLIGHT_TABLE = 0x1C0,
};

//! Bits of a format word
const int FONT_MASK_FONT = 0x00F;       //!< the FontType
const int FONT_MASK_HIGHLIGHT = 0x1C0;  //!< the FontHighlight

enum TextAlign
{
    TEXT_ALIGN_RIGHT = 0,   //!< the text ends at the position
    TEXT_ALIGN_LEFT = 1,    //!< it starts there
    TEXT_ALIGN_CENTER = 2,  //!< it is centred on it
};

//! One format word per byte of a formatted text
typedef uint16_t FontMetaChar;
//! A position in the format words of a formatted text
typedef std::vector<FontMetaChar>::const_iterator FormatIterator;

//! The window font sizes are given for: sizes grow with the window's diagonal
const Math::IntPoint REFERENCE_SIZE(800, 600);

//! The bytes of one UTF-8 character of at most three bytes; 0 where it is shorter
struct UTF8Char
{
    char byte1 = 0;  //!< first byte
    char byte2 = 0;  //!< second byte
    char byte3 = 0;  //!< third byte

    UTF8Char() = default;
    explicit UTF8Char(char b1, char b2 = 0, char b3 = 0) : byte1(b1), byte2(b2), byte3(b3) {}

    bool operator<(const UTF8Char& other) const
    {
        if (byte1 != other.byte1)
            return byte1 < other.byte1;
        if (byte2 != other.byte2)
            return byte2 < other.byte2;
        return byte3 < other.byte3;
    }
    bool operator==(const UTF8Char& other) const
    {
        return byte1 == other.byte1 && byte2 == other.byte2 && byte3 == other.byte3;
    }
};

//! Where one rendered character lies in its font's glyph pages
struct CharTexture
{
    int page = -1;               //!< index of its page in the font; -1 none
    Math::Point uvMin;           //!< top-left corner of its box in the page, texture units
    Math::Point uvMax;           //!< bottom-right corner
    Math::Point textureSize;     //!< the power-of-two box's size, interface units
    Math::Point glyphSize;       //!< the rendered glyph's size, interface units
};

//! A texture holding many glyphs of one font, so that a text is drawn in few calls
struct GlyphPage
{
    SDL_Surface* surface = nullptr;  //!< the page's pixels, kept to upload it again when a glyph is added
    unsigned int textureId = 0;      //!< device texture of the page; 0 before its first upload
    bool changed = false;            //!< a glyph was added since the last upload
    int shelfY = 0;                  //!< top of the row of boxes being filled, pixels
    int shelfHeight = 0;             //!< height of its highest box
    int cursorX = 0;                 //!< left of the next box in it

    ~GlyphPage();
};

//! One font file opened at one point size
struct CachedFont
{
    TTF_Font* handle = nullptr;                  //!< the font library's font; null when opening failed
    std::map<UTF8Char, CharTexture> glyphs;      //!< glyphs rendered so far
    std::vector<std::unique_ptr<GlyphPage>> pages;  //!< where they are kept
    //! The widest printable ASCII character in interface units, measured at the window size
    //! asciiWindow; negative until measured, and again whenever a glyph is drawn or forgotten
    float asciiWidest = -1.0f;
    Math::IntPoint asciiWindow;

    ~CachedFont();
};

//! One font file at every point size opened so far
struct MultisizeFont
{
    std::string fileName;                                    //!< file in the fonts folder
    std::map<int, std::unique_ptr<CachedFont>> sizes;        //!< by point size

    explicit MultisizeFont(const std::string& fn) : fileName(fn) {}
};

/**
 * Positions and sizes are interface units (0 to 1 across the window, y upward); sizes of
 * fonts are point sizes at the reference window. A formatted text carries one format word per
 * byte: bits 0-3 the font, bits 6-8 the highlight; bytes past the words use FONT_SANS.
 */
class CText
{
public:
    explicit CText(CEngine* engine);
    virtual ~CText();

    void SetDevice(CDevice* device);

    //! Starts the font library and opens the five fonts; false with GetError set
    bool Create();
    //! Closes every font and stops the font library
    void Destroy();

    std::string GetError();

    //! Width of a tab, in ':' characters
    void SetTabSize(int tabSize);
    int GetTabSize();

    //! Forgets every glyph texture (after a video-mode change); fonts stay open
    void FlushCache();

    //! Draws the text: the width serves the alignment and the overflow marker of formatted texts
    void DrawText(const std::string& text, FormatIterator format, FormatIterator end,
                  float size, Math::Point pos, float width, TextAlign align, int eol, Color color);
    void DrawText(const std::string& text, FontType font, float size, Math::Point pos, float width, TextAlign align,
                  int eol, Color color);

    //! The box the text covers when drawn at pos
    void SizeText(const std::string& text, FormatIterator format, FormatIterator end,
                  float size, Math::Point pos, TextAlign align, Math::Point& lowerLeft, Math::Point& upperRight);
    void SizeText(const std::string& text, FontType font, float size, Math::Point pos, TextAlign align,
                  Math::Point& lowerLeft, Math::Point& upperRight);

    float GetAscent(FontType font, float size);
    //! Zero or negative
    float GetDescent(FontType font, float size);
    float GetHeight(FontType font, float size);

    float GetStringWidth(const std::string& text, FormatIterator format, FormatIterator end,
                         float size);
    float GetStringWidth(std::string text, FontType font, float size);
    //! The offset has no influence
    float GetCharWidth(UTF8Char ch, FontType font, float size, float offset);

    //! Index of the byte where a line of at most width should break
    int Justify(const std::string& text, FormatIterator format, FormatIterator end,
                float size, float width);
    int Justify(const std::string& text, FontType font, float size, float width);

    //! Index of the character at the offset from the text's start
    int Detect(const std::string& text, FormatIterator format, FormatIterator end,
               float size, float offset);
    int Detect(const std::string& text, FontType font, float size, float offset);

private:
    CachedFont* GetOrOpenFont(FontType font, float size);
    //! No printable ASCII character is wider than this, as GetCharWidth measures it now
    float WidestAsciiChar(FontType font, float size);
    CharTexture CreateCharTexture(UTF8Char ch, CachedFont* font);
    //! Room for a box of the size in the font's pages: its page and top-left pixel; -1 when
    //! no page can be made
    int PlaceGlyph(CachedFont* font, Math::IntPoint size, Math::IntPoint& corner);
    //! Draws the glyph quads gathered so far, uploading their page first when it changed
    void FlushGlyphs();
    void DrawString(const std::string& text, FormatIterator format, FormatIterator end,
                    float size, Math::Point pos, float width, int eol, Color color);
    void DrawString(const std::string& text, FontType font, float size, Math::Point pos, float width, int eol,
                    Color color);
    void DrawHighlight(FontHighlight hl, Math::Point pos, Math::Point size);
    //! The nearest whole pixel of the window to an interface position, where glyphs are drawn
    Math::Point SnapPen(Math::Point pos);
    void DrawCharAndAdjustPos(UTF8Char ch, FontType font, float size, Math::Point& pos, Color color);
    void StringToUTFCharList(const std::string& text, std::vector<UTF8Char>& chars);
    //! The visible form of a control character
    UTF8Char TranslateSpecialChar(int specialChar);

    //! The font of the format word of byte index; otherFont past the words
    static FontType FontAt(FormatIterator format, FormatIterator end, unsigned int index, FontType otherFont);
    //! Both forms of Justify and Detect: a one-font text has no words and its font as otherFont
    int JustifyWith(const std::string& text, FormatIterator format, FormatIterator end, FontType otherFont,
                    float size, float width);
    int DetectWith(const std::string& text, FormatIterator format, FormatIterator end, FontType otherFont,
                   float size, float offset);
    //! The box of a drawn line of a width and height at pos
    static void BoxOfLine(Math::Point pos, float width, float height, TextAlign align, Math::Point& lowerLeft,
                          Math::Point& upperRight);
    static FontHighlight HighlightAt(FormatIterator format, FormatIterator end,
                                     unsigned int index);
    //! The character of the bytes at index; a character longer than three bytes becomes "?"
    static UTF8Char CharAt(const std::string& text, unsigned int index, int length);
    //! A font metric in pixels (ascent, descent, height) as interface units of height
    float VerticalMetric(FontType font, float size, int (*metric)(const TTF_Font*));
    //! A pixel size in interface units
    Math::Point PixelsToInterface(Math::IntPoint pixels);

    CEngine* m_engine;                 // window size, render states, triangle count
    CDevice* m_device = nullptr;       // null until SetDevice
    std::string m_errorText;           // the last error
    float m_baseSize = 12.0f;          // the size at which Create opens every font
    int m_tabWidth = 4;                // a tab is this many ':' wide
    std::map<FontType, std::unique_ptr<MultisizeFont>> m_fontTable;  // the five fonts
    FontType m_memoType = FONT_SANS;   // kind of the last font looked up
    int m_memoPointSize = 0;           // its point size
    CachedFont* m_memoFont = nullptr;  // the font itself; null none
    bool m_ttfStarted = false;         // the font library was started by Create
    std::vector<Vertex> m_glyphBatch;  // quads of the glyphs not yet drawn, as separate triangles
    GlyphPage* m_batchPage = nullptr;  // the page they are in
    Color m_batchColor;                // the colour they are drawn in
};

} // namespace Gfx
