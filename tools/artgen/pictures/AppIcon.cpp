#include <cmath>
#include <filesystem>

#include "Art.h"
#include "Canvas.h"
#include "Cells.h"

namespace artgen {

// The yellow bird on a rounded square of sky, as launchers show a game: the
// square fills the icon's box, the bird most of the square.
void appIcon(cairo_t* cr, int size) {
    const double s = size;
    const double margin = s * 0.04;
    roundedRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, s * 0.2);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, margin, 0, s - margin);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.49, 0.82, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.24, 0.55, 0.87);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    setColor(cr, hex(0x1c4f86));
    cairo_set_line_width(cr, std::fmax(1.0, s * 0.025));
    cairo_stroke(cr);
    // A small icon keeps the bird large enough to read; a large one leaves room for the sky.
    const double fill = size <= 32 ? 0.92 : 0.8;
    inCellBox(cr, size, size, [](cairo_t* c) { drawBird(c, 0, BirdKind::Plain, Pose{}); }, fill);
}

std::string writeAppIcons(const std::string& dir, const std::string& appId) {
    for (int size : kAppIconSizes) {
        Canvas canvas(size, size);
        appIcon(canvas.cr(), size);
        const std::string folder = dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return folder + ": " + ec.message();
        if (std::string error = writePng(canvas, folder + "/" + appId + ".png"); !error.empty()) return error;
    }
    return {};
}

}  // namespace artgen
