/*
 * Paints the sprites of the sweeps pages: balls, slots, boards, frames, lights and cards. A
 * painter builds its picture on a fresh canvas from back to front and returns it, with nine-slice
 * insets where the sprite has to stretch. Variants such as lit and dark or cash and gift come from
 * one painter with different arguments, so their geometry stays equal and one can replace the
 * other on screen without a jump. SweepsRecipes at the end binds names to painters, and nothing is
 * drawn until a recipe is called.
 */
#include "SweepsArt.h"

#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kShadow = {0.0f, 0.0f, 0.0f, 0.35f};

// A glossy ball: a shaded disc with a soft white highlight at the top left.
Picture Ball(const char* light, const char* dark) {
    Canvas canvas(96, 96);
    const Vec2 c{48.0f, 48.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 4.0f), 42.0f), kShadow, 5.0f);
    canvas.Fill(Circle(c, 43.0f), Radial(c - Vec2(14.0f, 16.0f), 60.0f, Hex(light), Hex(dark)));
    // The ring covers radii 39 to 43 and so ends exactly at the disc's edge, darkening the rim
    // without making the ball larger.
    canvas.Fill(Ring(c, 41.0f, 2.0f), Shade(Hex(dark), 0.7f));
    canvas.FillSoft(Ellipse(c - Vec2(14.0f, 20.0f), {13.0f, 8.0f}), Color{1.0f, 1.0f, 1.0f, 0.55f}, 5.0f);
    return Picture::From(canvas);
}

// The glow ring that marks a chosen ball.
Picture BallGlow() {
    Canvas canvas(96, 96);
    const Vec2 c{48.0f, 48.0f};
    canvas.FillSoft(Ring(c, 42.0f, 3.0f), Hex("#FFE066"), 4.0f);
    // This disc is painted over the soft ring and hides the glow that spills inwards; what spreads
    // outwards beyond radius 38 remains.
    canvas.Fill(Circle(c, 38.0f),
                Radial(c, 38.0f, Color{1.0f, 0.85f, 0.25f, 0.9f}, Color{1.0f, 0.55f, 0.1f, 0.9f}));
    return Picture::From(canvas);
}

// An empty slot of the chosen row: a dashed ring on a dark disc.
Picture Slot() {
    Canvas canvas(96, 96);
    const Vec2 c{48.0f, 48.0f};
    canvas.Fill(Circle(c, 42.0f), Color{0.06f, 0.08f, 0.2f, 0.85f});
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6.0f;
        // Dashes start every 30 degrees and run for 18, leaving 12, or about 8.4 pixels at radius
        // 40. The round ends take 2.5 from both sides, so about 3.4 pixels stay open; a thicker
        // line would soon close the ring.
        canvas.Fill(Arc(c, 40.0f, 2.5f, a, a + kPi / 10.0f), Hex("#8FA8FF"));
    }
    return Picture::From(canvas);
}

// A rounded, bordered panel that stretches (sliced).
Picture Frame(const char* top, const char* bottom, const char* edge, int width, int height) {
    Canvas canvas(width, height);
    const Vec2 c{width / 2.0f, height / 2.0f};
    // The 6 pixel margin leaves space for the shadow, which is shifted down and blurred.
    const Vec2 half{width / 2.0f - 6.0f, height / 2.0f - 6.0f};
    canvas.FillSoft(RoundedBox(c + Vec2(0.0f, 4.0f), half, 28.0f), kShadow, 6.0f);
    canvas.Fill(RoundedBox(c, half, 28.0f), Hex(edge));
    // The inner plate is 6 pixels smaller on every side and its corner radius drops from 28 to 22
    // as well, which keeps the border equally wide around the corners.
    canvas.Fill(RoundedBox(c, half - Vec2(6.0f), 22.0f),
                Linear(Vec2(c.x, 12.0f), Hex(top), Vec2(c.x, height - 12.0f), Hex(bottom)));
    // Margin and corner take 34 pixels, inside the 40 pixel insets. Width and height must stay
    // above 80 to leave a middle that can stretch; at 128 it is 48.
    return Picture::From(canvas, glm::vec4(40.0f));
}

// The lotto board behind the jackpot: a gold-rimmed dark blue plate with little stars.
Picture LottoBoard() {
    Canvas canvas(256, 160);
    const Vec2 c{128.0f, 80.0f};
    canvas.Fill(RoundedBox(c, {122.0f, 74.0f}, 30.0f),
                Linear(Vec2(0, 0), Hex("#FFE08A"), Vec2(0, 160), Hex("#C98A1C")));
    canvas.Fill(RoundedBox(c, {112.0f, 64.0f}, 24.0f),
                Linear(Vec2(0, 16), Hex("#2C3FA8"), Vec2(0, 144), Hex("#141E5C")));
    // Stars in the corners only: the board's middle stretches under the jackpot's texts.
    for (const Vec2 at : {Vec2(34.0f, 32.0f), Vec2(222.0f, 32.0f), Vec2(34.0f, 128.0f), Vec2(222.0f, 128.0f)})
        canvas.Fill(Star(at, 6.0f, 2.5f, 5, 0.0f), Color{1.0f, 1.0f, 1.0f, 0.6f});
    // The insets must enclose the corner stars, which reach 40 pixels in from the sides and 38
    // from the top and bottom. With smaller insets they would be distorted when the board
    // stretches.
    return Picture::From(canvas, glm::vec4(48.0f));
}

