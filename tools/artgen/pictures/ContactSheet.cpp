/*
 * Composes one large canvas from pictures that are already rendered, plus armature frames it draws
 * itself. The sheet's height is worked out first, because the canvas has a fixed size; then come
 * the sample board, the grid of pictures and the rows of armature frames, from top to bottom.
 * Pictures and canvases are two parallel lists joined by index, and the board looks its pieces up
 * by file name. The row counts used for the height must follow the same wrapping rules as the
 * drawing loops.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Cells.h"
#include "Draw.h"

namespace artgen {

namespace {

// A grid row is kTile + kLabel = 120 pixels high, with the caption under the tile, and the sheet
// is 16 x 104 = 1664 pixels wide.
constexpr int kTile = 104;
constexpr int kLabel = 16;
constexpr int kColumns = 16;
constexpr int kWidth = kColumns * kTile;

// Needs one canvas per picture in the same order. The first match wins, and the pointer refers
// into the rendered list, so it is valid as long as that list is unchanged. A missing name gives
// null, which the calls here treat as nothing to draw.
const Canvas* find(const std::vector<Picture>& pictures, const std::vector<Canvas>& rendered, const std::string& name) {
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].name == name) return &rendered[i];
    return nullptr;
}

void label(cairo_t* cr, const std::string& text, double cx, double y) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = 10;
    cairo_text_extents_t ext;
    // Tries sizes from 10 downward in half steps until the text fits in 100 pixels, stopping after
    // 5.5 even if it is still too wide. The extents belong to the last size set, which is the one
    // drawn.
    do {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        size -= 0.5;
    } while (ext.width > kTile - 4 && size > 5);
    setColor(cr, hex(0x222222));
    // Subtracting the bearing centres the visible ink instead of the text origin; y is the
    // baseline.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

void placeScaled(cairo_t* cr, const Canvas& c, double cx, double cy, double scale, double angleDeg = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_scale(cr, scale, scale);
    // The offset puts the picture's middle at the origin, so scale and rotation act about its
    // centre, which lands on (cx, cy).
    cairo_set_source_surface(cr, c.surface(), -c.width() / 2.0, -c.height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A 9 x 9 board with holes in two corners, drawn with the same pieces and rules the game uses.
void drawSampleBoard(cairo_t* cr, const std::vector<Picture>& pictures, const std::vector<Canvas>& rendered,
                     double ox, double oy, double cell) {
    static const char* const rows[9] = {  // top row first
        "xx.......", "x........", ".........", "....x....", "...xxx...",
        "....x....", ".........", "........x", ".......xx",
    };
    // Row r counts from the bottom while the strings are listed from the top, hence 8 - r.
    // Positions outside the board count as holes, so border cells get the same corner treatment as
    // cells next to a hole.
    auto on = [&](int r, int c) { return r >= 0 && r < 9 && c >= 0 && c < 9 && rows[8 - r][c] != 'x'; };
    // Maps the four corner flags to a picture number and a clockwise turn in degrees, so a few
    // drawn pieces serve all 16 combinations.
    static const int table[16][2] = {{0, 0},  {1, 270}, {1, 180}, {2, 270}, {1, 90},  {5, 0},   {2, 180}, {3, 180},
                                     {1, 0},  {2, 0},   {5, 90},  {3, 270}, {2, 90},  {3, 0},   {3, 90},  {4, 0}};
    // Mostly birds, with one of each special block among them.
    static const char* const cells[] = {"yellow.webp", "green.webp",  "blue.webp",    "purple.webp", "red.webp",
                                        "green.webp",  "blue.webp",   "eagle.webp",   "red.webp",    "purple.webp",
                                        "yellow.webp", "ice.webp",    "blue.webp",    "green.webp",  "owl.webp",
                                        "red.webp",    "purple.webp", "rainbow.webp", "yellow.webp", "s-red.webp",
                                        "green.webp",  "egg.webp",    "blue.webp",    "woodgreen.webp"};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // Starts at the lower left and goes row by row upward, giving the mask bits 128, 64,
            // 32 for the row below, 16 and 8 for left and right, and 4, 2, 1 for the row above.
            const int n[8] = {on(r - 1, c - 1), on(r - 1, c), on(r - 1, c + 1), on(r, c - 1),
                              on(r, c + 1),     on(r + 1, c - 1), on(r + 1, c), on(r + 1, c + 1)};
            int mask = 0;
            for (int i = 0; i < 8; ++i) mask |= n[i] << (7 - i);
            int flags = 0;
            if (on(r, c)) {
                // A cell gets a corner flag when both sides and the diagonal there are empty: 8 is
                // upper right, 4 lower right, 2 lower left, 1 upper left. The bottom-left cell has
                // neighbours right, up and upper right, so its mask is 11, its flags are 2 and it
                // uses di01 turned by 180 degrees.
                if (!(mask & (8 | 2 | 1))) flags |= 8;
                if (!(mask & (64 | 32 | 8))) flags |= 4;
                if (!(mask & (128 | 64 | 16))) flags |= 2;
                if (!(mask & (16 | 4 | 2))) flags |= 1;
            } else {
                // A hole gets a flag where the two cells beside that corner both exist; the
                // diagonal does not matter. The top of the central cross has mask 31, hence flags
                // 8 + 1 = 9 and piece bian02 without a turn.
                if ((mask & 8) && (mask & 2)) flags |= 8;
                if ((mask & 64) && (mask & 8)) flags |= 4;
                if ((mask & 64) && (mask & 16)) flags |= 2;
                if ((mask & 16) && (mask & 2)) flags |= 1;
            }
            char name[32];
            std::snprintf(name, sizeof name, on(r, c) ? "di%02d.webp" : "bian%02d.webp", table[flags][0]);
            const double x = ox + cell * c + cell / 2, y = oy + cell * (8 - r) + cell / 2;
            const double tileScale = cell / 97.0667 * 0.9;
            if (const Canvas* piece = find(pictures, rendered, name))
                placeScaled(cr, *piece, x, y, tileScale, table[flags][1]);
            if (!on(r, c)) continue;
            if (const Canvas* fg = find(pictures, rendered, "boardpiece.webp")) placeScaled(cr, *fg, x, y, tileScale);
            // The formula scatters the pieces in a repeatable way; 24 is the length of the cells
            // table and must change with it.
            const Canvas* bird = find(pictures, rendered, cells[(r * 9 + c * 5 + r * c) % 24]);
            if (bird) placeScaled(cr, *bird, x, y, cell / 97.0667 * 0.8);
        }
    }
    // A cage, a glue spot and a cloud over cells, at the scales the level scene uses.
    auto cover = [&](const char* name, double column, double row, double scale) {
        if (const Canvas* c = find(pictures, rendered, name))
            placeScaled(cr, *c, ox + cell * column, oy + cell * row, cell / 97.0667 * scale);
    };
    cover("wood.webp", 2.5, 6.5, 0.8);
    cover("glue.webp", 6.5, 2.5, 0.88);
    cover("starcloud.webp", 1.5, 4.5, 0.88);
}

}  // namespace

Canvas drawContactSheet(const std::vector<Picture>& pictures, const std::vector<Canvas>& rendered,
                        const std::vector<ArmatureArt>& armatures) {
    // Holds indices for all pictures, whatever the name suggests, because the same index is needed
    // for both the picture and its canvas.
    std::vector<size_t> cellPictures;
    // Cell pictures first, then everything else.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].sheet == "stars") cellPictures.push_back(i);
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].sheet != "stars") cellPictures.push_back(i);
    int armatureRows = 0;
    for (const ArmatureArt& a : armatures) {
        // The header takes the first tile of the first row; wrapped rows keep the first column free.
        int tiles = 0;
        for (const Animation& anim : a.animations) tiles += std::min(anim.frames, 4);
        // Each row has 15 places for frames. A chicken has eight animations showing four frames
        // and one showing a single frame, 33 tiles in all, so 1 + 32 / 15 gives 3 rows. An
        // armature without frames still takes one row for its name.
        armatureRows += 1 + std::max(0, tiles - 1) / (kColumns - 1);
    }
    const int boardHeight = 900;
    const int cellRows = static_cast<int>((cellPictures.size() + kColumns - 1) / kColumns);
    // The last 40 pixels are the gap of 20 below the board, 10 between the two grids and 10 at the
    // bottom.
    const int height = boardHeight + (cellRows + armatureRows) * (kTile + kLabel) + 40;
    Canvas sheet(kWidth, height);
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0xf2efe8));
    cairo_paint(cr);

    if (const Canvas* bg = find(pictures, rendered, "Scene_beach.webp")) {
        cairo_save(cr);
        // Without the clip the background would also fill the area of the grids below.
        cairo_rectangle(cr, 0, 0, kWidth, boardHeight);
        cairo_clip(cr);
        const double s = static_cast<double>(kWidth) / bg->width();
        cairo_scale(cr, s, s);
        // The offset is in the picture's own pixels because the scale is already set, so the strip
        // shows the scene from row 700 downward.
        cairo_set_source_surface(cr, bg->surface(), 0, -700);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    drawSampleBoard(cr, pictures, rendered, (kWidth - 9 * 90) / 2.0, 40, 90);

    int y = boardHeight + 20;
    for (size_t k = 0; k < cellPictures.size(); ++k) {
        const size_t i = cellPictures[k];
        const double cx = (k % kColumns) * kTile + kTile / 2.0;
        const double cy = y + (k / kColumns) * (kTile + kLabel) + kTile / 2.0;
        // Small pictures keep their size and larger ones shrink to 96 pixels on the longer side; a
        // 760 x 640 board is drawn at about 0.126.
        const double scale = std::min(1.0, (kTile - 8.0) / std::max(rendered[i].width(), rendered[i].height()));
        placeScaled(cr, rendered[i], cx, cy, scale);
        label(cr, pictures[i].name, cx, cy + kTile / 2.0 + 10);
    }
    y += cellRows * (kTile + kLabel) + 10;

    for (const ArmatureArt& a : armatures) {
        // Row header names the armature; then up to four frames of each animation.
        int column = 0;
        // Hands out the next free tile and moves y down when a row is full. Wrapping goes to
        // column 1, which leaves column 0 blank under the armature's name, as the row count above
        // assumes.
        auto nextTile = [&](double& cx, double& cy) {
            if (column == kColumns) {
                column = 1;
                y += kTile + kLabel;
            }
            cx = column * kTile + kTile / 2.0;
            cy = y + kTile / 2.0;
            ++column;
        };
        double cx = 0, cy = 0;
        nextTile(cx, cy);
        label(cr, a.name, cx, cy);
        for (const Animation& anim : a.animations) {
            const int shown = std::min(anim.frames, 4);
            for (int s = 0; s < shown; ++s) {
                // Spreads the samples from the first frame to the last: eight frames give 0, 2, 4
                // and 7. The single-frame case is separate because it would divide by zero.
                const int f = shown == 1 ? 0 : s * (anim.frames - 1) / (shown - 1);
                Canvas frame(a.frameWidth, a.frameHeight);
                // Animations draw around the origin, so it has to be moved to the middle of the
                // fresh canvas first.
                cairo_translate(frame.cr(), a.frameWidth / 2.0, a.frameHeight / 2.0);
                anim.draw(frame.cr(), f);
                nextTile(cx, cy);
                const double scale = std::min(1.0, (kTile - 8.0) / std::max(a.frameWidth, a.frameHeight));
                placeScaled(cr, frame, cx, cy, scale);
                label(cr, anim.name + " " + std::to_string(f), cx, cy + kTile / 2.0 + 10);
            }
        }
        y += kTile + kLabel;
    }
    return sheet;
}

}  // namespace artgen
