// An RGBA canvas with antialiased drawing: rectangles, circles, ellipses, lines, polygons, gradients and nine-slice frames.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace DataGen
{

//! A colour with straight (not premultiplied) alpha, 0..255 per channel
struct Rgba
{
    uint8_t r = 0;  //!< red
    uint8_t g = 0;  //!< green
    uint8_t b = 0;  //!< blue
    uint8_t a = 0;  //!< opacity: 0 transparent, 255 opaque

    constexpr Rgba() = default;
    constexpr Rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const Rgba& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};

constexpr Rgba TRANSPARENT(0, 0, 0, 0);

//! The colour a fraction t (0..1) of the way from a to b, channel by channel, alpha included
Rgba Lerp(const Rgba& a, const Rgba& b, float t);

//! A point in canvas coordinates: x to the right, y downward, pixel (i, j) covering the square
//! from (i, j) to (i + 1, j + 1), so its centre is (i + 0.5, j + 0.5)
struct Point2
{
    float x = 0.0f;  //!< pixels from the left edge
    float y = 0.0f;  //!< pixels from the top edge
};

enum class GradientDirection
{
    DOWN,   //!< from the top row to the bottom row
    RIGHT,  //!< from the left column to the right column
};

//! A picture of RGBA pixels, top row first, four bytes per pixel: the layout picture files
//! and OpenGL textures take directly. Drawing composites the colour over what is there
//! (source over), with antialiased edges; drawing outside the canvas is clipped.
class CCanvas
{
public:
    CCanvas(int width, int height, Rgba fill = TRANSPARENT);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    //! width x height x 4 bytes, R G B A, rows top to bottom
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }

    //! The pixel, or transparent outside the canvas
    Rgba GetPixel(int x, int y) const;
    //! Replaces the pixel (no compositing); ignored outside the canvas
    void SetPixel(int x, int y, Rgba color);
    //! Composites the colour over the pixel with its alpha scaled by coverage (0..1)
    void BlendPixel(int x, int y, Rgba color, float coverage = 1.0f);

    //! Replaces every pixel
    void Clear(Rgba color);

    // Pixel-aligned shapes ---------------------------------------------------------------------

    //! The rectangle of whole pixels from (x, y), width w and height h
    void FillRect(int x, int y, int w, int h, Rgba color);
    //! A border of the given thickness just inside that rectangle
    void OutlineRect(int x, int y, int w, int h, int thickness, Rgba color);
    //! Replaces the pixels of the rectangle with a gradient whose first row (or column) is
    //! exactly from and last exactly to
    void FillGradient(int x, int y, int w, int h, Rgba from, Rgba to, GradientDirection direction);

    // Antialiased shapes -----------------------------------------------------------------------

    //! A rectangle with rounded corners of the given radius
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba color);
    void FillCircle(Point2 centre, float radius, Rgba color);
    //! An ellipse with its axes along x and y; pictures stretched over a screen of another
    //! shape draw their round things so
    void FillEllipse(Point2 centre, float radiusX, float radiusY, Rgba color);
    //! A ring whose outer edge is the circle of the radius
    void OutlineCircle(Point2 centre, float radius, float thickness, Rgba color);
    //! A ring whose outer edge is the ellipse of the radii, thickness measured along y (the
    //! x thickness shrinks with the x radius, as a circle's stretched ring would)
    void OutlineEllipse(Point2 centre, float radiusX, float radiusY, float thickness, Rgba color);
    //! A line of the given width with round ends
    void DrawLine(Point2 from, Point2 to, float width, Rgba color);
    //! A polygon, filled by the even-odd rule (a point is inside when a ray from it crosses the
    //! outline an odd number of times), so self-crossing outlines leave holes
    void FillPolygon(const std::vector<Point2>& points, Rgba color);
    //! Replaces the pixels of the circle's bounding square with a radial gradient: inner at the
    //! centre, outer at the radius and beyond
    void FillRadialGradient(Point2 centre, float radius, Rgba inner, Rgba outer);

    // Copies -----------------------------------------------------------------------------------

    //! Composites the whole source over this canvas with its top-left corner at (x, y)
    void Blit(const CCanvas& source, int x, int y);
    //! Stretches the source into the rectangle as a nine-slice frame: the four corners of
    //! margin x margin pixels are copied as they are, the edges stretch along their length and
    //! the centre both ways, so a small frame fits any size without blurring its corners.
    //! The source replaces the pixels of the rectangle.
    void DrawNineSlice(const CCanvas& source, int margin, int x, int y, int w, int h);

    //! Composites colour over every pixel of the box [x0, x1) x [y0, y1) (clipped) with the
    //! coverage of an arbitrary shape, sampled 4 x 4 times per pixel: the primitive behind the
    //! antialiased shapes, for the pictograms too
    void FillShape(float x0, float y0, float x1, float y1, Rgba color,
                   const std::function<bool(float x, float y)>& inside);

private:
    size_t Offset(int x, int y) const;

    int m_width;                   //!< in pixels
    int m_height;                  //!< in pixels
    std::vector<uint8_t> m_pixels; //!< RGBA bytes, top row first
};

} // namespace DataGen