// One ticket row: a pale strip with a perforated edge before the weight.
Picture TicketRow() {
    Canvas canvas(256, 64);
    canvas.Fill(RoundedBox({128.0f, 32.0f}, {124.0f, 28.0f}, 12.0f),
                Linear(Vec2(0, 0), Hex("#FFF6DA"), Vec2(0, 64), Hex("#F1D9A0")));
    // The six holes sit at y 10 to 55, 9 apart and 5 across, within the strip's own span of y 4 to
    // 60.
    for (int i = 0; i < 6; ++i) canvas.Fill(Circle({200.0f, 10.0f + i * 9.0f}, 2.5f), Hex("#C9A45A"));
    return Picture::From(canvas, glm::vec4(24.0f, 24.0f, 24.0f, 24.0f));
}

// A lucky-light cell, lit or dark.
Picture Light(bool lit) {
    Canvas canvas(128, 128);
    const Vec2 c{64.0f, 64.0f};
    canvas.Fill(RoundedBox(c, {58.0f, 58.0f}, 18.0f), Hex(lit ? "#FFB12B" : "#3A2A7A"));
    // Both states use the same boxes and differ in colour, so switching a light does not shift its
    // outline. The bezel around the face is 8 pixels wide.
    canvas.Fill(RoundedBox(c, {50.0f, 50.0f}, 14.0f), lit ? Radial(c, 70.0f, Hex("#FFF7C2"), Hex("#FFC23B"))
                                                          : Radial(c, 70.0f, Hex("#5B49B8"), Hex("#2A1D63")));
    if (lit) canvas.FillSoft(Ring(c, 56.0f, 3.0f), Hex("#FFF2A8"), 6.0f);
    return Picture::From(canvas);
}

// A gold trophy cup on a base.
Picture Trophy() {
    Canvas canvas(128, 128);
    const Color gold = Hex("#FFC93C");
    const Paint shine = Linear(Vec2(30, 0), Hex("#FFF0A0"), Vec2(100, 0), Hex("#D28E12"));
    // One union filled once lets the shine run unbroken from the left handle to the right one;
    // separate fills would also work, but overlapping edges would be blended twice.
    canvas.Fill(Union({Polygon({{30.0f, 20.0f}, {98.0f, 20.0f}, {88.0f, 66.0f}, {40.0f, 66.0f}}),
                       Ring({30.0f, 38.0f}, 14.0f, 4.0f), Ring({98.0f, 38.0f}, 14.0f, 4.0f),
                       RoundedBox({64.0f, 80.0f}, {8.0f, 14.0f}, 3.0f),
                       RoundedBox({64.0f, 104.0f}, {28.0f, 9.0f}, 4.0f)}),
                shine);
    canvas.Fill(Star({64.0f, 40.0f}, 13.0f, 6.0f, 5, -kPi / 2.0f), Shade(gold, 1.4f));
    return Picture::From(canvas);
}

// The three-step podium of the leaderboard.
Picture Podium() {
    Canvas canvas(384, 192);
    // The gradient is tied to canvas rows and shared by the steps, so it does not restart at the
    // top of a lower step.
    const Paint blue = Linear(Vec2(0, 40), Hex("#6C8CFF"), Vec2(0, 192), Hex("#2B3FB0"));
    // The steps rise to y 40, 88 and 112 and share the floor at y 192. Changing a height means
    // moving the centre by the same amount as the half height, or the step leaves the floor.
    canvas.Fill(RoundedBox({192.0f, 116.0f}, {62.0f, 76.0f}, 10.0f), blue);
    canvas.Fill(RoundedBox({66.0f, 140.0f}, {60.0f, 52.0f}, 10.0f), blue, 0.85f);
    canvas.Fill(RoundedBox({318.0f, 152.0f}, {60.0f, 40.0f}, 10.0f), blue, 0.7f);
    canvas.Fill(Star({192.0f, 80.0f}, 22.0f, 10.0f, 5, -kPi / 2.0f), Hex("#FFD34D"));
    return Picture::From(canvas);
}

