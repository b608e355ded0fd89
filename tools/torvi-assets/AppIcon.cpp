/*
 * Paints the icon and writes it out as PNGs and as an SVG. Design lists the primitives from back
 * to front; ShapeOf turns one into a shape for the canvas, SvgElement into markup. WriteAppIcons
 * runs both routes and passes the results to the AssetWriter. A new kind of primitive needs a case
 * in both converters, or it goes missing from the outputs.
 */
#include "AppIcon.h"

#include <cstdio>

#include "engine/render/ImageCodec.h"

namespace TorviAssets {

namespace {

// The design's primitives, in 256 x 256 view units (y down). Each one becomes a fill on the canvas
// and an element of the SVG, so the two never drift apart.
struct Primitive {
    enum class Kind { RoundedBox, Polygon, Capsule } kind;
    // Boxes and capsules read points[0] and points[1] unchecked, so they need two entries.
    std::vector<Vec2> points;  // box: centre, half size; capsule: ends; polygon: corners
    // For a capsule this is half the thickness: the SVG stroke is twice as wide.
    float radius = 0.0f;       // box corners, capsule thickness
    const char* color;
};

std::vector<Primitive> Design() {
    using K = Primitive::Kind;
    // Order matters: later parts cover earlier ones.
    std::vector<Primitive> parts;
    parts.push_back({K::RoundedBox, {{128, 128}, {120, 120}}, 44, "#1E2A4A"});
    parts.push_back({K::RoundedBox, {{128, 150}, {104, 98}}, 36, "#27386A"});
    // The tower: the pillar, then discs in the game's alternating colours, bottom to top.
    parts.push_back({K::RoundedBox, {{128, 150}, {14, 82}}, 6, "#C9D2E8"});
    const char* discColors[] = {"#F2545B", "#FFC857", "#F2545B", "#3FA7D6", "#FFC857", "#F2545B"};
    for (int i = 0; i < 6; ++i) {
        // Disc centres run from y = 218 up to 108. Each disc is 18 high with a step of 22, so 4
        // units stay free between discs, of which the shadow fills 3.
        const float y = 218.0f - i * 22.0f;
        parts.push_back({K::RoundedBox, {{128, y + 3}, {62, 9}}, 9, "#141C33"});  // shadow
        parts.push_back({K::RoundedBox, {{128, y}, {62, 9}}, 9, discColors[i]});
    }
    // The knife, tip stuck in the top disc, handle to the upper right.
    parts.push_back({K::Polygon, {{110, 104}, {159, 38}, {177, 54}}, 0, "#C9D2E8"});
    // Shares the tip and one corner with the blade; its third point is the middle of the blade's
    // far side, so it brightens half of the blade.
    parts.push_back({K::Polygon, {{110, 104}, {159, 38}, {168, 46}}, 0, "#FFFFFF"});
    parts.push_back({K::Capsule, {{155, 33}, {181, 59}}, 6, "#FFC857"});  // guard
    parts.push_back({K::Capsule, {{173, 41}, {198, 14}}, 9, "#7A3E1D"});  // handle
    parts.push_back({K::Capsule, {{186, 28}, {187, 27}}, 3, "#FFC857"});  // rivet
    return parts;
}

Shape ShapeOf(const Primitive& p) {
    switch (p.kind) {
        case Primitive::Kind::RoundedBox:
            return RoundedBox(p.points[0], p.points[1], p.radius);
        case Primitive::Kind::Capsule:
            return Capsule(p.points[0], p.points[1], p.radius);
        case Primitive::Kind::Polygon:
            return Polygon(p.points);
    }
    return {};
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string SvgElement(const Primitive& p) {
    const std::string fill = std::string("\"") + p.color + "\"";
    switch (p.kind) {
        case Primitive::Kind::RoundedBox: {
            const Vec2 c = p.points[0], h = p.points[1];
            // SVG wants the top left corner and full size: centre (128, 218) with half size (62,
            // 9) becomes x 66, y 209, width 124, height 18.
            return "<rect x=\"" + Number(c.x - h.x) + "\" y=\"" + Number(c.y - h.y) + "\" width=\"" +
                   Number(2 * h.x) + "\" height=\"" + Number(2 * h.y) + "\" rx=\"" + Number(p.radius) +
                   "\" fill=" + fill + "/>";
        }
        case Primitive::Kind::Capsule:
            // Round caps extend the line by the radius past both ends, which gives the capsule's
            // outline.
            return "<line x1=\"" + Number(p.points[0].x) + "\" y1=\"" + Number(p.points[0].y) + "\" x2=\"" +
                   Number(p.points[1].x) + "\" y2=\"" + Number(p.points[1].y) + "\" stroke=" + fill +
                   " stroke-width=\"" + Number(2 * p.radius) + "\" stroke-linecap=\"round\"/>";
        case Primitive::Kind::Polygon: {
            std::string points;
            for (const Vec2& v : p.points)
                points += (points.empty() ? "" : " ") + Number(v.x) + "," + Number(v.y);
            return "<polygon points=\"" + points + "\" fill=" + fill + "/>";
        }
    }
    return {};
}

}  // namespace

Picture PaintAppIcon(int size) {
    Canvas canvas(size, size);
    View view;
    // The design size is a float, so this doesn't truncate: 48 pixels give 0.1875.
    view.scale = size / kIconDesignSize;
    canvas.SetView(view);
    for (const Primitive& p : Design()) canvas.Fill(ShapeOf(p), Hex(p.color));
    return Picture::From(canvas);
}

std::string AppIconSvg() {
    const std::string side = Number(kIconDesignSize);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                      "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    for (const Primitive& p : Design()) svg += "  " + SvgElement(p) + "\n";
    return svg + "</svg>\n";
}

bool WriteAppIcons(AssetWriter& writer) {
    // One failed encoding doesn't stop the others or the SVG; it only turns the result false.
    bool encoded = true;
    for (int size : kIconSizes) {
        const Picture icon = PaintAppIcon(size);
        const std::string png = Engine::ImageCodec::EncodePng(icon.width, icon.height, 4, icon.rgba.data());
        if (png.empty())
            encoded = false;
        else
            writer.Put("icons/torvi-" + std::to_string(size) + ".png", png);
    }
    writer.Put("icons/torvi.svg", AppIconSvg());
    return encoded;
}

}  // namespace TorviAssets