// A grey player silhouette in a circle (the picture before an avatar loads).
Picture Avatar() {
    Canvas canvas(128, 128);
    const Vec2 c{64.0f, 64.0f};
    canvas.Fill(Circle(c, 60.0f), Hex("#D5DAE6"));
    // The shoulder ellipse reaches down to y 146, below the 128 pixel canvas. Clipping it to
    // radius 58 gives it a round lower edge and keeps a 2 pixel pale rim of the disc visible.
    canvas.Fill(Intersect(Union(Circle({64.0f, 50.0f}, 20.0f), Ellipse({64.0f, 112.0f}, {40.0f, 34.0f})),
                          Circle(c, 58.0f)),
                Hex("#8A93A8"));
    return Picture::From(canvas);
}

// A redeem card: a coloured face with a big emblem (a dollar sign or a gift box).
Picture RedeemCard(bool cash) {
    Canvas canvas(320, 200);
    const Vec2 c{160.0f, 100.0f};
    canvas.FillSoft(RoundedBox(c + Vec2(0.0f, 5.0f), {150.0f, 90.0f}, 22.0f), kShadow, 6.0f);
    canvas.Fill(RoundedBox(c, {152.0f, 92.0f}, 22.0f),
                cash ? Linear(Vec2(0, 0), Hex("#4FD48A"), Vec2(320, 200), Hex("#127A46"))
                     : Linear(Vec2(0, 0), Hex("#FFB347"), Vec2(320, 200), Hex("#D9531E")));
    canvas.Fill(Circle({250.0f, 56.0f}, 34.0f), Color{1.0f, 1.0f, 1.0f, 0.25f});
    if (cash) {
        // With y pointing down, the upper arc runs from its bottom over the left and top to the
        // right, leaving the lower right open. The lower arc runs from the left over the top and
        // right to the bottom, leaving the lower left open. Together they form the S, and the
        // capsule is the upright bar.
        canvas.Fill(Union({Arc({250.0f, 48.0f}, 12.0f, 4.0f, 0.6f * kPi, 2.0f * kPi),
                           Arc({250.0f, 66.0f}, 12.0f, 4.0f, -kPi, 0.4f * kPi),
                           Capsule({250.0f, 28.0f}, {250.0f, 86.0f}, 2.5f)}),
                    Color::White());
    } else {
        canvas.Fill(Union(RoundedBox({250.0f, 64.0f}, {20.0f, 16.0f}, 3.0f),
                          RoundedBox({250.0f, 44.0f}, {24.0f, 6.0f}, 2.0f)),
                    Color::White());
        // The ribbon has the colour in which the card's gradient ends, so it looks like a cut
        // through the white box.
        canvas.Fill(Capsule({250.0f, 38.0f}, {250.0f, 80.0f}, 3.0f), Hex("#D9531E"));
    }
    // A card chip: gold, with its contact lines.
    const Vec2 chip{62.0f, 150.0f};
    canvas.Fill(RoundedBox(chip, {22.0f, 17.0f}, 5.0f),
                Linear(chip - Vec2(22.0f), Hex("#FFE08A"), chip + Vec2(22.0f), Hex("#C9962E")));
    // Two lines across and one down divide the chip into six contacts. The lines run edge to edge,
    // so they must follow the chip's half size of 22 by 17.
    for (float dy : {-6.0f, 6.0f})
        canvas.Fill(Capsule(chip + Vec2(-22.0f, dy), chip + Vec2(22.0f, dy), 1.2f), Hex("#A67A1F"));
    canvas.Fill(Capsule(chip + Vec2(0.0f, -17.0f), chip + Vec2(0.0f, 17.0f), 1.2f), Hex("#A67A1F"));
    return Picture::From(canvas);
}

}  // namespace

// The two raffle frames share size and insets, so one can stand in for the other in the same
// layout. Painters with the same name in another source file do not clash, as these have internal
// linkage.
std::vector<SpriteRecipe> SweepsRecipes() {
    return {
        {"sweeps", "ball_blue", [] { return Ball("#8FB2FF", "#2438C8"); }},
        {"sweeps", "ball_red", [] { return Ball("#FF9A8F", "#C2182B"); }},
        {"sweeps", "ball_glow", BallGlow},
        {"sweeps", "slot", Slot},
        {"sweeps", "lotto_board", LottoBoard},
        {"sweeps", "ticket_row", TicketRow},
        {"sweeps", "raffle_frame", [] { return Frame("#7A5CFF", "#3B22A8", "#FFD34D", 128, 128); }},
        {"sweeps", "raffle_frame_done", [] { return Frame("#FF7AA8", "#B81E5A", "#FFF0A0", 128, 128); }},
        {"sweeps", "page_panel", [] { return Frame("#2A3A9E", "#131C5A", "#5D7BFF", 128, 128); }},
        {"sweeps", "light_on", [] { return Light(true); }},
        {"sweeps", "light_off", [] { return Light(false); }},
        {"sweeps", "trophy", Trophy},
        {"sweeps", "podium", Podium},
        {"sweeps", "avatar", Avatar},
        {"sweeps", "card_cash", [] { return RedeemCard(true); }},
        {"sweeps", "card_gift", [] { return RedeemCard(false); }},
    };
}

}  // namespace TorviAssets
